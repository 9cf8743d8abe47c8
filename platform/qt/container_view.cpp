#include "platform/qt/container_view.h"

#include "platform/pm/container.h"
#include "platform/pm/core.h"
#include "platform/pm/pmwin.h"
#include "platform/qt/detail_columns.h"
#include "platform/qt/icons.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/qt_text.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QListWidget>
#include <QMimeData>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <unordered_set>

namespace qtdriver {
namespace {

using pm::input::Result;

constexpr int kRecordRole = Qt::UserRole + 1;

PRECORDCORE recordOf(const QVariant& v) {
  return reinterpret_cast<PRECORDCORE>(v.value<quintptr>());
}

QVariant recordData(PRECORDCORE record) {
  return QVariant::fromValue(reinterpret_cast<quintptr>(record));
}

PRECORDCORE recordOf(const QTreeWidgetItem* item) { return recordOf(item->data(0, kRecordRole)); }
PRECORDCORE recordOf(const QListWidgetItem* item) { return recordOf(item->data(kRecordRole)); }

// The operation a person asks for with the keys held while dragging.
USHORT dragOperation(Qt::KeyboardModifiers keys) {
  bool ctrl = keys & Qt::ControlModifier;
  bool shift = keys & Qt::ShiftModifier;
  if (ctrl && shift) return DO_LINK;
  if (ctrl) return DO_COPY;
  if (shift) return DO_MOVE;
  return DO_DEFAULT;
}

// The records of the level and below that the core has selected, depth first.
void selectedBelow(const pm::ContainerState& s, PRECORDCORE parent, QList<PRECORDCORE>& out) {
  for (PRECORDCORE r : s.records(parent)) {
    if (r->flRecordAttr & CRA_SELECTED) out.push_back(r);
    selectedBelow(s, r, out);
  }
}

// The places in a sequence to keep when it is put in order by moving the fewest: the
// longest increasing run (patience sorting), as flags by position.
std::vector<bool> longestIncreasing(const std::vector<int>& sequence) {
  std::vector<int> tails;  // positions in sequence: the smallest tail of each run length
  std::vector<int> before(sequence.size(), -1);
  for (int i = 0; i < static_cast<int>(sequence.size()); ++i) {
    auto at = std::lower_bound(tails.begin(), tails.end(), sequence[i],
                               [&sequence](int tail, int value) { return sequence[tail] < value; });
    if (at != tails.begin()) before[i] = *(at - 1);
    if (at == tails.end()) tails.push_back(i);
    else *at = i;
  }
  std::vector<bool> keep(sequence.size(), false);
  for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = before[i]) keep[i] = true;
  return keep;
}

// What both views of records do: open, pop-up menus, drag and drop.
template <class Base>
class RecordView : public Base {
public:
  RecordView(QtDriver& driver, HWND hwnd, QWidget* parent)
      : Base(parent), driver_(driver), hwnd_(hwnd) {
    this->setContextMenuPolicy(Qt::CustomContextMenu);
    this->setSelectionMode(QAbstractItemView::ExtendedSelection);
    enableDragging();
    QObject::connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
      PRECORDCORE record = recordOf(this->indexAt(at).siblingAtColumn(0).data(kRecordRole));
      HWND hwnd = hwnd_;
      driver_.deliver(hwnd, [hwnd, record] { return pm::input::contextMenu(hwnd, record); });
    });
  }

  // Records are dragged and dropped whatever the view's mode (a list view's static icon
  // mode turns both off).
  void enableDragging() {
    this->setDragEnabled(true);
    this->setAcceptDrops(true);
    this->viewport()->setAcceptDrops(true);
    this->setDropIndicatorShown(false);
    this->setDragDropMode(QAbstractItemView::DragDrop);
  }

protected:
  // A click selects in the core. A plain press on a selected record waits for the release,
  // since it may start a drag of all the selected records.
  void mousePressEvent(QMouseEvent* event) override {
    pending_ = false;
    Base::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    PRECORDCORE record = recordAt(event->position().toPoint());
    bool add = (event->modifiers() & Qt::ControlModifier) != 0;
    if (!add && record != nullptr && (record->flRecordAttr & CRA_SELECTED)) {
      pending_ = true;
      return;
    }
    select(record, add);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    Base::mouseReleaseEvent(event);
    if (!pending_ || event->button() != Qt::LeftButton) return;
    pending_ = false;
    select(recordAt(event->position().toPoint()), false);
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) open(this->indexAt(event->position().toPoint()));
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      open(this->currentIndex());
      return;
    }
    Base::keyPressEvent(event);
  }
  // The records the core has selected are dragged. Once the drop is delivered this view may
  // be on its way out: nothing here touches it after finish().
  void startDrag(Qt::DropActions) override {
    pending_ = false;
    QList<PRECORDCORE> records = RecordDrag::selectedRecords(hwnd_);
    if (records.isEmpty()) return;
    RecordDrag drag(hwnd_, records, dragOperation(QApplication::keyboardModifiers()));
    if (drag.info() == nullptr) return;
    auto* qdrag = new QDrag(this);
    qdrag->setMimeData(drag.mimeData());
    qdrag->exec(Qt::MoveAction | Qt::CopyAction | Qt::LinkAction, Qt::MoveAction);
    drag.finish(driver_);
  }
  void dragEnterEvent(QDragEnterEvent* event) override {
    if (event->mimeData()->hasFormat(RecordDrag::kFormat) && RecordDrag::current() != nullptr)
      event->acceptProposedAction();
    else
      event->ignore();
  }
  void dragMoveEvent(QDragMoveEvent* event) override {
    if (answer(event->position().toPoint()) == DOR_DROP) event->acceptProposedAction();
    else event->ignore();
  }
  // The drop goes to the core once Qt's drag has ended (RecordDrag::finish): what it does
  // may close the windows that take part in the drag.
  void dropEvent(QDropEvent* event) override {
    QPoint at = event->position().toPoint();
    if (answer(at) != DOR_DROP) {
      event->ignore();
      return;
    }
    RecordDrag::current()->dropOn(hwnd_, recordAt(at));
    event->acceptProposedAction();
  }

private:
  void select(PRECORDCORE record, bool add) {
    if (driver_.applying()) return;
    HWND hwnd = hwnd_;
    driver_.deliver(hwnd, [=] { return pm::input::selectRecord(hwnd, record, add); });
  }
  void open(const QModelIndex& at) {
    PRECORDCORE record = recordOf(at.siblingAtColumn(0).data(kRecordRole));
    if (driver_.applying() || record == nullptr) return;
    HWND hwnd = hwnd_;
    driver_.deliver(hwnd, [hwnd, record] { return pm::input::openRecord(hwnd, record); });
  }
  // The record under the point, while the core has it (an item may outlive its record for
  // as long as the container's updates are off).
  PRECORDCORE recordAt(const QPoint& at) const {
    PRECORDCORE record = recordOf(this->indexAt(at).siblingAtColumn(0).data(kRecordRole));
    const pm::Window* w = pm::Core::get().window(hwnd_);
    auto* s = w != nullptr ? w->stateAs<pm::ContainerState>() : nullptr;
    return s != nullptr && s->contains(record) ? record : nullptr;
  }
  // The target's DOR_ answer for the drag over the record at the point (or the container).
  USHORT answer(const QPoint& at) {
    RecordDrag* drag = RecordDrag::current();
    if (drag == nullptr || drag->info() == nullptr || !drag->intact()) return DOR_NEVERDROP;
    drag->info()->usOperation = dragOperation(QApplication::keyboardModifiers());
    PRECORDCORE record = recordAt(at);
    MRESULT reply = nullptr;
    HWND hwnd = hwnd_;
    PDRAGINFO info = drag->info();
    Result r = driver_.deliver(
        hwnd, [&] { return pm::input::dragOver(hwnd, info, record, &reply); });
    if (r != Result::Done) return DOR_NEVERDROP;
    return SHORT1FROMMR(reply);
  }

  QtDriver& driver_;
  HWND hwnd_;
  bool pending_ = false;
};

// Each item of the icon view is one cell of the view's grid, its title wrapped inside: the
// view takes that size for all items at once instead of measuring every title.
class GridCellDelegate : public QStyledItemDelegate {
public:
  explicit GridCellDelegate(QListView* view) : QStyledItemDelegate(view), view_(view) {}
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return view_->gridSize() - QSize(2 * view_->spacing(), 2 * view_->spacing());
  }

  // A title too long for its cell shows whole in a tool tip; one that fits shows none. Only
  // the title under the pointer is measured.
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    if (event == nullptr || event->type() != QEvent::ToolTip || !index.isValid())
      return QStyledItemDelegate::helpEvent(event, view, option, index);
    QString title = index.data(Qt::DisplayRole).toString();
    if (titleFits(option, title)) {
      QToolTip::hideText();
      return true;
    }
    QToolTip::showText(event->globalPos(), title, view, option.rect);
    return true;
  }

protected:
  // The title right below the icon, as in a cell that fits it.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment = Qt::AlignHCenter | Qt::AlignTop;
  }

private:
  // Whether the title, wrapped at words, fits the cell below the icon.
  bool titleFits(const QStyleOptionViewItem& option, const QString& title) const {
    QRect text = option.rect.adjusted(2, view_->iconSize().height() + 2, -2, -2);
    QRect needed = option.fontMetrics.boundingRect(text, Qt::AlignHCenter | Qt::TextWordWrap,
                                                   title);
    return needed.width() <= text.width() && needed.height() <= text.height();
  }

  QListView* view_;
};

using RecordTree = RecordView<QTreeWidget>;
using RecordIcons = RecordView<QListWidget>;

// The items of one level of a view, as the reordering sees them.
struct ListLevel {
  QListWidget* list;
  int count() const { return list->count(); }
  PRECORDCORE recordAt(int row) const { return recordOf(list->item(row)); }
  QListWidgetItem* take(int row) const { return list->takeItem(row); }
  void insert(int row, QListWidgetItem* item) const { list->insertItem(row, item); }
};

struct TreeLevel {
  QTreeWidgetItem* parent;
  int count() const { return parent->childCount(); }
  PRECORDCORE recordAt(int row) const { return recordOf(parent->child(row)); }
  QTreeWidgetItem* take(int row) const { return parent->takeChild(row); }
  void insert(int row, QTreeWidgetItem* item) const { parent->insertChild(row, item); }
};

class ContainerMirror : public Mirror {
public:
  ContainerMirror(QtDriver& driver, const pm::Window& w, QWidget* parent)
      : Mirror(driver, w.hwnd),
        view_(new ContainerView(driver, w.hwnd, parent)),
        tree_(new RecordTree(driver, w.hwnd, view_)),
        icons_(new RecordIcons(driver, w.hwnd, view_)) {
    view_->addWidget(icons_);
    view_->addWidget(tree_);
    icons_->setViewMode(QListView::IconMode);
    icons_->setResizeMode(QListView::Adjust);
    icons_->setMovement(QListView::Static);
    icons_->setWordWrap(true);
    icons_->setGridSize(QSize(96, 72));
    icons_->setIconSize(QSize(32, 32));
    // Every record takes one grid cell, every row of the tree one line: the views then lay
    // out thousands of items without measuring each one again after each change.
    icons_->setItemDelegate(new GridCellDelegate(icons_));
    icons_->setUniformItemSizes(true);
    icons_->enableDragging();
    tree_->setUniformRowHeights(true);
    tree_->setExpandsOnDoubleClick(false);
    QObject::connect(tree_, &QTreeWidget::itemExpanded, tree_,
                     [this](QTreeWidgetItem* item) { expandInCore(item, true); });
    QObject::connect(tree_, &QTreeWidget::itemCollapsed, tree_,
                     [this](QTreeWidgetItem* item) { expandInCore(item, false); });
    setWidget(view_);
    driver.watch(tree_, w.hwnd);
    driver.watch(icons_, w.hwnd);
  }

  QWidget* focusWidget() const override { return view_->currentView(); }
  // The container's child is its title editor, over the title of the record it edits.
  QWidget* childArea() const override {
    QAbstractItemView* current = view_->currentView();
    return current != nullptr ? current->viewport() : view_;
  }
  QRect childRect(const pm::Window& child) const override {
    const pm::Window* w = pm::Core::get().window(hwnd());
    auto* s = w != nullptr ? w->stateAs<pm::ContainerState>() : nullptr;
    if (child.id != CID_CNREDIT || s == nullptr || s->editing == nullptr)
      return Mirror::childRect(child);
    return editorRect(s->editing);
  }

  // After an input: a click may have changed Qt's selection, a click on a branch Qt's
  // expansion; both go back to the core's.
  void showAgain(const pm::Window& w) override {
    update(w, pm::kChangedText | pm::kChangedStyle, -1);
    auto* s = w.stateAs<pm::ContainerState>();
    if (s == nullptr || !w.updatesEnabled || widget() == nullptr) return;
    Applying applying(driver());
    if (shape_ == Shape::None || outOfStep_) {
      sync(w, *s);
      return;
    }
    if (shape_ == Shape::Icons) {
      for (QListWidgetItem* item : icons_->selectedItems())
        if (!selected_.count(recordOf(item))) item->setSelected(false);
    } else {
      for (QTreeWidgetItem* item : tree_->selectedItems())
        if (!selected_.count(recordOf(item))) item->setSelected(false);
    }
    for (PRECORDCORE r : selected_) setItemSelected(r, true);
    if (toggled_ != nullptr && s->contains(toggled_))
      if (auto it = treeItems_.find(toggled_); it != treeItems_.end()) showExpansion(toggled_, it->second);
    toggled_ = nullptr;
  }

protected:
  void showState(const pm::Window& w, LONG) override {
    if (auto* s = w.stateAs<pm::ContainerState>()) sync(w, *s);
  }

  void showRecords(const pm::Window& w, const pm::RecordChange& change) override {
    auto* s = w.stateAs<pm::ContainerState>();
    if (s == nullptr) return;
    if (shape_ == Shape::None) {
      sync(w, *s);
      return;
    }
    switch (change.kind) {
      case pm::RecordChange::Inserted:
        for (const pm::RecordPlace& place : change.records) insertRecord(w, place);
        break;
      case pm::RecordChange::Removed:
        for (const pm::RecordPlace& place : change.records) removeRecord(place);
        break;
      case pm::RecordChange::Changed:
        for (const pm::RecordPlace& place : change.records) showRecord(w, place.record, change.parts);
        break;
      case pm::RecordChange::Cleared:
        clearItems();
        break;
    }
    // A place that did not fit what is shown: all of it is compared with the core.
    if (outOfStep_) sync(w, *s);
  }

private:
  enum class Shape { None, Icons, Tree, Details };
  static constexpr ULONG kAllParts = pm::RecordChange::kText | pm::RecordChange::kIcon |
                                     pm::RecordChange::kEmphasis | pm::RecordChange::kExpansion;

  static Shape shapeFor(ULONG attr) {
    if (attr & CV_DETAIL) return (attr & CV_TREE) ? Shape::Tree : Shape::Details;
    return (attr & CV_TREE) ? Shape::Tree : Shape::Icons;
  }
  static QListView::ViewMode iconMode(ULONG attr) {
    return (attr & (CV_NAME | CV_TEXT)) && !(attr & CV_ICON) ? QListView::ListMode
                                                             : QListView::IconMode;
  }
  // The icon and details views show the roots only.
  bool shows(const pm::RecordPlace& place) const {
    return shape_ == Shape::Tree || place.parent == nullptr;
  }
  int titleColumn() const {
    if (shape_ != Shape::Details) return 0;
    if (columns_.empty()) return 1;
    return std::max(titleColumnOf(columns_), 0);
  }
  bool showsColumns() const { return shape_ == Shape::Details && !columns_.empty(); }

  // Over the title of the record: below the icon in the icon view, in the title's column or
  // beside the icon in the others.
  QRect editorRect(PRECORDCORE record) const {
    int height = QFontMetrics(view_->font()).height() + 8;
    if (shape_ == Shape::Icons) {
      auto it = iconItems_.find(record);
      if (it == iconItems_.end()) return {};
      QRect r = icons_->visualItemRect(it->second);
      return QRect(r.left(), r.top() + icons_->iconSize().height() + 2, r.width(), height);
    }
    auto it = treeItems_.find(record);
    if (it == treeItems_.end()) return {};
    QRect r = tree_->visualRect(tree_->indexFromItem(it->second, titleColumn()));
    if (!showsColumns()) r.setLeft(r.left() + tree_->iconSize().width() + 4);
    return QRect(r.left(), r.top(), r.width(), std::max(r.height(), height));
  }

  void expandInCore(QTreeWidgetItem* item, bool open) {
    PRECORDCORE record = recordOf(item);
    if (driver().applying() || record == nullptr) return;
    toggled_ = record;
    HWND hwnd = this->hwnd();
    // The last thing done here: the input may close the window and this mirror with it.
    driver().deliver(hwnd,
                     [hwnd, record, open] { return pm::input::expandRecord(hwnd, record, open); });
  }

  // --- the view as a whole

  void configure(Shape shape, const pm::ContainerState& s) {
    clearItems();
    shape_ = shape;
    columns_.clear();
    QStyle* style = view_->style();
    if (shape == Shape::Icons) {
      icons_->setViewMode(iconMode(s.info.flWindowAttr));
      icons_->setMovement(QListView::Static);
      icons_->enableDragging();
      fallback_ = style->standardIcon(QStyle::SP_FileIcon);
      view_->setCurrentWidget(icons_);
      return;
    }
    bool details = shape == Shape::Details;
    if (details) columns_ = visibleFields(s.fields);
    if (!columns_.empty()) {
      showHeadings(*tree_, columns_, driver().geometry());
    } else {
      // Without columns of its own a details view shows each record's icon and title.
      tree_->setColumnCount(details ? 2 : 1);
      tree_->setHeaderLabels(details ? QStringList{QStringLiteral("Icon"), QStringLiteral("Title")}
                                     : QStringList{QStringLiteral("Title")});
    }
    tree_->setHeaderHidden(!details);
    tree_->setRootIsDecorated(!details);
    fallback_ = style->standardIcon(details ? QStyle::SP_FileIcon : QStyle::SP_DirIcon);
    view_->setCurrentWidget(tree_);
  }

  void clearItems() {
    tree_->clear();
    icons_->clear();
    treeItems_.clear();
    iconItems_.clear();
    selected_.clear();
  }

  // Compares everything shown with the core: items of records that went go, every level
  // gets the core's order by moving the fewest items, and every record shows what it has.
  void sync(const pm::Window& w, const pm::ContainerState& s) {
    ULONG attr = s.info.flWindowAttr;
    Shape shape = shapeFor(attr);
    if (shape != shape_) configure(shape, s);
    else if (shape == Shape::Icons && icons_->viewMode() != iconMode(attr)) configure(shape, s);
    else if (shape == Shape::Details && visibleFields(s.fields) != columns_) configure(shape, s);
    outOfStep_ = false;
    dropStale(s);
    if (shape_ == Shape::Icons) {
      syncLevel(w, s, nullptr, ListLevel{icons_}, iconItems_);
      for (const auto& [record, item] : iconItems_) showRecord(w, record, item, kAllParts);
    } else {
      syncTree(w, s, nullptr, tree_->invisibleRootItem());
      for (const auto& [record, item] : treeItems_) showRecord(w, record, item, kAllParts);
    }
  }

  // Takes away the items of records that the core no longer shows where they are shown.
  void dropStale(const pm::ContainerState& s) {
    std::vector<PRECORDCORE> stale;
    auto wanted = [&s, this](PRECORDCORE record, PRECORDCORE shownParent) {
      const pm::RecordNode* node = s.find(record);
      if (node == nullptr || !node->inserted) return false;
      return shape_ == Shape::Tree ? node->parent == shownParent : node->parent == nullptr;
    };
    if (shape_ == Shape::Icons) {
      for (const auto& [record, item] : iconItems_)
        if (!wanted(record, nullptr)) stale.push_back(record);
      if (stale.size() * 2 > iconItems_.size()) return clearItems();
      for (PRECORDCORE record : stale) {
        QListWidgetItem* item = iconItems_[record];
        forget(record);
        delete icons_->takeItem(icons_->row(item));
      }
      return;
    }
    for (const auto& [record, item] : treeItems_)
      if (!wanted(record, item->parent() != nullptr ? recordOf(item->parent()) : nullptr))
        stale.push_back(record);
    if (stale.size() * 2 > treeItems_.size()) return clearItems();
    for (PRECORDCORE record : stale) {
      auto it = treeItems_.find(record);
      if (it == treeItems_.end()) continue;  // went with its parent
      QTreeWidgetItem* item = it->second;
      QTreeWidgetItem* parent = item->parent() != nullptr ? item->parent() : tree_->invisibleRootItem();
      forgetTree(item);
      delete parent->takeChild(parent->indexOfChild(item));
    }
  }

  void syncTree(const pm::Window& w, const pm::ContainerState& s, PRECORDCORE parent,
                QTreeWidgetItem* parentItem) {
    std::vector<PRECORDCORE> records = syncLevel(w, s, parent, TreeLevel{parentItem}, treeItems_);
    if (shape_ != Shape::Tree) return;
    for (PRECORDCORE r : records) syncTree(w, s, r, treeItems_[r]);
  }

  // Puts one level in the core's order. The items that stay are the longest run already in
  // order; the others are taken out and put back at their places, with new items for new
  // records. Returns the level's records.
  template <class Level, class Item>
  std::vector<PRECORDCORE> syncLevel(const pm::Window& w, const pm::ContainerState& s,
                                     PRECORDCORE parent, const Level& level,
                                     std::unordered_map<PRECORDCORE, Item*>& items) {
    std::vector<PRECORDCORE> records = s.records(parent);
    std::unordered_map<PRECORDCORE, int> rowOf;
    for (int row = 0; row < level.count(); ++row) rowOf[level.recordAt(row)] = row;
    std::vector<int> rows;  // the rows of the records shown already, in the core's order
    for (PRECORDCORE r : records)
      if (auto it = rowOf.find(r); it != rowOf.end()) rows.push_back(it->second);
    if (rows.size() == records.size() && std::is_sorted(rows.begin(), rows.end()))
      return records;
    std::vector<bool> keep = longestIncreasing(rows);
    std::vector<int> moving;
    for (size_t i = 0; i < rows.size(); ++i)
      if (!keep[i]) moving.push_back(rows[i]);
    std::sort(moving.begin(), moving.end(), std::greater<int>());
    std::unordered_set<PRECORDCORE> taken;
    for (int row : moving) {
      taken.insert(level.recordAt(row));
      level.take(row);
    }
    for (int i = 0; i < static_cast<int>(records.size()); ++i) {
      PRECORDCORE r = records[i];
      if (rowOf.count(r) && !taken.count(r)) continue;  // in its place already
      Item* item = taken.count(r) ? items[r] : makeItem(w, r, items);
      level.insert(i, item);
    }
    return records;
  }

  // --- one record

  QListWidgetItem* makeItem(const pm::Window& w, PRECORDCORE r,
                            std::unordered_map<PRECORDCORE, QListWidgetItem*>& items) {
    auto* item = new QListWidgetItem(driver().icons().icon(r->hptrIcon, fallback_),
                                     fromCore(pm::recordTitle(w, r)));
    item->setData(kRecordRole, recordData(r));
    items[r] = item;
    return item;
  }
  QTreeWidgetItem* makeItem(const pm::Window& w, PRECORDCORE r,
                            std::unordered_map<PRECORDCORE, QTreeWidgetItem*>& items) {
    auto* item = new QTreeWidgetItem;
    item->setData(0, kRecordRole, recordData(r));
    if (showsColumns()) {
      showCells(*item, r, columns_, driver().icons(), fallback_);
    } else {
      item->setIcon(0, driver().icons().icon(r->hptrIcon, fallback_));
      item->setText(titleColumn(), fromCore(pm::recordTitle(w, r)));
    }
    items[r] = item;
    return item;
  }

  void insertRecord(const pm::Window& w, const pm::RecordPlace& place) {
    if (!shows(place)) return;
    int index = static_cast<int>(place.index);
    if (shape_ == Shape::Icons) {
      if (index > icons_->count() || iconItems_.count(place.record)) {
        outOfStep_ = true;
        return;
      }
      icons_->insertItem(index, makeItem(w, place.record, iconItems_));
      showRecord(w, place.record, iconItems_[place.record], pm::RecordChange::kEmphasis);
      return;
    }
    QTreeWidgetItem* parent = tree_->invisibleRootItem();
    if (place.parent != nullptr) {
      auto it = treeItems_.find(place.parent);
      parent = it != treeItems_.end() ? it->second : nullptr;
    }
    if (parent == nullptr || index > parent->childCount() || treeItems_.count(place.record)) {
      outOfStep_ = true;
      return;
    }
    parent->insertChild(index, makeItem(w, place.record, treeItems_));
    showRecord(w, place.record, treeItems_[place.record],
               pm::RecordChange::kEmphasis | pm::RecordChange::kExpansion);
  }

  void removeRecord(const pm::RecordPlace& place) {
    int index = static_cast<int>(place.index);
    if (shape_ == Shape::Icons) {
      auto it = iconItems_.find(place.record);
      if (it == iconItems_.end()) return;
      QListWidgetItem* item = it->second;
      int row = icons_->item(index) == item ? index : icons_->row(item);
      forget(place.record);
      delete icons_->takeItem(row);
      return;
    }
    auto it = treeItems_.find(place.record);
    if (it == treeItems_.end()) return;
    QTreeWidgetItem* item = it->second;
    QTreeWidgetItem* parent = item->parent() != nullptr ? item->parent() : tree_->invisibleRootItem();
    int row = parent->child(index) == item ? index : parent->indexOfChild(item);
    forgetTree(item);
    delete parent->takeChild(row);
  }

  void forget(PRECORDCORE record) {
    iconItems_.erase(record);
    treeItems_.erase(record);
    selected_.erase(record);
  }
  void forgetTree(QTreeWidgetItem* item) {
    for (int i = 0; i < item->childCount(); ++i) forgetTree(item->child(i));
    forget(recordOf(item));
  }

  void showRecord(const pm::Window& w, PRECORDCORE record, ULONG parts) {
    if (shape_ == Shape::Icons) {
      if (auto it = iconItems_.find(record); it != iconItems_.end())
        showRecord(w, record, it->second, parts);
    } else if (auto it = treeItems_.find(record); it != treeItems_.end()) {
      showRecord(w, record, it->second, parts);
    }
  }
  void showRecord(const pm::Window& w, PRECORDCORE r, QListWidgetItem* item, ULONG parts) {
    if (parts & pm::RecordChange::kText) {
      QString title = fromCore(pm::recordTitle(w, r));
      if (item->text() != title) item->setText(title);
    }
    if (parts & pm::RecordChange::kIcon) {
      QIcon icon = driver().icons().icon(r->hptrIcon, fallback_);
      if (item->icon().cacheKey() != icon.cacheKey()) item->setIcon(icon);
    }
    if (parts & pm::RecordChange::kEmphasis) showSelection(r, item);
  }
  void showRecord(const pm::Window& w, PRECORDCORE r, QTreeWidgetItem* item, ULONG parts) {
    if (showsColumns() && (parts & (pm::RecordChange::kText | pm::RecordChange::kIcon))) {
      showCells(*item, r, columns_, driver().icons(), fallback_);
      parts &= ~(pm::RecordChange::kText | pm::RecordChange::kIcon);
    }
    if (parts & pm::RecordChange::kText) {
      QString title = fromCore(pm::recordTitle(w, r));
      if (item->text(titleColumn()) != title) item->setText(titleColumn(), title);
    }
    if (parts & pm::RecordChange::kIcon) {
      QIcon icon = driver().icons().icon(r->hptrIcon, fallback_);
      if (item->icon(0).cacheKey() != icon.cacheKey()) item->setIcon(0, icon);
    }
    if (parts & pm::RecordChange::kEmphasis) showSelection(r, item);
    if ((parts & pm::RecordChange::kExpansion) && shape_ == Shape::Tree) showExpansion(r, item);
  }

  // The selection shown is the core's (a person's clicks reach it through the input API).
  template <class Item>
  void showSelection(PRECORDCORE r, Item* item) {
    bool selected = (r->flRecordAttr & CRA_SELECTED) != 0;
    if (selected) selected_.insert(r);
    else selected_.erase(r);
    if (item->isSelected() != selected) item->setSelected(selected);
  }
  void setItemSelected(PRECORDCORE r, bool selected) {
    if (shape_ == Shape::Icons) {
      if (auto it = iconItems_.find(r); it != iconItems_.end() && it->second->isSelected() != selected)
        it->second->setSelected(selected);
    } else if (auto it = treeItems_.find(r); it != treeItems_.end() && it->second->isSelected() != selected) {
      it->second->setSelected(selected);
    }
  }
  void showExpansion(PRECORDCORE r, QTreeWidgetItem* item) {
    bool expanded = (r->flRecordAttr & CRA_EXPANDED) != 0;
    if (item->isExpanded() != expanded) item->setExpanded(expanded);
  }

  ContainerView* view_;
  RecordTree* tree_;
  RecordIcons* icons_;
  Shape shape_ = Shape::None;
  std::vector<PFIELDINFO> columns_;  // the details view's columns, as configured
  QIcon fallback_;
  // The item of each record shown, in the view of the shape.
  std::unordered_map<PRECORDCORE, QTreeWidgetItem*> treeItems_;
  std::unordered_map<PRECORDCORE, QListWidgetItem*> iconItems_;
  std::unordered_set<PRECORDCORE> selected_;  // the shown records the core has selected
  PRECORDCORE toggled_ = nullptr;              // the record a person last expanded or collapsed
  bool outOfStep_ = false;
};

void collect(QTreeWidgetItem* item, QList<PRECORDCORE>& out) {
  out.push_back(recordOf(item));
  for (int i = 0; i < item->childCount(); ++i) collect(item->child(i), out);
}

RecordDrag*& running() {
  static RecordDrag* drag = nullptr;
  return drag;
}

}  // namespace

RecordDrag::RecordDrag(HWND container, const QList<PRECORDCORE>& records, USHORT operation)
    : previous_(running()), source_(container), records_(records.begin(), records.end()) {
  running() = this;
  info_ = DrgAllocDraginfo(static_cast<ULONG>(records.size()));
  if (info_ == nullptr) return;
  info_->usOperation = operation;
  info_->hwndSource = container;
  for (ULONG i = 0; i < static_cast<ULONG>(records.size()); ++i) {
    PRECORDCORE record = records[static_cast<int>(i)];
    DRAGITEM item{};
    item.hwndItem = container;
    item.ulItemID = reinterpret_cast<std::uintptr_t>(record);
    item.hstrRMF = DrgAddStrHandle("<DRM_OBJECT,DRF_OBJECT>");
    item.hstrSourceName = DrgAddStrHandle(record->pszIcon != nullptr ? record->pszIcon : "");
    item.fsSupportedOps = DO_MOVEABLE | DO_COPYABLE | DO_LINKABLE;
    DrgSetDragitem(info_, &item, sizeof item, i);
  }
}

RecordDrag::~RecordDrag() {
  running() = previous_;
  if (info_ == nullptr) return;
  DrgDeleteDraginfoStrHandles(info_);
  DrgFreeDraginfo(info_);
}

QList<PRECORDCORE> RecordDrag::selectedRecords(HWND container) {
  QList<PRECORDCORE> records;
  if (const pm::Window* w = pm::Core::get().window(container))
    if (auto* s = w->stateAs<pm::ContainerState>()) selectedBelow(*s, nullptr, records);
  return records;
}

RecordDrag* RecordDrag::current() { return running(); }

bool RecordDrag::intact() const {
  const pm::Window* w = pm::Core::get().window(source_);
  auto* s = w != nullptr ? w->stateAs<pm::ContainerState>() : nullptr;
  if (s == nullptr) return false;
  return std::all_of(records_.begin(), records_.end(),
                     [s](PRECORDCORE r) { return s->contains(r); });
}

void RecordDrag::dropOn(HWND target, PRECORDCORE record) {
  dropped_ = true;
  target_ = target;
  record_ = record;
}

pm::input::Result RecordDrag::finish(QtDriver& driver) {
  if (!dropped_ || info_ == nullptr) return pm::input::Result::Refused;
  dropped_ = false;
  if (!intact()) return pm::input::Result::Refused;
  HWND target = target_;
  PRECORDCORE record = record_;
  PDRAGINFO info = info_;
  return driver.deliver(target, [=] { return pm::input::drop(target, info, record, nullptr); });
}

QMimeData* RecordDrag::mimeData() const {
  auto* mime = new QMimeData;
  mime->setData(kFormat, QByteArray::number(static_cast<qulonglong>(info_ != nullptr ? info_->hwndSource : 0)));
  return mime;
}

ContainerView::ContainerView(QtDriver&, HWND hwnd, QWidget* parent)
    : QStackedWidget(parent), hwnd_(hwnd) {}

QAbstractItemView* ContainerView::currentView() const {
  return qobject_cast<QAbstractItemView*>(currentWidget());
}

QList<PRECORDCORE> ContainerView::shownRecords() const {
  QList<PRECORDCORE> out;
  if (auto* tree = qobject_cast<QTreeWidget*>(currentWidget())) {
    for (int i = 0; i < tree->topLevelItemCount(); ++i) collect(tree->topLevelItem(i), out);
  } else if (auto* icons = qobject_cast<QListWidget*>(currentWidget())) {
    for (int i = 0; i < icons->count(); ++i) out.push_back(recordOf(icons->item(i)));
  }
  return out;
}

QRect ContainerView::recordRect(PRECORDCORE record) const {
  if (auto* tree = qobject_cast<QTreeWidget*>(currentWidget())) {
    QTreeWidgetItemIterator it(tree);
    for (; *it != nullptr; ++it)
      if (recordOf(*it) == record) return tree->visualItemRect(*it);
  } else if (auto* icons = qobject_cast<QListWidget*>(currentWidget())) {
    for (int i = 0; i < icons->count(); ++i)
      if (recordOf(icons->item(i)) == record) return icons->visualItemRect(icons->item(i));
  }
  return {};
}

QPoint ContainerView::menuPoint() const {
  QAbstractItemView* view = currentView();
  if (view == nullptr) return mapToGlobal(QPoint(0, 0));
  QList<PRECORDCORE> selected = RecordDrag::selectedRecords(hwnd_);
  QRect r = selected.isEmpty() ? QRect() : recordRect(selected.front());
  if (r.isEmpty()) return view->viewport()->mapToGlobal(QPoint(0, 0));
  return view->viewport()->mapToGlobal(r.center());
}

std::unique_ptr<Mirror> makeContainerMirror(QtDriver& driver, const pm::Window& w,
                                            QWidget* parent) {
  return std::make_unique<ContainerMirror>(driver, w, parent);
}

}  // namespace qtdriver
