#include "platform/qt/help_window.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace qtdriver {

HelpWindow::HelpWindow() : QWidget(nullptr, Qt::Window), text_(new QTextBrowser(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
  resize(480, 360);
}

void HelpWindow::showPanel(const QString& title, const QString& text) {
  setWindowTitle(title);
  text_->setPlainText(text);
  show();
  raise();
  activateWindow();
}

QString HelpWindow::title() const { return windowTitle(); }

QString HelpWindow::text() const { return text_->toPlainText(); }

}  // namespace qtdriver
