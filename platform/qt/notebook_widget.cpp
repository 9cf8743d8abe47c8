/*
 * Draws a notebook of pages with tabs, a status line and a binding, and links it to the core's
 * notebook window. The widget does not turn pages by itself: a click, arrow or shortcut goes
 * through turnTo to the core, and NotebookMirror brings the resulting state back through show.
 * Sizes start from the page size, taken from the pages' dialog templates where there are any;
 * sizeHint adds the room for binding, tabs and status line, and the mirror enlarges the widget and
 * its window when that does not fit.
 */
#include "platform/qt/notebook_widget.h"

#include "platform/pm/core.h"
#include "platform/pm/notebook.h"
#include "platform/pm/pmwin.h"
#include "platform/pm/resources.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/qt_text.h"
#include "platform/som/module.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace qtdriver {
namespace {

constexpr int kMargin = 6;
constexpr int kBackPages = 2;  // sheets drawn behind the page
constexpr int kBackStep = 3;

}  // namespace

NotebookWidget::NotebookWidget(QtDriver& driver, HWND hwnd, QWidget* parent)
    : QWidget(parent),
      driver_(driver),
      hwnd_(hwnd),
      pageArea_(new QWidget(this)),
      previous_(new QToolButton(this)),
      next_(new QToolButton(this)) {
  previous_->setArrowType(Qt::LeftArrow);
  next_->setArrowType(Qt::RightArrow);
  previous_->setAutoRaise(true);
  next_->setAutoRaise(true);
  previous_->setFocusPolicy(Qt::NoFocus);
  next_->setFocusPolicy(Qt::NoFocus);
  // current_ is read at the click, and turnTo drops an index outside the pages, so neither end
  // needs a test here.
  connect(previous_, &QToolButton::clicked, this, [this] { turnTo(current_ - 1); });
  connect(next_, &QToolButton::clicked, this, [this] { turnTo(current_ + 1); });
  setFocusPolicy(Qt::StrongFocus);
  auto* back = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_PageUp), this);
  auto* forward = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_PageDown), this);
  connect(back, &QShortcut::activated, this, [this] { turnTo(current_ - 1); });
  connect(forward, &QShortcut::activated, this, [this] { turnTo(current_ + 1); });
  layoutChildren();
}

int NotebookWidget::bindingWidth() const { return (style_ & BKS_SPIRALBIND) ? 22 : 8; }

// All tabs get the width of the widest label, measured in bold so that it does not change with the
// page shown. A label of 60 pixels gives 84; one of 40 gives the minimum of 72.
int NotebookWidget::tabWidth() const {
  QFont bold = font();
  bold.setBold(true);  // the tab of the page shown
  QFontMetrics metrics(bold);
  int widest = 0;
  for (const Page& p : pages_)
    if (p.major && !p.tab.isEmpty())
      widest = std::max(widest, metrics.horizontalAdvance(QString(p.tab).remove(QLatin1Char('&'))));
  return std::max(72, widest + 24);
}

int NotebookWidget::tabHeight() const { return QFontMetrics(font()).height() + 14; }

int NotebookWidget::statusHeight() const {
  return std::max(QFontMetrics(font()).height() + 12, 26);
}

QRect NotebookWidget::pageRect(QSize page) const {
  return QRect(kMargin + bindingWidth(), kMargin, page.width(), page.height());
}

QRect NotebookWidget::pageRect() const {
  if (!pageFills_) return pageRect(pageSize_);
  // What the widget has beyond the notebook's edges, and never less than the dialogs need.
  QSize least = sizeHint();
  // A page of 400 by 300 in a widget 50 pixels wider than its size hint becomes 450 wide; a widget
  // smaller than the hint leaves it at 400.
  QSize grown(pageSize_.width() + std::max(0, width() - least.width()),
              pageSize_.height() + std::max(0, height() - least.height()));
  return pageRect(grown);
}

QSize NotebookWidget::sizeHint() const {
  // Uses the stored page size, since pageRect() can call sizeHint and the two would recurse
  // without end. A 400 by 300 page with the plain binding, 72 pixel tabs and a 26 pixel status
  // line needs 498 by 344.
  QRect page = pageRect(pageSize_);
  return QSize(page.right() + 1 + kBackPages * kBackStep + tabWidth() + kMargin,
               page.bottom() + 1 + statusHeight() + kBackPages * kBackStep + kMargin);
}

void NotebookWidget::setPageSize(QSize size) {
  if (size == pageSize_) return;
  pageSize_ = size;
  layoutChildren();
  updateGeometry();
  update();
}

void NotebookWidget::setPageFills(bool fills) {
  if (fills == pageFills_) return;
  pageFills_ = fills;
  layoutChildren();
  update();
}

void NotebookWidget::show(std::vector<Page> pages, int current, ULONG style) {
  pages_ = std::move(pages);
  current_ = current;
  style_ = style;
  showMnemonics();
  previous_->setEnabled(current_ > 0);
  next_->setEnabled(current_ >= 0 && current_ + 1 < static_cast<int>(pages_.size()));
  layoutChildren();
  updateGeometry();
  update();
}

void NotebookWidget::showMnemonics() {
  std::vector<std::pair<int, QKeySequence>> keys;
  for (int i = 0; i < static_cast<int>(pages_.size()); ++i) {
    QKeySequence key = QKeySequence::mnemonic(pages_[i].tab);
    if (pages_[i].major && !key.isEmpty()) keys.emplace_back(i, key);
  }
  // show calls this each time it runs; the shortcuts are kept when the same keys lead to the same
  // pages.
  if (keys == mnemonicKeys_) return;
  // The shortcut that turned the page may be the one asking: it goes once it is done.
  for (QShortcut* old : mnemonics_) {
    // The old shortcut lives on until the event loop deletes it, and while enabled it would clash
    // with a new one for the same key.
    old->setEnabled(false);
    old->deleteLater();
  }
  mnemonics_.clear();
  mnemonicKeys_ = keys;
  for (const auto& [page, key] : keys) {
    auto* shortcut = new QShortcut(key, this);
    int index = page;
    connect(shortcut, &QShortcut::activated, this, [this, index] { turnTo(index); });
    mnemonics_.push_back(shortcut);
  }
}

QRect NotebookWidget::tabRect(int page) const {
  if (page < 0 || page >= static_cast<int>(pages_.size()) || !pages_[page].major ||
      pages_[page].tab.isEmpty())
    return {};
  int slot = 0;
  // Pages without a tab of their own take no slot: with tabs on pages 0 and 2 but not 1, page 2
  // gets slot 1, 46 pixels down when tabs are 30 high.
  for (int i = 0; i < page; ++i)
    if (pages_[i].major && !pages_[i].tab.isEmpty()) ++slot;
  int x = pageRect().right() + 1 + kBackPages * kBackStep;
  return QRect(x, kMargin + 8 + slot * (tabHeight() + 2), tabWidth(), tabHeight());
}

QString NotebookWidget::statusText() const {
  if (current_ < 0 || current_ >= static_cast<int>(pages_.size())) return {};
  return pages_[current_].statusOn ? pages_[current_].status : QString();
}

void NotebookWidget::layoutChildren() {
  QRect page = pageRect();
  pageArea_->setGeometry(page);
  // With a status line of 26 the arrows are 20 square, 3 pixels from its top and 2 apart.
  int h = statusHeight() - 6;
  int y = page.bottom() + 1 + 3;
  next_->setGeometry(page.right() - h, y, h, h);
  previous_->setGeometry(page.right() - 2 * h - 2, y, h, h);
}

void NotebookWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutChildren();
}

void NotebookWidget::turnTo(int index) {
  // Also keeps a negative index from wrapping to a huge page number in the cast below.
  if (index < 0 || index >= static_cast<int>(pages_.size())) return;
  // The call captures copies instead of this, so it does not rely on the widget still being there
  // when it runs.
  HWND hwnd = hwnd_;
  ULONG page = static_cast<ULONG>(index);
  driver_.deliver(hwnd, [hwnd, page] { return pm::input::turnPage(hwnd, page); });
}

void NotebookWidget::mousePressEvent(QMouseEvent* event) {
  for (int i = 0; i < static_cast<int>(pages_.size()); ++i) {
    if (tabRect(i).contains(event->position().toPoint())) {
      turnTo(i);
      return;
    }
  }
  QWidget::mousePressEvent(event);
}

void NotebookWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPalette& pal = palette();
  QRect page = pageRect();
  QRect sheet(page.left(), page.top(), page.width(), page.height() + statusHeight());
  QColor edge = pal.color(QPalette::Dark);

  // The sheets behind the page, stepping down to the bottom right.
  for (int k = kBackPages; k >= 1; --k) {
    p.setPen(edge);
    p.setBrush(pal.color(QPalette::Base));
    p.drawRect(sheet.translated(k * kBackStep, k * kBackStep).adjusted(0, 0, -1, -1));
  }

  // The major tabs; the one of the page shown joins the page.
  int currentMajor = -1;
  // Finds the last tab at or before the current page: with tabs on pages 0 and 3 and page 2
  // current, tab 0 is the selected one.
  for (int i = 0; i <= current_ && i < static_cast<int>(pages_.size()); ++i)
    if (pages_[i].major && !pages_[i].tab.isEmpty()) currentMajor = i;
  for (int i = 0; i < static_cast<int>(pages_.size()); ++i) {
    QRect tab = tabRect(i);
    if (tab.isNull()) continue;
    bool selected = i == currentMajor;
    // Reaches 7 pixels left, over the edges of the back sheets to the page's right edge. The label
    // below is placed from tab, so it does not move when selected.
    QRect body = selected ? tab.adjusted(-kBackPages * kBackStep - 1, 0, 0, 0) : tab;
    p.setPen(edge);
    p.setBrush(selected ? pal.color(QPalette::Base) : pal.color(QPalette::Button));
    p.drawRect(body.adjusted(0, 0, -1, -1));
    p.setPen(pal.color(QPalette::ButtonText));
    QFont f = font();
    f.setBold(selected);
    p.setFont(f);
    p.drawText(tab.adjusted(8, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic,
               pages_[i].tab);
  }
  p.setFont(font());

  // The page with its status line.
  p.setPen(edge);
  p.setBrush(pal.color(QPalette::Window));
  p.drawRect(sheet.adjusted(0, 0, -1, -1));
  int statusTop = page.bottom() + 1;
  p.setPen(pal.color(QPalette::Mid));
  p.drawLine(sheet.left() + 4, statusTop, sheet.right() - 4, statusTop);
  // Leaves out two status heights on the right, where the arrows stand.
  QRect status(sheet.left() + 8, statusTop, sheet.width() - 16 - 2 * statusHeight(),
               statusHeight());
  Qt::Alignment align = Qt::AlignLeft;
  if (style_ & BKS_STATUSTEXTCENTER) align = Qt::AlignHCenter;
  else if (style_ & BKS_STATUSTEXTRIGHT) align = Qt::AlignRight;
  p.setPen(pal.color(QPalette::WindowText));
  p.drawText(status, align | Qt::AlignVCenter, statusText());

  // The binding along the left edge.
  int spine = page.left() - bindingWidth();
  if (style_ & BKS_SPIRALBIND) {
    p.setRenderHint(QPainter::Antialiasing);
    for (int y = sheet.top() + 8; y + 6 < sheet.bottom() - 4; y += 14) {
      p.setPen(Qt::NoPen);
      p.setBrush(pal.color(QPalette::Shadow));
      p.drawEllipse(QRectF(page.left() + 3, y, 5, 5));  // the hole in the page
      QPen wire(QColor(0x60, 0x60, 0x68), 2.2);
      p.setPen(wire);
      p.setBrush(Qt::NoBrush);
      // Angles are in sixteenths of a degree, counter-clockwise from three o'clock: the wire goes
      // from 30 degrees over the top and left to 270, leaving the lower right open.
      p.drawArc(QRectF(spine + 2, y - 3, bindingWidth() + 6, 11), 30 * 16, 240 * 16);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
  } else {
    p.setPen(edge);
    p.setBrush(pal.color(QPalette::Dark));
    p.drawRect(QRect(spine, sheet.top(), bindingWidth() - 2, sheet.height() - 1));
  }
}

namespace {

// The page size that the pages' templates ask for: the largest of them.
QSize templatePageSize(const Geometry& geometry, const pm::NotebookState& s) {
  // Starts invalid and stays so when no page has a usable dialog, which showState tests with
  // isEmpty. Width and height grow separately: 200 by 300 and 300 by 200 give 300 by 300.
  QSize size;
  for (const pm::NotebookPage& page : s.pages) {
    if (!page.dialog) continue;
    const void* data = nullptr;
    if (DosGetResource(page.dialog->hmod, RT_DIALOG, page.dialog->idDlg, &data) != NO_ERROR ||
        data == nullptr)
      continue;
    const auto& t = *static_cast<const DialogTemplate*>(data);
    size = size.expandedTo(geometry.dialogSize(t.cx, t.cy));
  }
  return size;
}

class NotebookMirror : public Mirror {
public:
  NotebookMirror(QtDriver& driver, const pm::Window& w, QWidget* parent)
      : Mirror(driver, w.hwnd), book_(new NotebookWidget(driver, w.hwnd, parent)) {
    setWidget(book_);
    // The client of a top-level frame is as large as the person makes the window.
    const pm::Window* frame = pm::Core::get().window(w.parent);
    book_->setPageFills(w.id == FID_CLIENT && frame != nullptr &&
                        frame->kind == pm::WindowKind::Frame && frame->parent == HWND_DESKTOP);
  }

  QWidget* childArea() const override { return book_->pageArea(); }

  // A page's dialog stays at the top left of the page area, however large that grows: the
  // dialog's controls keep their distance from the bottom of a page of the dialogs' size.
  QRect childRect(const pm::Window& child) const override {
    const Geometry& g = driver().geometry();
    int h = g.height(child.cy);
    // The child's own x and y are not used. On a page size 300 high, a dialog of 280 starts at y
    // 20.
    return QRect(0, book_->pageSize().height() - h, g.width(child.cx), h);
  }

protected:
  // Binding and status alignment come from the style, which showState passes on with the pages.
  void showStyle(const pm::Window& w) override { showState(w, -1); }
  void showState(const pm::Window& w, LONG) override {
    auto* s = w.stateAs<pm::NotebookState>();
    if (s == nullptr) return;
    std::vector<NotebookWidget::Page> pages;
    for (const pm::NotebookPage& page : s->pages)
      pages.push_back({withMnemonic(page.tab), fromCore(page.status),
                       (page.style & BKA_MAJOR) != 0, (page.style & BKA_STATUSTEXTON) != 0});
    QSize size = templatePageSize(driver().geometry(), *s);
    // Without a dialog to measure, the page takes three quarters of the window each way, leaving
    // the rest for binding, tabs and status line.
    if (size.isEmpty()) size = QSize(driver().geometry().width(w.cx) * 3 / 4,
                                     driver().geometry().height(w.cy) * 3 / 4);
    book_->setPageSize(size);
    book_->show(std::move(pages), s->indexOf(s->current), w.style);
    // After show, because the tabs and binding it sets decide the size hint.
    fit(w);
  }
  QRect adjust(const pm::Window&, QRect r) const override {
    // A later place applies the same minimum, so it does not shrink the notebook below what fit
    // gave it.
    r.setSize(r.size().expandedTo(book_->sizeHint()));
    return r;
  }

private:
  // The notebook needs room for its binding and tabs: it grows, and its window with it.
  void fit(const pm::Window& w) {
    QSize need = book_->sizeHint();
    if (book_->width() < need.width() || book_->height() < need.height())
      book_->resize(book_->size().expandedTo(need));
    QWidget* top = book_->window();
    if (top == book_ || w.parent == HWND_DESKTOP) return;
    QRect within = book_->geometry();
    QSize room(within.right() + 1, within.bottom() + 1);
    if (top->width() < room.width() || top->height() < room.height()) {
      QSize grown = top->size().expandedTo(room);
      // Equal minimum and maximum mean a fixed size, which resize alone could not exceed.
      if (top->minimumSize() == top->maximumSize()) top->setFixedSize(grown);
      else top->resize(grown);
    }
    for (HWND child : w.children)
      if (Mirror* m = driver().mirror(child))
        if (pm::Window* c = pm::Core::get().window(child)) m->place(*c);
  }

  // Mirror holds the same widget in a QPointer; its update and place test that before they reach
  // an override that uses book_.
  NotebookWidget* book_;
};

}  // namespace

std::unique_ptr<Mirror> makeNotebookMirror(QtDriver& driver, const pm::Window& w, QWidget* parent) {
  return std::make_unique<NotebookMirror>(driver, w, parent);
}

}  // namespace qtdriver
