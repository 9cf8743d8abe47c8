// The container: its records as an icon view, a tree view (expandable, in the core's order,
// which is the sort function's) or a details view. The views follow the core record by
// record: an inserted record gets its item at its place, a removed one loses it, a changed
// one shows its new title, icon, selection or expansion; only a change of the container as
// a whole (its view, a sort) compares all items, and then moves the fewest.
//
// A click (Ctrl: one more) selects records in the core, a double click or Enter opens a
// record, a right click asks for the pop-up menu of the record under the pointer (or of the
// container), and the records the core has selected are dragged between containers: the
// target's answer to the drag (DOR_DROP or not) is what the pointer shows, and a drop goes
// to the target through the input API. The details view shows the columns of the core's
// FIELDINFOs; an icon view's title that does not fit its cell shows whole in a tool tip; the
// editor of a record's title (CM_OPENEDIT) stands over the title.
#pragma once

#include "platform/pm/input.h"
#include "platform/qt/mirror.h"

#include <QList>
#include <QStackedWidget>

#include <memory>
#include <vector>

class QAbstractItemView;
class QMimeData;

namespace qtdriver {

class QtDriver;

// A drag of records out of a container while it runs, as the platform describes a drag of
// objects: one item per record, its id the record, rendered as <DRM_OBJECT,DRF_OBJECT>.
// Drop targets in this process find it as the current drag. A target that takes the drop
// names itself; the drop reaches the core when the drag is finished, after Qt's drag has
// ended, since what the drop does may close the windows that take part in it.
//
// Once the drag is made, its records are never read again: a target may take the items'
// objects for its own records and then remove the dragged ones (or close the source) while
// the drop runs. Before the target is asked, the drag checks that the source still holds
// every dragged record; a drag whose records went away meanwhile can go nowhere.
class RecordDrag {
public:
  static constexpr const char* kFormat = "application/x-classwright-drag";
  RecordDrag(HWND container, const QList<PRECORDCORE>& records, USHORT operation);
  ~RecordDrag();
  RecordDrag(const RecordDrag&) = delete;
  RecordDrag& operator=(const RecordDrag&) = delete;

  // The records that a drag out of the container takes: those the core has selected, parents
  // before their children.
  static QList<PRECORDCORE> selectedRecords(HWND container);
  static RecordDrag* current();
  PDRAGINFO info() const { return info_; }
  // Whether the source container still holds every dragged record.
  bool intact() const;
  // What the Qt drag carries: the mark that it is this drag.
  QMimeData* mimeData() const;
  void dropOn(HWND target, PRECORDCORE record);
  // Delivers the drop that a target took (Refused when none did, or the drag is no longer
  // intact).
  pm::input::Result finish(QtDriver& driver);

private:
  RecordDrag* previous_;
  HWND source_;
  std::vector<PRECORDCORE> records_;  // compared, never read
  PDRAGINFO info_ = nullptr;
  bool dropped_ = false;
  HWND target_ = 0;
  PRECORDCORE record_ = nullptr;
};

class ContainerView : public QStackedWidget {
  Q_OBJECT

public:
  ContainerView(QtDriver& driver, HWND hwnd, QWidget* parent);
  // The view that shows the records now.
  QAbstractItemView* currentView() const;
  // The widget of a record in the current view (a QTreeWidgetItem or QListWidgetItem's
  // index), for tests: the records in the order shown, depth first.
  QList<PRECORDCORE> shownRecords() const;
  QRect recordRect(PRECORDCORE record) const;
  // Where a pop-up menu that a key asks for opens, on the screen: on the first record the
  // core has selected, else at the view's top left.
  QPoint menuPoint() const;

private:
  HWND hwnd_;
};

std::unique_ptr<Mirror> makeContainerMirror(QtDriver& driver, const pm::Window& w,
                                            QWidget* parent);

}  // namespace qtdriver
