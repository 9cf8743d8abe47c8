// The container: records (a title, an icon, an owner slot for the shell's object) in a tree
// of parents and children with expansion state, each level kept in the order of the sort
// function when one is set (CM_SETCNRINFO with CMA_PSORTRECORD). Each level is a rank tree,
// so that inserting (in order or by the sort function), removing and stepping to the next
// record take logarithmic steps in folders of thousands.
#pragma once

#include "platform/pm/rank_tree.h"
#include "platform/pm/window.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace pm {

// What a step to the next record reads (the links in order, the record, whether it is in the
// tree) lies together.
struct RecordNode : RankLink {
  PRECORDCORE record = nullptr;
  bool inserted = false;
  PRECORDCORE parent = nullptr;
  RankTree children;
  void* block = nullptr;  // the allocation that holds the owner slot, record and extra bytes
};

struct ContainerState : ControlState {
  ContainerState() = default;
  ContainerState(const ContainerState&) = delete;
  ContainerState& operator=(const ContainerState&) = delete;
  ~ContainerState() override;

  std::unordered_map<PRECORDCORE, RecordNode> nodes;  // every record allocated here
  RankTree roots;
  ULONG inserted = 0;  // the records in the tree
  CNRINFO info{};
  std::string title;
  // Direct editing: the record whose title the editor (CID_CNREDIT, a child entry field)
  // holds, while it is open.
  PRECORDCORE editing = nullptr;
  HWND editor = 0;
  // The columns of the details view in order, and every FIELDINFO allocated here.
  std::vector<PFIELDINFO> fields;
  std::unordered_map<PFIELDINFO, std::unique_ptr<FIELDINFO>> fieldBlocks;

  // The node of a record allocated here, or null.
  RecordNode* find(PRECORDCORE record);
  const RecordNode* find(PRECORDCORE record) const;
  // Frees the node of a record allocated here.
  void forget(PRECORDCORE record);
  // The record of a node, which the caller hands out: a walk asks about it next.
  PRECORDCORE handOut(const RankLink* link) const;
  // Whether the record is in the tree.
  bool contains(PRECORDCORE record) const;
  // The records of one level: the roots for null, else the parent's children.
  RankTree& level(PRECORDCORE parent);
  const RankTree& level(PRECORDCORE parent) const;
  // The records of one level in order.
  std::vector<PRECORDCORE> records(PRECORDCORE parent) const;
  // The record's place among the records of its level.
  ULONG indexOf(PRECORDCORE record) const;

  static PRECORDCORE recordOf(const RankLink* link) {
    return link != nullptr ? static_cast<const RecordNode*>(link)->record : nullptr;
  }

private:
  // The record found or handed out last with its node: a walk with CMA_NEXT asks next about
  // the record it was just given, whose node is then at hand without a look into the map.
  mutable PRECORDCORE lastFound_ = nullptr;
  mutable RecordNode* lastNode_ = nullptr;
};

MRESULT ContainerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Direct editing (container_edit.cpp): CM_OPENEDIT, CM_CLOSEEDIT, the editor's keys and its
// loss of the focus, and records that go while they are edited.
MRESULT openEdit(HWND container, ContainerState& s, const CNREDITDATA* data);
// Closes the editor; with take, the owner is offered its text first (CN_REALLOCPSZ).
bool closeEdit(HWND container, ContainerState& s, bool take);
// WM_CHAR that the editor passed on: Enter takes the text, Escape puts the editor away.
bool editorKey(HWND container, ContainerState& s, USHORT flags, USHORT vkey);
// WM_CONTROL (the control's id and notification code): the editor losing the focus within
// the window takes the text, losing it to another window puts the editor away.
void editorNotified(HWND container, ContainerState& s, USHORT id, USHORT code);
// The editor is put away when its record leaves (all records for a null list).
void editedRecordsGoing(HWND container, ContainerState& s, PRECORDCORE* records, USHORT n);

// The columns of the details view (container_details.cpp).
// CM_ALLOCDETAILFIELDINFO: a chain of count FIELDINFOs, not inserted.
MRESULT allocateDetailFields(ContainerState& s, USHORT count);
// CM_INSERTDETAILFIELDINFO: gives the count of columns, 0 when the list cannot go in whole.
MRESULT insertDetailFields(HWND container, ContainerState& s, PFIELDINFO first,
                           const FIELDINFOINSERT* where);
// CM_QUERYDETAILFIELDINFO: CMA_FIRST, CMA_LAST, or CMA_NEXT or CMA_PREV from base.
MRESULT queryDetailField(const ContainerState& s, PFIELDINFO base, USHORT cmd);
// CM_REMOVEDETAILFIELDINFO: a count of 0 removes every column; gives the count left, -1 for
// a missing list or a column that is not inserted.
MRESULT removeDetailFields(HWND container, ContainerState& s, PFIELDINFO* fields, USHORT count,
                           USHORT flags);
// CM_FREEDETAILFIELDINFO: refuses the whole list when one of its columns is inserted or not
// the container's.
MRESULT freeDetailFields(ContainerState& s, PFIELDINFO* fields, USHORT count);

// The title shown for a record: pszTree in the tree view when set, else pszIcon.
std::string recordTitle(const Window& container, PRECORDCORE record);

}  // namespace pm
