// Every dialog template of the shell and of the class libraries, found through their modules'
// resources and laid out at the default font: each control shows its text whole within the
// dialog, and no two controls overlap unless a group box holds the other, which then lies
// within the box's frame and clear of its title. The controls are drawn in the font that the
// dialog units are measured in.
#include "tests/qt/qt_test_support.h"

#include "platform/pm/resources.h"
#include "platform/qt/group_box.h"
#include "platform/som/module.h"
#include "platform/wps/classes.h"
#include "platform/wps/desktop.h"
#include "platform/wps/resources.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <sstream>

namespace qttest {
namespace {

struct Template {
  std::string name;  // "Quillery 71"
  HMODULE module;
  USHORT id;
};

// The dialogs of the shell's module and of every module the class list names.
std::vector<Template> AllTemplates() {
  WpsRegisterShellClasses();
  std::vector<std::string> modules{kWpsShellModule};
  for (const auto& entry : WpsDefaultClassList()) modules.push_back(entry.second);
  std::vector<Template> found;
  for (const std::string& name : modules) {
    char failName[64] = "";
    HMODULE module = 0;
    EXPECT_EQ(DosLoadModule(failName, sizeof failName, name.c_str(), &module), NO_ERROR) << name;
    for (ULONG id = 1; id <= 0xffff; ++id) {
      const void* data = nullptr;
      if (DosGetResource(module, RT_DIALOG, id, &data) == NO_ERROR)
        found.push_back({name + " " + std::to_string(id), module, static_cast<USHORT>(id)});
    }
  }
  return found;
}

// One control of a dialog on the screen: its window, its widget's rectangle in the dialog and
// its template rectangle (the core's, from the bottom left).
struct Control {
  const pm::Window* window;
  QWidget* widget;
  QRect rect;

  std::string name() const {
    std::ostringstream s;
    s << "control " << window->id << " \"" << window->text << "\" (" << rect.x() << ","
      << rect.y() << " " << rect.width() << "x" << rect.height() << ")";
    return s.str();
  }
  bool heldBy(const Control& group) const {
    const pm::Window& g = *group.window;
    return window->x >= g.x && window->y >= g.y && window->x + window->cx <= g.x + g.cx &&
           window->y + window->cy <= g.y + g.cy;
  }
};

QString ShownText(const QAbstractButton& button) { return button.text().remove(QLatin1Char('&')); }

// What of the control's text does not show, or "".
std::string CutText(const Control& c) {
  QWidget* w = c.widget;
  QSize size = w->size();
  auto tooSmall = [&](QSize needed) {
    if (needed.width() <= size.width() && needed.height() <= size.height()) return std::string();
    std::ostringstream s;
    s << "is " << size.width() << "x" << size.height() << ", its text needs " << needed.width()
      << "x" << needed.height();
    return s.str();
  };
  if (auto* label = qobject_cast<QLabel*>(w)) {
    if (label->text().isEmpty()) return {};
    if (label->wordWrap())
      return tooSmall({label->minimumSizeHint().width(), label->heightForWidth(size.width())});
    return tooSmall(label->sizeHint());
  }
  if (auto* push = qobject_cast<QPushButton*>(w)) {
    // The style's margins and frame about the text (without a style's least button width).
    const QStyle* style = push->style();
    int around = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, push) +
                 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, push);
    QFontMetrics fm = push->fontMetrics();
    return tooSmall(QSize(fm.horizontalAdvance(ShownText(*push)), fm.height()) +
                    QSize(around, around));
  }
  if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    // The text beside the indicator, in the part of the button that the style gives it.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    QRect text = button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, button);
    QFontMetrics fm = button->fontMetrics();
    size = text.size();
    return tooSmall({fm.horizontalAdvance(ShownText(*button)), fm.height()});
  }
  if (auto* group = dynamic_cast<qtdriver::GroupBox*>(w)) return tooSmall(group->minimumSizeHint());
  if (auto* edit = qobject_cast<QLineEdit*>(w))
    return tooSmall({0, edit->minimumSizeHint().height()});
  if (auto* list = qobject_cast<QListWidget*>(w)) {
    // A full list shows its items whole, however many fit.
    for (int i = 0; i < 40; ++i)
      WinSendMsg(c.window->hwnd, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("wpAddToContent"));
    QRect shown = list->viewport()->rect();
    for (int i = 0; i < list->count(); ++i) {
      QRect item = list->visualItemRect(list->item(i));
      if (item.bottom() < shown.top() || item.top() > shown.bottom()) continue;
      if (item.top() < shown.top() || item.bottom() > shown.bottom())
        return "shows " + std::to_string(shown.height()) + " pixels of items of " +
               std::to_string(item.height());
    }
    return {};
  }
  if (auto* editor = qobject_cast<QPlainTextEdit*>(w)) {
    if (editor->viewport()->height() >= editor->fontMetrics().lineSpacing()) return {};
    return "shows no whole line";
  }
  return {};
}

// What is wrong with the layout of a dialog, one line for each fault.
std::vector<std::string> Faults(qtdriver::QtDriver& driver, HWND dlg) {
  QWidget* dialog = driver.widgetOf(dlg);
  std::vector<Control> controls;
  for (HWND child : pm::Core::get().window(dlg)->children) {
    QWidget* w = driver.widgetOf(child);
    if (w == nullptr || !w->isVisibleTo(dialog)) continue;
    controls.push_back(
        {pm::Core::get().window(child), w, QRect(w->mapTo(dialog, QPoint()), w->size())});
  }
  std::vector<std::string> faults;
  for (const Control& c : controls) {
    if (std::string cut = CutText(c); !cut.empty()) faults.push_back(c.name() + " " + cut);
    if (!dialog->rect().contains(c.rect)) faults.push_back(c.name() + " leaves the dialog");
  }
  auto group = [](const Control& c) { return dynamic_cast<qtdriver::GroupBox*>(c.widget); };
  for (std::size_t i = 0; i < controls.size(); ++i) {
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      const Control* outer = &controls[i];
      const Control* inner = &controls[j];
      if (!outer->rect.intersects(inner->rect)) continue;
      if (group(*outer) == nullptr || !inner->heldBy(*outer)) std::swap(outer, inner);
      qtdriver::GroupBox* box = group(*outer);
      if (box == nullptr || !inner->heldBy(*outer)) {
        faults.push_back(inner->name() + " overlaps " + outer->name());
        continue;
      }
      QPoint at = outer->rect.topLeft();
      if (!box->insideRect().translated(at).contains(inner->rect))
        faults.push_back(inner->name() + " lies on the frame of " + outer->name());
      else if (box->titleRect().translated(at).intersects(inner->rect))
        faults.push_back(inner->name() + " covers the title of " + outer->name());
    }
  }
  return faults;
}

class LayoutTest : public QtDriverTest {};

TEST_F(LayoutTest, EveryDialogShowsItsControlsWholeAndApart) {
  std::vector<Template> templates = AllTemplates();
  EXPECT_GE(templates.size(), 30u);  // the shell's pages and the class libraries' at least
  for (const Template& t : templates) {
    SCOPED_TRACE(t.name);
    HWND dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, t.module, t.id, nullptr);
    ASSERT_NE(dlg, 0u);
    WinShowWindow(dlg, TRUE);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget(dlg)));
    std::string all;
    for (const std::string& fault : Faults(*driver, dlg)) all += "\n  " + fault;
    EXPECT_EQ(all, "") << "dialog template " << t.name;
    WinDestroyWindow(dlg);
  }
}

// A theme may give some kinds of widgets fonts of their own; a dialog's controls are drawn in
// the font its units are measured in all the same.
TEST_F(LayoutTest, ControlsAreDrawnInTheFontOfTheDialogUnits) {
  QFont themeFont(QStringLiteral("DejaVu Serif"), 15);
  themeFont.setBold(true);
  themeFont.setLetterSpacing(QFont::PercentageSpacing, 150);
  const char* kinds[] = {"QLabel", "QPushButton", "QCheckBox", "QRadioButton", "QAbstractItemView"};
  for (const char* kind : kinds) QApplication::setFont(themeFont, kind);
  HWND dlg = open(kFormDialog);
  for (HWND child : pm::Core::get().window(dlg)->children) {
    QWidget* w = widget(child);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->font().toString().toStdString(), driver->dialogFont().toString().toStdString())
        << w->metaObject()->className();
  }
  for (const char* kind : kinds) QApplication::setFont(QApplication::font(), kind);
}

}  // namespace
}  // namespace qttest
