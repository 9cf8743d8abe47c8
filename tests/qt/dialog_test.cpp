// Dialogs on the screen: controls where the template puts them, typing and leaving a field,
// radio groups, list selection and Enter, the default button, Escape, the modal loop, and a
// list refilled once after its updates were off.
#include "tests/qt/qt_test_support.h"

#include "platform/pm/listbox.h"
#include "platform/qt/geometry.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

namespace qttest {
namespace {

using Events = std::vector<std::string>;

// Each test gets its own copy of the form dialog, opened in SetUp. Tests name controls by template
// id and compare the recorded events as whole lists, so a step that logs one event more or less
// fails the test.
class DialogTest : public QtDriverTest {
protected:
  // The window is looked up anew at each call, so the helpers hold no control handle that could go
  // stale.
  HWND control(USHORT id) const { return WinWindowFromID(dlg, id); }
  void click(USHORT id) { QTest::mouseClick(widget(control(id)), Qt::LeftButton); }
  void SetUp() override {
    QtDriverTest::SetUp();
    dlg = open(kFormDialog);
    // Events logged while the dialog opened are dropped here; otherwise they would stand in front
    // of the first list a test compares.
    takeEvents();
  }
  HWND dlg = 0;
};

TEST_F(DialogTest, ControlsStandWhereTheTemplatePutsThem) {
  struct Case {
    USHORT id;
    const char* widgetClass;
    int x, y, cx, cy;  // dialog units, origin bottom left
  };
  const Case cases[] = {
      {103, "QCheckBox", 120, 150, 40, 10},  {104, "QRadioButton", 120, 140, 40, 10},
      {110, "QPushButton", 174, 95, 34, 14}, {120, "QListWidget", 156, 24, 122, 59},
      {102, "QPlainTextEdit", 10, 100, 100, 40}, {130, "QLabel", 10, 20, 80, 8},
      {140, "QGroupBox", 4, 96, 164, 66},
  };
  QWidget* frame = widget(dlg);
  const qtdriver::Geometry& g = driver->geometry();
  // One pixel of tolerance allows for rounding when dialog units become pixels.
  EXPECT_NEAR(frame->width(), g.dialogSize(290, 165).width(), 1);
  EXPECT_NEAR(frame->height(), g.dialogSize(290, 165).height(), 1);
  for (const Case& c : cases) {
    QWidget* w = widget(control(c.id));
    ASSERT_NE(w, nullptr) << c.id;
    // className gives the exact class with a meta-object, so a subclass with its own Q_OBJECT
    // would fail here although a qobject_cast would accept it.
    EXPECT_STREQ(w->metaObject()->className(), c.widgetClass) << c.id;
    // The template counts y upwards from the dialog's bottom edge, Qt downwards from its top, so
    // the control's lower edge is what gets compared. The check box at y 150 in a dialog 165 units
    // high ends 15 units below the top. Adding 0.5 rounds to the nearest pixel.
    int bottom = frame->height() - static_cast<int>(c.y * g.unitY() + 0.5);
    EXPECT_NEAR(w->x(), c.x * g.unitX(), 1) << c.id;
    EXPECT_NEAR(w->y() + w->height(), bottom, 1) << c.id;
    EXPECT_NEAR(w->width(), c.cx * g.unitX(), 1) << c.id;
  }
  // The entry field's margin lies around its rectangle.
  QWidget* entry = widget(control(101));
  // These are strict inequalities against the template's x of 10 and width of 100, so the margin
  // must exist but its size is left open.
  EXPECT_LT(entry->x(), 10 * g.unitX());
  EXPECT_GT(entry->width(), 100 * g.unitX());
  // "~" marks the mnemonic letter.
  EXPECT_EQ(widgetAs<QCheckBox>(control(103))->text(), QStringLiteral("&Class"));
  // A QLabel turns "&" into a mnemonic only when it has a buddy, so here the marked letter is
  // underlined with rich text.
  EXPECT_EQ(widgetAs<QLabel>(control(130))->text(), QStringLiteral("New method <u>l</u>ist"));
}

TEST_F(DialogTest, ADialogThatTheCoreCentresIsCentredOnTheScreen) {
  SWP swp;
  WinQueryWindowPos(dlg, &swp);
  // Half of the space left over goes on each side: a screen 800 wide and a dialog 300 wide give x
  // = 250. The vertical sum holds whether y counts up or down, so the result can be compared with
  // Qt's centre without turning it over.
  LONG x = (WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) - swp.cx) / 2;
  LONG y = (WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) - swp.cy) / 2;
  // With SWP_MOVE alone the two zeros for the size are ignored and the dialog keeps its extent.
  WinSetWindowPos(dlg, HWND_TOP, x, y, 0, 0, SWP_MOVE);
  QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  QPoint centre = widget(dlg)->geometry().center();
  EXPECT_NEAR(centre.x(), screen.center().x(), 2);
  EXPECT_NEAR(centre.y(), screen.center().y(), 2);
}

TEST_F(DialogTest, TypingThenLeavingAFieldTellsTheTypedText) {
  auto* entry = widgetAs<QLineEdit>(control(101));
  QTest::mouseClick(entry, Qt::LeftButton);
  QTest::keyClicks(entry, "myclass");
  // The seven typed letters add no event of their own; the text is told when the field is left.
  EXPECT_EQ(takeEvents(), Events({"control 101 1"}));  // EN_SETFOCUS
  click(103);  // the check box takes the focus
  // The order matters: the field reports losing the focus, with its text, before the check box
  // reports its click.
  EXPECT_EQ(takeEvents(), Events({"control 101 2 text=myclass", "control 103 1"}));
  // The core's limit is the field's: typing stops at eight characters.
  QTest::mouseClick(entry, Qt::LeftButton);
  // Seven characters are already there, so of these eleven only the "a" fits.
  QTest::keyClicks(entry, "abcdefghijk");
  char text[32];
  WinQueryDlgItemText(dlg, 101, sizeof text, text);
  EXPECT_STREQ(text, "myclassa");
  EXPECT_EQ(entry->text(), QStringLiteral("myclassa"));
  // Text the core sets shows in the widget, and does not come back as typing.
  takeEvents();
  WinSetDlgItemText(dlg, 101, "set");
  EXPECT_EQ(entry->text(), QStringLiteral("set"));
  EXPECT_EQ(takeEvents(), Events{});
}

TEST_F(DialogTest, MultiLineFieldsWrapAndTellTheirText) {
  auto* mle = widgetAs<QPlainTextEdit>(control(102));
  EXPECT_EQ(mle->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_EQ(mle->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  // A scroll area takes mouse events on its viewport, so the click goes there and the keys go to
  // the widget itself.
  QTest::mouseClick(mle->viewport(), Qt::LeftButton);
  QTest::keyClicks(mle, "one");
  QTest::keyClick(mle, Qt::Key_Return);
  QTest::keyClicks(mle, "two");
  click(103);
  char text[32];
  WinQueryDlgItemText(dlg, 102, sizeof text, text);
  EXPECT_STREQ(text, "one\ntwo");
  Events got = takeEvents();
  // Only the presence of this event is checked, so other events from the typing do not matter.
  EXPECT_NE(std::find(got.begin(), got.end(), "control 102 9"), got.end());  // MLN_KILLFOCUS
}

TEST_F(DialogTest, RadioButtonsShowTheCoresGroups) {
  struct Case {
    std::vector<USHORT> clicks;
    std::vector<bool> checked;  // 104 to 108
  };
  const Case cases[] = {
      {{105}, {false, true, false, false, false}},
      {{105, 106}, {false, false, true, false, false}},
      {{104, 108}, {true, false, false, false, true}},  // two groups keep to themselves
      {{108, 107, 107}, {false, false, false, true, false}},
  };
  for (const Case& c : cases) {
    // The dialog is shared by all cases, so the buttons are cleared first; a button left checked
    // by the previous case would spoil the next.
    for (USHORT id = 104; id <= 108; ++id) WinCheckButton(dlg, id, 0);
    for (USHORT id : c.clicks) click(id);
    std::vector<bool> shown;
    for (USHORT id = 104; id <= 108; ++id) {
      shown.push_back(widgetAs<QRadioButton>(control(id))->isChecked());
      // The widget and the core are compared button by button, so a mismatch is reported with its
      // id.
      EXPECT_EQ(shown.back(), WinQueryButtonCheckstate(dlg, id) != 0) << id;
    }
    EXPECT_EQ(shown, c.checked) << "after " << c.clicks.size() << " clicks";
  }
  // A check box clicked twice is clear again, in the core and on the screen.
  click(103);
  click(103);
  EXPECT_EQ(WinQueryButtonCheckstate(dlg, 103), 0u);
  EXPECT_FALSE(widgetAs<QCheckBox>(control(103))->isChecked());
}

TEST_F(DialogTest, ListSelectionAndEnter) {
  for (const char* text : {"somInit", "somUninit", "wpInitData"})
    WinSendMsg(control(120), LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(text));
  auto* list = widgetAs<QListWidget>(control(120));
  ASSERT_EQ(list->count(), 3);
  takeEvents();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
  EXPECT_EQ(LONGFROMMR(WinSendMsg(control(120), LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID)), 2u);
  EXPECT_TRUE(list->item(2)->isSelected());
  QTest::keyClick(list, Qt::Key_Return);
  // The list reports gaining the focus, then the selection, then Enter.
  EXPECT_EQ(takeEvents(), Events({"control 120 2", "control 120 1", "control 120 5"}));
  // The core's selection shows; the list follows deletions.
  WinSendMsg(control(120), LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
  EXPECT_TRUE(list->item(0)->isSelected());
  EXPECT_FALSE(list->item(2)->isSelected());
  // Removing "somUninit" at index 1 moves "wpInitData" from index 2 to 1, which the checks below
  // look for.
  WinSendMsg(control(120), LM_DELETEITEM, MPFROMSHORT(1), MPVOID);
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(1)->text(), QStringLiteral("wpInitData"));
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonAndEscapeCancels) {
  EXPECT_TRUE(widgetAs<QPushButton>(control(110))->isDefault());
  EXPECT_FALSE(widgetAs<QPushButton>(control(111))->isDefault());
  auto* entry = widgetAs<QLineEdit>(control(101));
  QTest::mouseClick(entry, Qt::LeftButton);
  takeEvents();
  QTest::keyClick(entry, Qt::Key_Return);
  // There is no focus event: Return presses the default button while the field keeps the focus.
  EXPECT_EQ(takeEvents(), Events({"syscommand 110"}));
  // The Add button takes no focus from the pointer: the field keeps it.
  click(110);
  EXPECT_EQ(takeEvents(), Events({"syscommand 110"}));
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), control(101));
  QTest::keyClick(entry, Qt::Key_Escape);
  // Escape sends the cancel command first. The field then loses the focus and tells its text,
  // which is empty because nothing was typed.
  EXPECT_EQ(takeEvents(), Events({"command 2", "control 101 2 text="}));
  EXPECT_FALSE(widget(dlg)->isVisible());
}

TEST_F(DialogTest, AListWhoseUpdatesWereOffIsFilledOnce) {
  HWND listbox = control(120);
  auto* list = widgetAs<QListWidget>(listbox);
  // The model signals rowsInserted once per inserted range, so the count tells a single batch from
  // 20480 separate insertions.
  QSignalSpy inserted(list->model(), &QAbstractItemModel::rowsInserted);
  WinEnableWindowUpdate(listbox, FALSE);
  constexpr int kItems = 20480;
  for (int i = 0; i < kItems; ++i) {
    std::string text = "method" + std::to_string(i);
    WinSendMsg(listbox, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(text.c_str()));
  }
  // While updates are off the core takes the items but the widget stays empty.
  EXPECT_EQ(list->count(), 0);
  WinEnableWindowUpdate(listbox, TRUE);
  ASSERT_EQ(list->count(), kItems);
  EXPECT_EQ(inserted.count(), 1);
  EXPECT_EQ(list->item(kItems - 1)->text(), QStringLiteral("method20479"));
}

TEST_F(DialogTest, AModalDialogRunsUntilAPersonEndsIt) {
  // The fixture's dialog is hidden so that the active window found below is the modal one.
  WinShowWindow(dlg, FALSE);
  // WinDlgBox returns only when its dialog ends, so the person's steps are queued beforehand and
  // run inside its loop.
  later([this] {
    HWND modal = WinQueryActiveWindow(HWND_DESKTOP);
    auto* entry = qobject_cast<QLineEdit*>(widget(WinWindowFromID(modal, 101)));
    QTest::keyClicks(entry, "name");
    // The click comes in a later turn, when the outer function has returned, so the handle is
    // captured by value.
    later([this, modal] {
      QTest::mouseClick(widget(WinWindowFromID(modal, 111)), Qt::LeftButton);
    });
  });
  ULONG result = WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, &RecordingDlgProc, module, kFormDialog,
                           nullptr);
  // The modal loop returns the id of the button that ended it.
  EXPECT_EQ(result, 111u);
  Events got = takeEvents();
  EXPECT_EQ(got.back(), "command 111");
}

// This does not build on DialogTest, whose open dialog would be one more top-level window and
// would keep the signal from coming.
class LastWindowTest : public QtDriverTest {};

TEST_F(LastWindowTest, TheDriverTellsWhenTheLastTopLevelWindowIsGone) {
  QSignalSpy gone(driver.get(), &qtdriver::QtDriver::lastWindowDestroyed);
  ULONG flags = FCF_TITLEBAR | FCF_SYSMENU;
  HWND first = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, nullptr, "First", 0, 0, 0,
                                  nullptr);
  HWND second = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, nullptr, "Second", 0, 0,
                                   0, nullptr);
  WinDestroyWindow(first);
  // The second window still stands, so the signal must wait for it.
  EXPECT_EQ(gone.count(), 0);
  WinDestroyWindow(second);
  EXPECT_EQ(gone.count(), 1);
}

}  // namespace
}  // namespace qttest
