// The help window: one help panel at a time, with its title, its text scrollable, and a
// Close button; the window stays until a person closes it.
#pragma once

#include <QWidget>

class QTextBrowser;

namespace qtdriver {

class HelpWindow : public QWidget {
  Q_OBJECT

public:
  HelpWindow();
  void showPanel(const QString& title, const QString& text);
  QString title() const;
  QString text() const;

private:
  QTextBrowser* text_;
};

}  // namespace qtdriver
