// The help window: one help panel at a time, with its title and its text scrollable, the
// contents of its library beside it (every panel by its heading; clicking one shows it), and
// a Close button; the window stays until a person closes it (Close, or Escape). The contents
// are as wide as their longest heading.
#pragma once

#include "platform/pm/driver.h"

#include <QWidget>

#include <vector>

class QListWidget;
class QTextBrowser;

namespace qtdriver {

class HelpWindow : public QWidget {
  Q_OBJECT

public:
  HelpWindow();
  // Shows the panel, and its library's contents when the shell gave them.
  void showPanel(const pm::HelpPanel& help);
  QString title() const;
  QString text() const;
  // The contents list: one row per panel of the library, in the order of their numbers.
  QListWidget* contents() const { return contents_; }

private:
  void fitContents();
  void showTopic(const QString& heading, const QString& text);
  void topicChosen(int row);

  QListWidget* contents_;
  QTextBrowser* text_;
  QString library_;
  std::vector<pm::HelpTopic> topics_;
};

}  // namespace qtdriver
