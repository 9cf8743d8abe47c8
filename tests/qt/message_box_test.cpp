// Message boxes on the screen: the icon, buttons and default button of their style, the
// answer a person gives, and a picture of one.
#include "tests/qt/qt_test_support.h"

#include <QMessageBox>
#include <QPushButton>

namespace qttest {
namespace {

// Checks WinMessageBox as a caller meets it, from the style flags that go in to the MBID value
// that comes back. The call returns only once the box is answered, so a test that shows one first
// queues the person's action with later(), which runs inside the box's modal loop. There the box
// is found as the application's active modal widget and is clicked or sent a key. The last test
// queues no action and gives its answer before the call instead.
class MessageBoxTest : public QtDriverTest {};

QStringList buttonTexts(const QMessageBox& box) {
  QStringList texts;
  for (QAbstractButton* b : box.buttons()) texts << b->text();
  // Sorted so that the comparison does not depend on the order in which Qt lists the buttons;
  // expected lists must be sorted too, "Cancel" before "OK".
  texts.sort();
  return texts;
}

QAbstractButton* buttonNamed(const QMessageBox& box, const QString& text) {
  for (QAbstractButton* b : box.buttons())
    if (b->text() == text) return b;
  return nullptr;
}

TEST_F(MessageBoxTest, StylesGiveTheirIconButtonsAndDefaultAndThePressedButtonAnswers) {
  struct Case {
    ULONG style;
    QMessageBox::Icon icon;
    QStringList buttons;  // sorted
    const char* defaultButton;
    const char* press;
    ULONG answer;
    const char* shot;
  };
  const Case cases[] = {
      {MB_OK | MB_ERROR | MB_MOVEABLE, QMessageBox::Critical, {"OK"}, "OK", "OK", MBID_OK,
       "message-box-error"},
      {MB_YESNO | MB_WARNING | MB_DEFBUTTON2 | MB_MOVEABLE, QMessageBox::Warning, {"No", "Yes"},
       "No", "Yes", MBID_YES, "message-box-confirm"},
      {MB_YESNO | MB_WARNING | MB_DEFBUTTON2, QMessageBox::Warning, {"No", "Yes"}, "No", "No",
       MBID_NO, nullptr},
      {MB_OKCANCEL | MB_INFORMATION, QMessageBox::Information, {"Cancel", "OK"}, "OK", "Cancel",
       MBID_CANCEL, nullptr},
  };
  for (const Case& c : cases) {
    bool seen = false;
    // Capturing by reference works because the step runs during the WinMessageBox call below,
    // while seen and c are still alive.
    later([&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // A failed ASSERT leaves only this lambda, not the test; seen then stays false and is
      // reported after the call.
      ASSERT_NE(box, nullptr);
      seen = true;
      EXPECT_EQ(box->windowTitle(), QStringLiteral("Entry error."));
      EXPECT_EQ(box->text(), QStringLiteral("You must first enter a new method type and name."));
      EXPECT_EQ(box->icon(), c.icon);
      EXPECT_EQ(buttonTexts(*box), c.buttons);
      EXPECT_EQ(box->defaultButton()->text(), QString::fromLatin1(c.defaultButton));
      if (c.shot != nullptr) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(box));
        saveShot(box, c.shot);
      }
      // The click comes last because it ends the modal loop; the box must be inspected and
      // photographed before that.
      QTest::mouseClick(buttonNamed(*box, QString::fromLatin1(c.press)), Qt::LeftButton);
    });
    ULONG answer = WinMessageBox(HWND_DESKTOP, HWND_DESKTOP,
                                 "You must first enter a new method type and name.",
                                 "Entry error.", 0, c.style);
    EXPECT_TRUE(seen);
    EXPECT_EQ(answer, c.answer) << c.style;
  }
}

TEST_F(MessageBoxTest, EscapeAnswersCancelWhereThereIsOne) {
  later([] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
  EXPECT_EQ(WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "Retry?", "Disk error.", 0,
                          MB_RETRYCANCEL | MB_ERROR),
            static_cast<ULONG>(MBID_CANCEL));
}

TEST_F(MessageBoxTest, YAndNAnswerYesAndNoAndEnterAndEscapeAnswerAsBefore) {
  struct Case {
    ULONG style;
    Qt::Key key;
    ULONG answer;
  };
  // Where a letter or Escape is pressed, the default button is a different one, so the answer
  // cannot come from the default: Y is pressed with No as default, N with Yes or Cancel. Return is
  // the opposite case and takes the default, here the second button, No.
  const Case cases[] = {
      {MB_YESNO | MB_DEFBUTTON2, Qt::Key_Y, MBID_YES},
      {MB_YESNO, Qt::Key_N, MBID_NO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, Qt::Key_N, MBID_NO},
      {MB_YESNO | MB_DEFBUTTON2, Qt::Key_Return, MBID_NO},
      {MB_YESNOCANCEL, Qt::Key_Escape, MBID_CANCEL},
  };
  for (const Case& c : cases) {
    later([&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      QTest::keyClick(box, c.key);
      // A key that answers nothing leaves the box up: it goes without a button pressed.
      if (!QTest::qWaitFor([box] { return !box->isVisible(); })) box->done(0);
    });
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "Delete?", "Confirm", 0,
                            c.style | MB_WARNING),
              c.answer)
        << c.style << " " << c.key;
  }
}

TEST_F(MessageBoxTest, AnAnswerGivenBeforehandAnswersWithoutShowing) {
  // The style makes No the default, so MBID_YES can only come from this preset answer.
  pm::input::answerMessageBox(MBID_YES);
  EXPECT_EQ(WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "Delete?", "Confirm", 0,
                          MB_YESNO | MB_WARNING | MB_DEFBUTTON2),
            static_cast<ULONG>(MBID_YES));
}

}  // namespace
}  // namespace qttest
