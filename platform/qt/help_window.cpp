/*
 * Shows help text beside a list of its library's topics. showPanel keeps a copy of the topics,
 * refills the list from it and displays the requested panel; a later row change reaches
 * topicChosen, which finds the topic by its row. The list's rows and topics_ must therefore keep
 * the same order. Both paths end in showTopic.
 */
#include "platform/qt/help_window.h"

#include "platform/qt/qt_text.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace qtdriver {
namespace {

// A panel without a heading is named by its number.
QString headingOf(ULONG panel, const std::string& heading, const QString& library) {
  if (!heading.empty()) return fromCore(heading);
  return QStringLiteral("Help panel %1 of %2").arg(panel).arg(library);
}

}  // namespace

HelpWindow::HelpWindow()
    : QWidget(nullptr, Qt::Window), contents_(new QListWidget), text_(new QTextBrowser) {
  auto* layout = new QVBoxLayout(this);
  auto* splitter = new QSplitter(this);
  splitter->addWidget(contents_);
  splitter->addWidget(text_);
  // Only the text has a stretch factor, so it takes the extra width when the window grows.
  splitter->setStretchFactor(1, 1);
  layout->addWidget(splitter);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  layout->addWidget(buttons);
  // Close has the reject role in a button box, so its click arrives as rejected.
  connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
          &QWidget::close);
  connect(contents_, &QListWidget::currentRowChanged, this, &HelpWindow::topicChosen);
  // The libraries break their lines themselves, at about 72 characters: the text shows them
  // as they are, in a window wide enough for them beside the contents.
  text_->setLineWrapMode(QTextEdit::NoWrap);
  // With an average character 7 pixels wide, this is 560, and the window opens 780 wide.
  int columns = text_->fontMetrics().averageCharWidth() * 80;
  splitter->setSizes({180, columns});
  resize(180 + columns + 40, 440);
}

void HelpWindow::showPanel(const pm::HelpPanel& help) {
  library_ = fromCore(help.library);
  topics_ = help.contents;
  {
    // Clearing the list and setting its row would otherwise emit currentRowChanged and run
    // topicChosen in the middle of the refill.
    QSignalBlocker quiet(contents_);
    contents_->clear();
    for (const pm::HelpTopic& topic : topics_) {
      contents_->addItem(headingOf(topic.panel, topic.heading, library_));
      if (topic.panel == help.panel) contents_->setCurrentRow(contents_->count() - 1);
    }
  }
  contents_->setVisible(!topics_.empty());
  fitContents();
  QString heading = headingOf(help.panel, help.heading, library_);
  // A panel without text repeats its heading, so that the text area is not blank.
  showTopic(heading, help.text.empty() ? heading : fromCore(help.text));
  show();
  // The window may already be open behind others, where show alone would not bring it forward.
  raise();
  activateWindow();
}

void HelpWindow::fitContents() {
  // Every heading whole, beside a scroll bar should the list be longer than the window.
  int headings = contents_->count() > 0 ? contents_->sizeHintForColumn(0) : 0;
  contents_->setMinimumWidth(headings + 2 * contents_->frameWidth() +
                             contents_->verticalScrollBar()->sizeHint().width());
}

void HelpWindow::showTopic(const QString& heading, const QString& text) {
  setWindowTitle(heading + QStringLiteral(" - ") + library_);
  text_->setPlainText(text);
}

void HelpWindow::topicChosen(int row) {
  // The row is -1 when the list has no current item.
  if (row < 0 || row >= static_cast<int>(topics_.size())) return;
  const pm::HelpTopic& topic = topics_[static_cast<size_t>(row)];
  QString heading = headingOf(topic.panel, topic.heading, library_);
  showTopic(heading, topic.text.empty() ? heading : fromCore(topic.text));
}

QString HelpWindow::title() const { return windowTitle(); }

QString HelpWindow::text() const { return text_->toPlainText(); }

}  // namespace qtdriver
