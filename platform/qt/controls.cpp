/*
 * Builds the Qt widgets that stand for the core's buttons, statics, entry fields, multi-line
 * fields and list boxes, and keeps both sides in step. Input goes one way: a Qt signal or mouse
 * event becomes a pm::input call handed to QtDriver::deliver, and the signal handlers drop what
 * fires while driver.applying() holds, so that showing a state is not mistaken for input. The
 * core's state comes back through showText, showStyle and showState, which copy it from the
 * pm::Window into the widget. The adjust methods change a control's rectangle to suit the fonts
 * and frames used here.
 */
#include "platform/qt/controls.h"

#include "platform/pm/button.h"
#include "platform/pm/entryfield.h"
#include "platform/pm/listbox.h"
#include "platform/pm/pmwin.h"
#include "platform/qt/group_box.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/qt_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace qtdriver {
namespace {

using pm::input::Result;

// The kind of button is a number within the style word, not a set of flags, so callers mask it out
// here and compare for equality.
ULONG primaryStyle(const pm::Window& w) { return w.style & BS_PRIMARYSTYLES; }

// Fields and lists take the focus from the Tab key only when they are tab stops.
Qt::FocusPolicy fieldFocus(const pm::Window& w) {
  // ClickFocus still lets the pointer give the focus; only the Tab key passes the control by.
  return (w.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus;
}

// A check box or radio button whose check state only the core changes: a click goes to the
// core, which checks or clears the button (and the others of its group) and reports it.
template <class Base>
class CoreCheckedButton : public Base {
public:
  CoreCheckedButton(QtDriver& driver, HWND hwnd, QWidget* parent)
      : Base(parent), driver_(driver), hwnd_(hwnd) {}

protected:
  // Qt calls this during a click, before it emits clicked(). Doing nothing leaves the mark as it
  // was, so the click reaches the core through clicked() and the mark moves only when
  // ButtonMirror::showState sets it.
  void nextCheckState() override {}
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return Base::mouseDoubleClickEvent(event);
    // The second click of a double click: the click and BN_DBLCLICKED, once.
    swallowRelease_ = true;
    // The lambda takes a copy of the handle and not this, and no member is touched after deliver,
    // so nothing here depends on the button outliving the call.
    HWND hwnd = hwnd_;
    driver_.deliver(hwnd, [hwnd] { return pm::input::doubleClick(hwnd); });
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // The base class was not told of the second press, so the release that ends it stops here as
    // well. The flag is cleared at once, and the next ordinary click goes to the base again.
    if (swallowRelease_) {
      swallowRelease_ = false;
      this->setDown(false);
      event->accept();
      return;
    }
    Base::mouseReleaseEvent(event);
  }

private:
  QtDriver& driver_;
  HWND hwnd_;
  bool swallowRelease_ = false;
};

// The text of a control as it shows, without its mnemonic mark.
QString ShownText(const pm::Window& w) {
  std::string text = w.text;
  // Every '~' goes, so "~Open" is measured as the "Open" that is drawn.
  text.erase(std::remove(text.begin(), text.end(), '~'), text.end());
  return fromCore(text);
}

// A label that does not fit its box is shown whole: the box grows to the text's size about
// its alignment. Layouts are measured in dialog units of the platform's own font, in which
// ordinary labels are narrower, for its average character width, than in the fonts here; a
// line of text is eight units high, and a box of less cuts it.
QRect FitText(QRect r, QSize needed, Qt::Alignment align) {
  // Growth about the centre is split in halves with the odd pixel going right: a box 50 wide for a
  // text of 57 grows by 7, 3 to the left and 4 to the right. A right-aligned box keeps its right
  // edge, any other its left. A box that is already wide enough is never shrunk.
  if (needed.width() > r.width()) {
    int grow = needed.width() - r.width();
    if (align & Qt::AlignHCenter) r.adjust(-grow / 2, 0, grow - grow / 2, 0);
    else if (align & Qt::AlignRight) r.adjust(-grow, 0, 0, 0);
    else r.adjust(0, 0, grow, 0);
  }
  // The same rule for the height: a centred text grows both ways, a bottom-aligned one upwards,
  // any other downwards. A caller that passes a needed height of 0 leaves the height alone.
  if (needed.height() > r.height()) {
    int grow = needed.height() - r.height();
    if (align & Qt::AlignVCenter) r.adjust(0, -grow / 2, 0, grow - grow / 2);
    else if (align & Qt::AlignBottom) r.adjust(0, -grow, 0, 0);
    else r.adjust(0, 0, 0, grow);
  }
  return r;
}

// Shows a button as a check box, a radio button or a push button. The kind is chosen once, in the
// constructor; the show methods find it again with qobject_cast, so a style change can alter the
// default mark, the focus or the third state, but not the widget's class.
class ButtonMirror : public Mirror {
public:
  ButtonMirror(QtDriver& driver, const pm::Window& w, QWidget* parent) : Mirror(driver, w.hwnd) {
    switch (primaryStyle(w)) {
      case BS_CHECKBOX:
      case BS_AUTOCHECKBOX:
      case BS_3STATE:
      case BS_AUTO3STATE:
        button_ = new CoreCheckedButton<QCheckBox>(driver, w.hwnd, parent);
        break;
      case BS_RADIOBUTTON:
      case BS_AUTORADIOBUTTON: {
        auto* radio = new CoreCheckedButton<QRadioButton>(driver, w.hwnd, parent);
        radio->setAutoExclusive(false);  // the groups are the core's
        button_ = radio;
        break;
      }
      default:
        button_ = new QPushButton(parent);
        break;
    }
    HWND hwnd = w.hwnd;
    // The button is also the context object, so the connection ends with it. The handle is copied
    // because the reference w need not last as long as the connection.
    QObject::connect(button_, &QAbstractButton::clicked, button_, [&driver, hwnd] {
      if (!driver.applying()) driver.deliver(hwnd, [hwnd] { return pm::input::click(hwnd); });
    });
    setWidget(button_);
  }

protected:
  void showText(const pm::Window& w) override {
    button_->setText(withMnemonic(w.text));
    // The text is set first because the width that adjust asks for depends on it.
    place(w);
  }
  QRect adjust(const pm::Window& w, QRect r) const override {
    if (qobject_cast<QPushButton*>(button_) != nullptr) return r;
    const QStyle* style = button_->style();
    // The width of the mark, the gap and the text, with 2 pixels to spare: 13 + 6 + 60 + 2 = 81,
    // so a box 70 wide grows 11 to the right. The height passed on is 0, which means no growth
    // that way.
    int needed = style->pixelMetric(QStyle::PM_IndicatorWidth) +
                 style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) +
                 button_->fontMetrics().horizontalAdvance(ShownText(w)) + 2;
    return FitText(r, QSize(needed, 0), Qt::AlignLeft);
  }
  void showStyle(const pm::Window& w) override {
    if (auto* push = qobject_cast<QPushButton*>(button_)) {
      // With auto-default on, a push button in a dialog becomes the default whenever it has the
      // focus. Turned off, the default mark follows BS_DEFAULT alone.
      push->setAutoDefault(false);
      push->setDefault((w.style & BS_DEFAULT) != 0);
    }
    button_->setFocusPolicy((w.style & BS_NOPOINTERFOCUS) ? Qt::TabFocus : Qt::StrongFocus);
    if (auto* box = qobject_cast<QCheckBox*>(button_))
      box->setTristate(primaryStyle(w) == BS_3STATE || primaryStyle(w) == BS_AUTO3STATE);
  }
  void showState(const pm::Window& w, LONG) override {
    auto* s = w.stateAs<pm::ButtonState>();
    if (s == nullptr) return;
    if (auto* box = qobject_cast<QCheckBox*>(button_)) {
      // A check value of 2 is the third state; any other value but 0 counts as checked.
      box->setCheckState(s->check == 2   ? Qt::PartiallyChecked
                         : s->check != 0 ? Qt::Checked
                                         : Qt::Unchecked);
    } else if (qobject_cast<QRadioButton*>(button_) != nullptr) {
      button_->setChecked(s->check != 0);
    } else {
      button_->setDown(s->hilite);
    }
  }

private:
  QAbstractButton* button_;
};

// The first match wins: DT_CENTER over DT_RIGHT and DT_VCENTER over DT_BOTTOM. A style with none
// of them gives left and top. The same answer aligns the text in the label and tells FitText which
// way to grow.
Qt::Alignment textAlignment(ULONG style) {
  Qt::Alignment a = Qt::AlignLeft;
  if (style & DT_CENTER) a = Qt::AlignHCenter;
  else if (style & DT_RIGHT) a = Qt::AlignRight;
  if (style & DT_VCENTER) a |= Qt::AlignVCenter;
  else if (style & DT_BOTTOM) a |= Qt::AlignBottom;
  else a |= Qt::AlignTop;
  return a;
}

// Shows a static as a group box or a label. Exactly one of the two pointers is set, in the
// constructor, and the other stays null for the mirror's life; the methods test them to know which
// kind they serve. The low seven bits of the style are the kind and must be masked, since the DT_
// flags share the same word.
class StaticMirror : public Mirror {
public:
  StaticMirror(QtDriver& driver, const pm::Window& w, QWidget* parent) : Mirror(driver, w.hwnd) {
    if ((w.style & 0x7f) == SS_GROUPBOX) {
      group_ = new GroupBox(parent);
      setWidget(group_);
    } else {
      label_ = new QLabel(parent);
      label_->setTextFormat(Qt::RichText);
      setWidget(label_);
    }
  }

protected:
  void showText(const pm::Window& w) override {
    if (group_ != nullptr) {
      group_->setTitle(withMnemonic(w.text));
    } else if ((w.style & 0x7f) == SS_TEXT) {
      // The label reads its text as rich text, so a plain text has to be escaped: an unescaped
      // "a<b" would be taken for the start of a tag. Only SS_TEXT gets here, because setting a
      // text on a QLabel would remove the picture of an SS_ICON.
      QString text = (w.style & DT_MNEMONIC) ? withMnemonicRich(w.text)
                                             : fromCore(w.text).toHtmlEscaped();
      label_->setText(text);
      place(w);
    }
  }
  // A word-breaking text keeps its width and takes the lines it needs.
  QRect adjust(const pm::Window& w, QRect r) const override {
    if (label_ == nullptr || (w.style & 0x7f) != SS_TEXT) return r;
    // A needed width of 0 keeps the box's width, and the height is that of the text wrapped to it.
    // Without DT_WORDBREAK both are measured on the text as it stands.
    QSize needed(0, label_->heightForWidth(r.width()));
    if (!(w.style & DT_WORDBREAK))
      needed = QSize(label_->fontMetrics().horizontalAdvance(ShownText(w)) + 2,
                     label_->sizeHint().height());
    return FitText(r, needed, textAlignment(w.style));
  }
  void showStyle(const pm::Window& w) override {
    if (label_ == nullptr) return;
    label_->setAlignment(textAlignment(w.style));
    label_->setWordWrap((w.style & DT_WORDBREAK) != 0);
    label_->setFrameShape((w.style & 0x7f) == SS_FGNDRECT ? QFrame::Box : QFrame::NoFrame);
    place(w);  // a word-breaking text measures its lines now
  }
  // An SS_ICON static shows the pointer that SM_SETHANDLE gave it, at the icon size.
  void showState(const pm::Window& w, LONG) override {
    auto* s = w.stateAs<pm::StaticState>();
    if (label_ == nullptr || s == nullptr || (w.style & 0x7f) != SS_ICON) return;
    int size = WinQuerySysValue(HWND_DESKTOP, SV_CXICON);
    QIcon icon = driver().icons().icon(s->icon, QIcon());
    // A null icon sets an empty pixmap, so that an earlier picture does not stay behind.
    label_->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(size, size));
  }

private:
  GroupBox* group_ = nullptr;
  QLabel* label_ = nullptr;
};

// A field that the core gives the focus (a dialog's first field, a title editor) holds its
// text selected, so that typing replaces it, as when a person tabs into it.
class CoreLineEdit : public QLineEdit {
public:
  using QLineEdit::QLineEdit;

protected:
  void focusInEvent(QFocusEvent* event) override {
    QLineEdit::focusInEvent(event);
    // This is the reason setFocus() gives by default. A mouse click comes with another one and
    // keeps the cursor where it landed.
    if (event->reason() == Qt::OtherFocusReason) selectAll();
  }
};

// Mirrors a single-line field. Typing sends the whole text to the core, not the keystroke, and
// what the core makes of it returns through showText, which leaves the field alone when the two
// already agree.
class EntryFieldMirror : public Mirror {
public:
  EntryFieldMirror(QtDriver& driver, const pm::Window& w, QWidget* parent)
      : Mirror(driver, w.hwnd), edit_(new CoreLineEdit(parent)) {
    HWND hwnd = w.hwnd;
    // textEdited comes from the user's editing and not from setText.
    QObject::connect(edit_, &QLineEdit::textEdited, edit_, [&driver, hwnd](const QString& text) {
      if (driver.applying()) return;
      std::string typed = toCore(text);
      driver.deliver(hwnd, [hwnd, typed] { return pm::input::type(hwnd, typed); });
    });
    setWidget(edit_);
  }

protected:
  void showText(const pm::Window& w) override {
    // The limit goes first: QLineEdit cuts a text to the maximum length in force, so a longer text
    // set before a raised limit would lose its end. A negative limit counts as 0.
    if (auto* s = w.stateAs<pm::EntryFieldState>()) edit_->setMaxLength(std::max<LONG>(s->limit, 0));
    // Without this return, the echo of each keystroke would set the text again and lose the
    // selection and the undo history. The comparison is made in the core's encoding.
    if (toCore(edit_->text()) == w.text) return;
    int cursor = edit_->cursorPosition();
    edit_->setText(fromCore(w.text));
    // The cursor stays where it was, or goes to the end if the new text is shorter: from position
    // 8 in a text that is now 5 long, it goes to 5.
    edit_->setCursorPosition(std::min<int>(cursor, edit_->text().size()));
  }
  void showStyle(const pm::Window& w) override {
    edit_->setReadOnly((w.style & ES_READONLY) != 0);
    edit_->setEchoMode((w.style & ES_UNREADABLE) ? QLineEdit::Password : QLineEdit::Normal);
    edit_->setAlignment((w.style & ES_CENTER)  ? Qt::AlignHCenter
                        : (w.style & ES_RIGHT) ? Qt::AlignRight
                                               : Qt::AlignLeft);
    edit_->setFocusPolicy(fieldFocus(w));
  }
  // The limit is part of the state, so a state change has to run through showText as well.
  void showState(const pm::Window& w, LONG) override { showText(w); }
  // The field is as high as its text and frame, about the middle of its rectangle. ES_MARGIN
  // draws the frame around the rectangle, outside it; without it the frame lies within.
  QRect adjust(const pm::Window& w, QRect r) const override {
    // What the field needs beyond its line of text. With a frame of 7, ES_MARGIN widens the
    // rectangle by 3 at the left and top and 4 at the right and bottom; if it is still too low for
    // the field, the rest is added about the middle.
    int frame = edit_->minimumSizeHint().height() - edit_->fontMetrics().height();
    if (w.style & ES_MARGIN) r.adjust(-frame / 2, -frame / 2, frame - frame / 2, frame - frame / 2);
    int grow = edit_->minimumSizeHint().height() - r.height();
    if (grow > 0) r.adjust(0, -grow / 2, 0, grow - grow / 2);
    return r;
  }

private:
  QLineEdit* edit_;
};

// Mirrors a multi-line field in the way of EntryFieldMirror: the whole text goes to the core after
// an edit, and comes back only where it differs.
class MleMirror : public Mirror {
public:
  MleMirror(QtDriver& driver, const pm::Window& w, QWidget* parent)
      : Mirror(driver, w.hwnd), edit_(new QPlainTextEdit(parent)) {
    HWND hwnd = w.hwnd;
    QPlainTextEdit* edit = edit_;
    QObject::connect(edit_, &QPlainTextEdit::textChanged, edit_, [&driver, hwnd, edit] {
      // Unlike textEdited, textChanged also fires for setPlainText, so this check is what keeps
      // the core's own text from being delivered as typing.
      if (driver.applying()) return;
      std::string typed = toCore(edit->toPlainText());
      driver.deliver(hwnd, [hwnd, typed] { return pm::input::type(hwnd, typed); });
    });
    setWidget(edit_);
  }

protected:
  void showText(const pm::Window& w) override {
    // setPlainText resets the cursor and the undo history, so it runs only for a text that really
    // differs; the cursor then goes to the end.
    if (toCore(edit_->toPlainText()) == w.text) return;
    edit_->setPlainText(fromCore(w.text));
    edit_->moveCursor(QTextCursor::End);
  }
  void showStyle(const pm::Window& w) override {
    edit_->setLineWrapMode((w.style & MLS_WORDWRAP) ? QPlainTextEdit::WidgetWidth
                                                    : QPlainTextEdit::NoWrap);
    edit_->setVerticalScrollBarPolicy((w.style & MLS_VSCROLL) ? Qt::ScrollBarAlwaysOn
                                                              : Qt::ScrollBarAlwaysOff);
    edit_->setHorizontalScrollBarPolicy((w.style & MLS_HSCROLL) ? Qt::ScrollBarAlwaysOn
                                                                : Qt::ScrollBarAlwaysOff);
    edit_->setFrameShape((w.style & MLS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
    edit_->setReadOnly((w.style & MLS_READONLY) != 0);
    edit_->setTabChangesFocus((w.style & MLS_IGNORETAB) == 0);
    edit_->setFocusPolicy(fieldFocus(w));
  }

private:
  QPlainTextEdit* edit_;
};

bool multipleSelection(const pm::Window& w) {
  return (w.style & (LS_MULTIPLESEL | WS_MULTISELECT)) != 0;
}

// Mirrors a list box, showing a change of one item in place and comparing the whole list for
// anything else. Presses, arrow keys and double clicks go to the core, and the selection shown is
// then brought to what the core holds. Rows and the core's item indexes are the same numbers.
class ListBoxMirror : public Mirror {
public:
  ListBoxMirror(QtDriver& driver, const pm::Window& w, QWidget* parent)
      : Mirror(driver, w.hwnd), list_(new QListWidget(parent)) {
    list_->setUniformItemSizes(true);
    HWND hwnd = w.hwnd;
    QListWidget* list = list_;
    QObject::connect(list_, &QListWidget::pressed, list_, [&driver, hwnd](const QModelIndex& at) {
      if (driver.applying() || !at.isValid()) return;
      LONG row = at.row();
      driver.deliver(hwnd, [hwnd, row] { return pm::input::select(hwnd, row); });
    });
    // Moving with the arrow keys selects in a single-selection list.
    QObject::connect(list_, &QListWidget::currentRowChanged, list_, [&driver, hwnd, list](int row) {
      // A mouse press changes the current row too, but the pressed handler already reports it;
      // ignoring changes with a button down avoids selecting twice. In a multiple-selection list
      // the arrow keys only move the current row. The row is -1 when the list has no current item.
      if (driver.applying() || row < 0 || QApplication::mouseButtons() != Qt::NoButton ||
          list->selectionMode() != QAbstractItemView::SingleSelection)
        return;
      driver.deliver(hwnd, [hwnd, row] { return pm::input::select(hwnd, row); });
    });
    QObject::connect(list_, &QListWidget::doubleClicked, list_, [&driver, hwnd] {
      if (!driver.applying()) driver.deliver(hwnd, [hwnd] { return pm::input::doubleClick(hwnd); });
    });
    setWidget(list_);
  }

protected:
  // Without LS_NOADJUSTPOS a list box is only as high as its whole items: its height goes
  // down to the last whole one, its origin at the bottom left staying where it is.
  QRect adjust(const pm::Window& w, QRect r) const override {
    if (w.style & LS_NOADJUSTPOS) return r;
    int frame = 2 * list_->frameWidth();
    int row = rowHeight();
    // At least one row is kept. With a height of 100, a frame of 2 and rows of 15, 98 / 15 gives 6
    // rows and a height of 92, so the top moves down by 8 and the bottom stays. A box lower than
    // one row grows upwards instead.
    int rows = std::max(1, (r.height() - frame) / row);
    return r.adjusted(0, r.height() - (frame + rows * row), 0, 0);
  }
  void showStyle(const pm::Window& w) override {
    list_->setSelectionMode(multipleSelection(w) ? QAbstractItemView::MultiSelection
                                                 : QAbstractItemView::SingleSelection);
    list_->setHorizontalScrollBarPolicy((w.style & LS_HORZSCROLL) ? Qt::ScrollBarAsNeeded
                                                                  : Qt::ScrollBarAlwaysOff);
    list_->setFocusPolicy(fieldFocus(w));
  }
  void showState(const pm::Window& w, LONG index) override {
    auto* s = w.stateAs<pm::ListBoxState>();
    if (s == nullptr) return;
    const LONG items = static_cast<LONG>(s->items.size());
    const LONG shown = list_->count();
    // One item inserted, deleted or changed; anything else shows the whole list again.
    bool done = false;
    // The larger count is the bound because a deleted last item has an index the core no longer
    // holds: with 4 items left and 5 shown, index 4 is still valid here. The difference of the
    // counts tells an insertion (+1), a deletion (-1) and a change (0) apart; any other difference
    // falls through to refill.
    if (index >= 0 && index < std::max(items, shown)) {
      if (items == shown + 1 && index < items) {
        list_->insertItem(index, fromCore(s->items[index].text));
        done = true;
      } else if (items == shown - 1) {
        // takeItem hands the item over to the caller, so it has to be deleted here.
        delete list_->takeItem(index);
        done = true;
      } else if (items == shown) {
        QString text = fromCore(s->items[index].text);
        if (list_->item(index)->text() != text) list_->item(index)->setText(text);
        done = true;
      }
    }
    if (!done) refill(*s);
    showSelection(w, *s, done ? index : -1);
    // The list now has as many rows as the core has items, so the item exists. top_ is the last
    // top taken from the core, not the list's real scroll position: a user's scrolling stays until
    // the core names another top.
    if (s->top != top_ && s->top >= 0 && s->top < items) {
      top_ = s->top;
      list_->scrollToItem(list_->item(s->top), QAbstractItemView::PositionAtTop);
    }
  }

private:
  // The height of an item of text, as the style draws the list's items.
  int rowHeight() const {
    QStyleOptionViewItem item;
    item.initFrom(list_);
    item.features = QStyleOptionViewItem::HasDisplay;
    item.text = QStringLiteral("Wg");
    // The lower bound of 1 keeps the division in adjust from dividing by zero.
    return std::max(1, list_->style()->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(),
                                                         list_).height());
  }
  void refill(const pm::ListBoxState& s) {
    const LONG items = static_cast<LONG>(s.items.size());
    // A list with the same texts is left untouched, which also keeps its scroll position.
    bool same = list_->count() == items;
    LONG i = 0;
    for (auto it = s.items.begin(); same && it != s.items.end(); ++it, ++i)
      same = list_->item(i)->text() == fromCore(it->text);
    if (same) return;
    QStringList texts;
    texts.reserve(items);
    for (const pm::ListItem& item : s.items) texts.push_back(fromCore(item.text));
    list_->setUpdatesEnabled(false);
    list_->clear();
    list_->addItems(texts);
    list_->setUpdatesEnabled(true);
    // The refilled list starts at its top; with top_ at 0, showState scrolls again if the core's
    // top is further down.
    top_ = 0;
  }
  // The core's selection: of the item concerned and the single selection, or of all items.
  void showSelection(const pm::Window& w, const pm::ListBoxState& s, LONG index) {
    // The smaller of the two counts bounds the rows, so neither side is read past its end.
    const LONG items = std::min<LONG>(static_cast<LONG>(s.items.size()), list_->count());
    auto showItem = [&](LONG i, bool selected) {
      QListWidgetItem* item = list_->item(i);
      if (item->isSelected() != selected) item->setSelected(selected);
    };
    auto show = [&](LONG i) {
      if (i >= 0 && i < items) showItem(i, s.items[i].selected());
    };
    if (index < 0 || multipleSelection(w)) {
      if (index >= 0) {
        show(index);
      } else {
        LONG i = 0;
        for (auto it = s.items.begin(); i < items; ++it, ++i) showItem(i, it->selected());
      }
    } else {
      show(index);
      // In a single-selection list a new selection changes two rows: going from 2 to 5, row 2 is
      // cleared and row 5 marked. An old or new selection outside the list, such as LIT_NONE, is
      // skipped by the range check in show.
      if (shownSelection_ != s.selection) {
        show(shownSelection_);
        show(s.selection);
      }
    }
    // The current row follows the selection so that the arrow keys go on from there. NoUpdate
    // moves it without touching the selection just shown.
    if (!multipleSelection(w) && s.selection >= 0 && s.selection < items &&
        list_->currentRow() != s.selection)
      list_->setCurrentRow(s.selection, QItemSelectionModel::NoUpdate);
    shownSelection_ = s.selection;
  }

  QListWidget* list_;
  LONG top_ = 0;
  // The selection at the last showSelection, needed to know which row to clear when the core's
  // moves.
  LONG shownSelection_ = LIT_NONE;
};

}  // namespace

// The mirror classes are local to this file, so these functions are how other code makes them. The
// caller owns the mirror, while the widget is created as a child of parent.
std::unique_ptr<Mirror> makeButtonMirror(QtDriver& driver, const pm::Window& w, QWidget* parent) {
  return std::make_unique<ButtonMirror>(driver, w, parent);
}

// One function serves group boxes, texts, icons and frames; StaticMirror picks the widget from the
// style.
std::unique_ptr<Mirror> makeStaticMirror(QtDriver& driver, const pm::Window& w, QWidget* parent) {
  return std::make_unique<StaticMirror>(driver, w, parent);
}

std::unique_ptr<Mirror> makeEntryFieldMirror(QtDriver& driver, const pm::Window& w,
                                             QWidget* parent) {
  return std::make_unique<EntryFieldMirror>(driver, w, parent);
}

std::unique_ptr<Mirror> makeMleMirror(QtDriver& driver, const pm::Window& w, QWidget* parent) {
  return std::make_unique<MleMirror>(driver, w, parent);
}

std::unique_ptr<Mirror> makeListBoxMirror(QtDriver& driver, const pm::Window& w,
                                          QWidget* parent) {
  return std::make_unique<ListBoxMirror>(driver, w, parent);
}

}  // namespace qtdriver
