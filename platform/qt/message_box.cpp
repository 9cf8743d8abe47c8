/*
 * Turns a message box request into a QMessageBox and reads the person's answer back from it.
 * buildMessageBox looks each requested button up in one fixed table and stores its id on the Qt
 * button as a dynamic property. Once the box has run, answerOf reads that property from the
 * clicked button. Both calls need the same request, because the fallback answer is worked out from
 * its buttons.
 */
#include "platform/qt/message_box.h"

#include "platform/pm/messagebox.h"
#include "platform/pm/pmdef.h"
#include "platform/qt/qt_text.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QVariant>

#include <array>

namespace qtdriver {
namespace {

struct ButtonKind {
  ULONG mbid;
  const char* text;
  QMessageBox::ButtonRole role;
  Qt::Key mnemonic = Qt::Key_unknown;  // the key that presses the button, where it has one
};

// An id missing from this table gets no button in buildMessageBox, and buttonText gives it "OK".
constexpr std::array kButtons = {
    ButtonKind{MBID_OK, "OK", QMessageBox::AcceptRole},
    ButtonKind{MBID_CANCEL, "Cancel", QMessageBox::RejectRole},
    ButtonKind{MBID_ABORT, "Abort", QMessageBox::RejectRole},
    ButtonKind{MBID_RETRY, "Retry", QMessageBox::AcceptRole},
    ButtonKind{MBID_IGNORE, "Ignore", QMessageBox::AcceptRole},
    ButtonKind{MBID_YES, "Yes", QMessageBox::YesRole, Qt::Key_Y},
    ButtonKind{MBID_NO, "No", QMessageBox::NoRole, Qt::Key_N},
    ButtonKind{MBID_HELP, "Help", QMessageBox::HelpRole},
    ButtonKind{MBID_ENTER, "Enter", QMessageBox::AcceptRole},
};

constexpr const char* kAnswer = "cwAnswer";

QMessageBox::Icon iconOf(ULONG style) {
  // The icon is one value held in bits 4 to 7, not a set of flags, so it is masked out and
  // compared whole.
  switch (style & 0x00f0) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    case MB_ICONQUESTION: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
  }
}

const ButtonKind* kindOf(ULONG mbid) {
  for (const ButtonKind& k : kButtons)
    if (k.mbid == mbid) return &k;
  return nullptr;
}

}  // namespace

const char* buttonText(ULONG mbid) {
  const ButtonKind* kind = kindOf(mbid);
  return kind != nullptr ? kind->text : "OK";
}

std::unique_ptr<QMessageBox> buildMessageBox(const pm::MessageBoxRequest& request) {
  auto box = std::make_unique<QMessageBox>();
  box->setWindowTitle(fromCore(request.title));
  box->setText(fromCore(request.text));
  // Without this Qt guesses the format, and a text that looks like HTML would be drawn as markup.
  box->setTextFormat(Qt::PlainText);
  box->setIcon(iconOf(request.style));
  box->setWindowModality(Qt::ApplicationModal);
  QPushButton* cancel = nullptr;
  for (ULONG mbid : request.buttons) {
    const ButtonKind* kind = kindOf(mbid);
    if (kind == nullptr) continue;
    QPushButton* button = box->addButton(QString::fromLatin1(kind->text), kind->role);
    button->setProperty(kAnswer, static_cast<uint>(mbid));
    // The shortcut is the bare letter: Y without Alt presses Yes.
    if (kind->mnemonic != Qt::Key_unknown) button->setShortcut(QKeySequence(kind->mnemonic));
    if (mbid == request.defaultButton) box->setDefaultButton(button);
    if (mbid == MBID_CANCEL) cancel = button;
  }
  if (cancel != nullptr) box->setEscapeButton(cancel);
  return box;
}

ULONG answerOf(const QMessageBox& box, const pm::MessageBoxRequest& request) {
  if (QAbstractButton* pressed = box.clickedButton()) {
    QVariant answer = pressed->property(kAnswer);
    if (answer.isValid()) return answer.toUInt();
  }
  // Reached when no button was clicked, as after a plain reject(); the request then decides.
  return pm::messageBoxEscape(request.buttons, request.defaultButton);
}

}  // namespace qtdriver
