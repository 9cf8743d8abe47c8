#include "platform/qt/container_view.h"

#include "platform/pm/container.h"
#include "platform/pm/core.h"
#include "platform/pm/pmwin.h"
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
#include <QListWidget>
#include <QMimeData>
#include <QStyle>
#include <QTreeWidget>

namespace qtdriver {
namespace {

using pm::input::Result;

constexpr int kRecordRole = Qt::UserRole + 1;

PRECORDCORE recordOf(const QVariant& v) {
  return reinterpret_cast<PRECORDCORE>(v.value<quintptr>());
}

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
void selectedRecords(pm::ContainerState& s, const std::vector<PRECORDCORE>& level,
                     QList<PRECORDCORE>& out) {
  for (PRECORDCORE r : level) {
    if (r->flRecordAttr & CRA_SELECTED) out.push_back(r);
    selectedRecords(s, s.nodes[r].children, out);
  }
}

// What both views of records do: open, pop-up menus, expand, drag and drop.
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
  // The records the core has selected are dragged.
  void startDrag(Qt::DropActions) override {
    pending_ = false;
    QList<PRECORDCORE> records;
    if (const pm::Window* w = pm::Core::get().window(hwnd_))
      if (auto* s = w->stateAs<pm::ContainerState>())
        selectedRecords(*s, s->roots, records);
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
  PRECORDCORE recordAt(const QPoint& at) const {
    return recordOf(this->indexAt(at).siblingAtColumn(0).data(kRecordRole));
  }
  // The target's DOR_ answer for the drag over the record at the point (or the container).
  USHORT answer(const QPoint& at) {
    RecordDrag* drag = RecordDrag::current();
    if (drag == nullptr || drag->info() == nullptr) return DOR_NEVERDROP;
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

class RecordTree : public RecordView<QTreeWidget> {
public:
  RecordTree(QtDriver& driver, HWND hwnd, QWidget* parent)
      : RecordView<QTreeWidget>(driver, hwnd, parent) {
    setExpandsOnDoubleClick(false);
    QObject::connect(this, &QTreeWidget::itemExpanded, this,
                     [&driver, hwnd](QTreeWidgetItem* item) { expand(driver, hwnd, item, true); });
    QObject::connect(this, &QTreeWidget::itemCollapsed, this,
                     [&driver, hwnd](QTreeWidgetItem* item) { expand(driver, hwnd, item, false); });
  }

private:
  static void expand(QtDriver& driver, HWND hwnd, QTreeWidgetItem* item, bool open) {
    PRECORDCORE record = recordOf(item->data(0, kRecordRole));
    if (driver.applying() || record == nullptr) return;
    driver.deliver(hwnd, [hwnd, record, open] { return pm::input::expandRecord(hwnd, record, open); });
  }
};

using RecordIcons = RecordView<QListWidget>;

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
    icons_->enableDragging();
    setWidget(view_);
    driver.watch(tree_, w.hwnd);
    driver.watch(icons_, w.hwnd);
  }

  QWidget* focusWidget() const override { return view_->currentView(); }

protected:
  void showState(const pm::Window& w, LONG) override {
    auto* s = w.stateAs<pm::ContainerState>();
    if (s == nullptr) return;
    ULONG attr = s->info.flWindowAttr;
    bool tree = (attr & (CV_TREE | CV_DETAIL)) != 0;
    bool details = (attr & CV_DETAIL) && !(attr & CV_TREE);
    Layout layout{attr, {}};
    walk(*s, s->roots, nullptr, details || !tree, layout.records);
    // The same records in the same places: only texts, expansion and selection change, so
    // that a record being expanded or opened keeps its item.
    if (layout == shown_) {
      if (tree) {
        QTreeWidgetItemIterator it(tree_);
        for (; *it != nullptr; ++it) showRecord(w, *it, details);
      } else {
        for (int i = 0; i < icons_->count(); ++i) showRecord(w, icons_->item(i));
      }
      return;
    }
    shown_ = layout;
    QStyle* style = view_->style();
    if (tree) {
      tree_->clear();
      tree_->setColumnCount(details ? 2 : 1);
      tree_->setHeaderLabels(details ? QStringList{QStringLiteral("Icon"), QStringLiteral("Title")}
                                     : QStringList{QStringLiteral("Title")});
      tree_->setHeaderHidden(!details);
      tree_->setRootIsDecorated(!details);
      QIcon fallback = style->standardIcon(details ? QStyle::SP_FileIcon : QStyle::SP_DirIcon);
      addLevel(w, *s, s->roots, nullptr, fallback, details);
      view_->setCurrentWidget(tree_);
    } else {
      icons_->clear();
      icons_->setViewMode((attr & (CV_NAME | CV_TEXT)) && !(attr & CV_ICON) ? QListView::ListMode
                                                                            : QListView::IconMode);
      icons_->setMovement(QListView::Static);
      icons_->enableDragging();
      QIcon fallback = style->standardIcon(QStyle::SP_FileIcon);
      for (PRECORDCORE r : s->roots) {
        auto* item = new QListWidgetItem(pointerIcon(r->hptrIcon, fallback), QString(), icons_);
        item->setData(kRecordRole, QVariant::fromValue(reinterpret_cast<quintptr>(r)));
        showRecord(w, item);
      }
      view_->setCurrentWidget(icons_);
    }
  }

private:
  // The records shown, depth first, each with its parent, and the view they are shown in.
  struct Layout {
    ULONG attr = 0;
    std::vector<std::pair<PRECORDCORE, PRECORDCORE>> records;
    bool operator==(const Layout&) const = default;
  };

  static void walk(pm::ContainerState& s, const std::vector<PRECORDCORE>& level,
                   PRECORDCORE parent, bool flat,
                   std::vector<std::pair<PRECORDCORE, PRECORDCORE>>& out) {
    for (PRECORDCORE r : level) {
      out.emplace_back(r, parent);
      if (!flat) walk(s, s.nodes[r].children, r, flat, out);
    }
  }

  // The selection shown is the core's (a person's clicks reach it through the input API).
  void showRecord(const pm::Window& w, QTreeWidgetItem* item, bool details) {
    PRECORDCORE r = recordOf(item->data(0, kRecordRole));
    QString title = fromCore(pm::recordTitle(w, r));
    if (item->text(details ? 1 : 0) != title) item->setText(details ? 1 : 0, title);
    bool selected = (r->flRecordAttr & CRA_SELECTED) != 0;
    if (item->isSelected() != selected) item->setSelected(selected);
    bool expanded = (r->flRecordAttr & CRA_EXPANDED) != 0;
    if (item->isExpanded() != expanded) item->setExpanded(expanded);
  }
  void showRecord(const pm::Window& w, QListWidgetItem* item) {
    PRECORDCORE r = recordOf(item->data(kRecordRole));
    QString title = fromCore(pm::recordTitle(w, r));
    if (item->text() != title) item->setText(title);
    bool selected = (r->flRecordAttr & CRA_SELECTED) != 0;
    if (item->isSelected() != selected) item->setSelected(selected);
  }

  void addLevel(const pm::Window& w, pm::ContainerState& s, const std::vector<PRECORDCORE>& level,
                QTreeWidgetItem* parent, const QIcon& fallback, bool details) {
    for (PRECORDCORE r : level) {
      auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
      item->setIcon(0, pointerIcon(r->hptrIcon, fallback));
      item->setData(0, kRecordRole, QVariant::fromValue(reinterpret_cast<quintptr>(r)));
      if (!details) addLevel(w, s, s.nodes[r].children, item, fallback, details);
      showRecord(w, item, details);
    }
  }

  Layout shown_;
  ContainerView* view_;
  RecordTree* tree_;
  RecordIcons* icons_;
};

void collect(QTreeWidgetItem* item, QList<PRECORDCORE>& out) {
  out.push_back(recordOf(item->data(0, kRecordRole)));
  for (int i = 0; i < item->childCount(); ++i) collect(item->child(i), out);
}

RecordDrag*& running() {
  static RecordDrag* drag = nullptr;
  return drag;
}

}  // namespace

RecordDrag::RecordDrag(HWND container, const QList<PRECORDCORE>& records, USHORT operation)
    : previous_(running()) {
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

RecordDrag* RecordDrag::current() { return running(); }

void RecordDrag::dropOn(HWND target, PRECORDCORE record) {
  dropped_ = true;
  target_ = target;
  record_ = record;
}

pm::input::Result RecordDrag::finish(QtDriver& driver) {
  if (!dropped_ || info_ == nullptr) return pm::input::Result::Refused;
  dropped_ = false;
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

ContainerView::ContainerView(QtDriver&, HWND, QWidget* parent) : QStackedWidget(parent) {}

QAbstractItemView* ContainerView::currentView() const {
  return qobject_cast<QAbstractItemView*>(currentWidget());
}

QList<PRECORDCORE> ContainerView::shownRecords() const {
  QList<PRECORDCORE> out;
  if (auto* tree = qobject_cast<QTreeWidget*>(currentWidget())) {
    for (int i = 0; i < tree->topLevelItemCount(); ++i) collect(tree->topLevelItem(i), out);
  } else if (auto* icons = qobject_cast<QListWidget*>(currentWidget())) {
    for (int i = 0; i < icons->count(); ++i) out.push_back(recordOf(icons->item(i)->data(kRecordRole)));
  }
  return out;
}

QRect ContainerView::recordRect(PRECORDCORE record) const {
  if (auto* tree = qobject_cast<QTreeWidget*>(currentWidget())) {
    QTreeWidgetItemIterator it(tree);
    for (; *it != nullptr; ++it)
      if (recordOf((*it)->data(0, kRecordRole)) == record) return tree->visualItemRect(*it);
  } else if (auto* icons = qobject_cast<QListWidget*>(currentWidget())) {
    for (int i = 0; i < icons->count(); ++i)
      if (recordOf(icons->item(i)->data(kRecordRole)) == record)
        return icons->visualItemRect(icons->item(i));
  }
  return {};
}

std::unique_ptr<Mirror> makeContainerMirror(QtDriver& driver, const pm::Window& w,
                                            QWidget* parent) {
  return std::make_unique<ContainerMirror>(driver, w, parent);
}

}  // namespace qtdriver
