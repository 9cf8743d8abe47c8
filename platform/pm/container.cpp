/*
 * Keeps a container's records in two structures at once and answers the CM_ messages on them: the
 * nodes map owns the allocated records, and rank trees link the inserted ones of the same nodes,
 * level by level. ContainerProc finds the window's ContainerState and hands the message to a
 * handler. A record is allocated loose, linked into a level by insertion, taken out together with
 * its descendants, and can be freed once it is out. Insertion and removal check their whole list
 * before they touch the tree, keep the links, flags and inserted count in step, and then report
 * one RecordChange through Core.
 */
#include "platform/pm/container.h"

#include "platform/pm/core.h"
#include "platform/pm/pmwin.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <unordered_set>
#include <utility>

namespace pm {
namespace {

// The owner slot sits right before the record; the block starts one alignment unit earlier.
constexpr size_t kHeader = alignof(std::max_align_t);

// Looks the state up afresh by handle; null means that the window is gone, which removeRecords
// relies on after it has called out to the owner.
ContainerState* stateOf(HWND hwnd) {
  Window* w = Core::get().window(hwnd);
  return w != nullptr ? w->stateAs<ContainerState>() : nullptr;
}

// The cast is unchecked: it holds because the links put into these trees are the RankLink bases of
// the RecordNodes in s.nodes.
RecordNode* nodeOf(RankLink* link) { return static_cast<RecordNode*>(link); }

// Needs info.pSortRecord to be set, so callers test it first. The sort function answers as strcmp
// does, a negative result putting a before b, and gets no storage pointer here.
bool lessBy(const ContainerState& s, PRECORDCORE a, PRECORDCORE b) {
  auto sort = reinterpret_cast<PFNCNRSORT>(s.info.pSortRecord);
  return sort(a, b, nullptr) < 0;
}

// Sorts every level from this one down; records that compare equal keep their order.
template <class Less>
void sortLevels(RankTree& level, const Less& less) {
  std::vector<RankLink*> order;
  order.reserve(level.size());
  for (RankLink* l = level.first(); l != nullptr; l = RankTree::next(l)) order.push_back(l);
  std::stable_sort(order.begin(), order.end(), [&less](RankLink* a, RankLink* b) {
    return less(ContainerState::recordOf(a), ContainerState::recordOf(b));
  });
  // The level is relinked only after the walk above has copied its links, since next() reads the
  // very order that assign replaces.
  level.assign(order);
  for (RankLink* l : order) sortLevels(nodeOf(l)->children, less);
}

// One zeroed block holds the header with the owner slot, the record and the extra bytes. The
// zeroes give a null owner slot, null titles and a null preccNextRecord, which ends the chain of
// allocateRecords. cb keeps the size of the record without the extra bytes, and recordTitle later
// tells the two record kinds apart by it.
PRECORDCORE allocate(ContainerState& s, bool mini, ULONG extra) {
  size_t size = mini ? sizeof(MINIRECORDCORE) : sizeof(RECORDCORE);
  void* block = ::operator new(kHeader + size + extra);
  std::memset(block, 0, kHeader + size + extra);
  auto* record = reinterpret_cast<PRECORDCORE>(static_cast<char*>(block) + kHeader);
  record->cb = static_cast<ULONG>(size);
  RecordNode& node = s.nodes[record];
  node.record = record;
  node.block = block;
  return record;
}

// The block pointer is saved first because forget destroys the node that holds it.
void release(ContainerState& s, RecordNode* node) {
  void* block = node->block;
  s.forget(node->record);
  ::operator delete(block);
}

// The index is counted within the record's level, so the node must still be linked there: call
// this before erase on removal, and after linking on insertion.
RecordPlace placeOf(const ContainerState& s, const RecordNode* node) {
  return RecordPlace{node->record, node->parent, s.indexOf(node->record)};
}

// Takes a record that left its level out of the tree with its descendants; collects them.
void takeOut(ContainerState& s, RecordNode* node, std::vector<RecordNode*>& out) {
  for (RankLink* child = node->children.first(); child != nullptr; child = RankTree::next(child))
    takeOut(s, nodeOf(child), out);
  // Cleared after the loop, which still steps through these links. A removed parent therefore
  // comes back without children, and each descendant is loose and can be inserted again on its
  // own.
  node->children.clear();
  node->inserted = false;
  node->parent = nullptr;
  --s.inserted;
  // Children are collected before their parent: for P with children A and B the order is A, B, P.
  out.push_back(node);
}

// Chains the new records through preccNextRecord, the same chain that insertRecords walks. A count
// of 0 gives null.
MRESULT allocateRecords(ContainerState& s, bool mini, ULONG extra, USHORT count) {
  PRECORDCORE first = nullptr;
  PRECORDCORE last = nullptr;
  for (USHORT i = 0; i < count; ++i) {
    PRECORDCORE r = allocate(s, mini, extra);
    if (last != nullptr) last->preccNextRecord = r;
    else first = r;
    last = r;
  }
  return MRFROMP(first);
}

// Only records that are not in the tree can be freed; one that is refuses them all.
MRESULT freeRecords(ContainerState& s, PRECORDCORE* records, USHORT n) {
  if (records == nullptr && n != 0) return MRFROMSHORT(FALSE);
  for (USHORT i = 0; i < n; ++i) {
    RecordNode* node = s.find(records[i]);
    if (node == nullptr || node->inserted) return MRFROMSHORT(FALSE);
  }
  // The second lookup matters for a record listed twice: its first release removes the node, so
  // the repeat finds nothing and is passed over instead of being freed again.
  for (USHORT i = 0; i < n; ++i)
    if (RecordNode* node = s.find(records[i])) release(s, node);
  return MRFROMSHORT(TRUE);
}

// Gives the number of records now in the whole tree, or 0 when the list is refused. All refusals
// come before the first link is made, so a refused list leaves the tree as it was.
MRESULT insertRecords(HWND hwnd, ContainerState& s, PRECORDCORE first, const RECORDINSERT* ri) {
  if (first == nullptr || ri == nullptr || ri->cRecordsInsert == 0) return MRFROMLONG(0);
  PRECORDCORE parent = ri->pRecordParent;
  if (parent != nullptr && !s.contains(parent)) return MRFROMLONG(0);
  // Every record of the list must be one of ours, not inserted, and listed once.
  const ULONG count = ri->cRecordsInsert;
  // A list longer than the number of allocated records must repeat one or name a foreign one, so
  // it is refused before count sizes the batch.
  if (count > s.nodes.size()) return MRFROMLONG(0);
  std::vector<RecordNode*> batch;
  batch.reserve(count);
  std::unordered_set<PRECORDCORE> listed;
  PRECORDCORE r = first;
  for (ULONG i = 0; i < count; ++i) {
    RecordNode* node = s.find(r);
    if (node == nullptr || node->inserted) return MRFROMLONG(0);
    // A single record cannot repeat, so the common insertion of one skips the set.
    if (count > 1 && !listed.insert(r).second) return MRFROMLONG(0);
    batch.push_back(node);
    // The chain is followed only from a record that find has just confirmed, so a foreign pointer
    // is never read through.
    r = r->preccNextRecord;
  }
  RankTree& level = s.level(parent);
  RankLink* before = nullptr;  // the records go before this one, or at the end
  // pRecordOrder is either one of the CMA_ markers or the record to insert behind, so it is
  // compared as a number before it is looked up as a record.
  auto order = reinterpret_cast<std::uintptr_t>(ri->pRecordOrder);
  if (order == CMA_FIRST) {
    before = level.first();
  } else if (order != CMA_END) {
    RecordNode* after = s.find(ri->pRecordOrder);
    if (after == nullptr || !after->inserted || after->parent != parent) return MRFROMLONG(0);
    // Null when that record is the last of its level, which means the end. Because before stays
    // fixed, A, B, C inserted behind X with Y following give X, A, B, C, Y.
    before = RankTree::next(after);
  }
  // With a sort function set, the function decides the place and before goes unused, though a bad
  // pRecordOrder has still refused the list above.
  bool sorted = s.info.pSortRecord != nullptr;
  for (RecordNode* node : batch) {
    node->inserted = true;
    node->parent = parent;
    if (sorted)
      level.insertOrdered(node, [&s](const RankLink* a, const RankLink* b) {
        return lessBy(s, ContainerState::recordOf(a), ContainerState::recordOf(b));
      });
    else
      level.insertBefore(node, before);
  }
  s.inserted += count;
  // One notification for the message, its places by increasing index.
  RecordChange change;
  change.kind = RecordChange::Inserted;
  change.records.reserve(count);
  // Places are taken once the whole batch is linked, so they are final: two records put in front
  // of three others report 0 and 1. An unsorted batch lies side by side in list order and needs no
  // sorting; a sorted one may be scattered.
  for (RecordNode* node : batch) change.records.push_back(placeOf(s, node));
  if (sorted)
    std::sort(change.records.begin(), change.records.end(),
              [](const RecordPlace& a, const RecordPlace& b) { return a.index < b.index; });
  Core::get().recordsChanged(hwnd, change);
  return MRFROMLONG(s.inserted);
}

// Gives the number of records left in the tree, or -1 when the list is missing or names a record
// that is not inserted. An n of 0 empties the tree.
MRESULT removeFromTree(HWND hwnd, ContainerState& s, PRECORDCORE* records, USHORT n, bool free) {
  if (records == nullptr && n != 0) return MRFROMLONG(-1);
  for (USHORT i = 0; i < n; ++i)
    if (!s.contains(records[i])) return MRFROMLONG(-1);
  RecordChange change;
  std::vector<RecordNode*> gone;
  if (n == 0) {
    change.kind = RecordChange::Cleared;
    for (RankLink* root = s.roots.first(); root != nullptr; root = RankTree::next(root))
      takeOut(s, nodeOf(root), gone);
    s.roots.clear();
  } else {
    change.kind = RecordChange::Removed;
    for (USHORT i = 0; i < n; ++i) {
      RecordNode* node = s.find(records[i]);
      // The check above ran before anything left, so a child listed after its parent, or a record
      // listed twice, is already out by now.
      if (!node->inserted) continue;  // went with its parent
      // Each index is the one at the moment of that removal, after the earlier ones: taking out
      // the first two roots in order reports index 0 twice. Descendants are not reported
      // separately.
      change.records.push_back(placeOf(s, node));
      // Unlinked before takeOut, which sets node->parent to null and with it loses the level to
      // erase from.
      s.level(node->parent).erase(node);
      takeOut(s, node, gone);
    }
  }
  // Reported before the release below, so the records named in the change still exist while it is
  // handled.
  Core::get().recordsChanged(hwnd, change);
  if (free)
    for (RecordNode* node : gone) release(s, node);
  return MRFROMLONG(s.inserted);
}

// A record that goes takes its editor with it; what the owner does on hearing that the
// editing ended may destroy the window.
MRESULT removeRecords(HWND hwnd, ContainerState& s, PRECORDCORE* records, USHORT n, bool free) {
  editedRecordsGoing(hwnd, s, records, n);
  // The reference s may dangle from here on, so only the state looked up again is used. The list
  // is checked after this point, against the tree as the owner left it.
  ContainerState* left = stateOf(hwnd);
  if (left == nullptr) return MRFROMLONG(-1);
  return removeFromTree(hwnd, *left, records, n, free);
}

// CMA_FIRST and CMA_LAST ask for roots and ignore record; the other commands need a record in the
// tree. The answers go through handOut so that the caller's next step finds its node at once; the
// parent is stored as a record and needs no link. Null marks the end of a level, or the parent of
// a root.
PRECORDCORE queryRecord(ContainerState& s, PRECORDCORE record, USHORT cmd) {
  switch (cmd) {
    case CMA_FIRST: return s.handOut(s.roots.first());
    case CMA_LAST: return s.handOut(s.roots.last());
    default: break;
  }
  RecordNode* node = s.find(record);
  if (node == nullptr || !node->inserted) return nullptr;
  switch (cmd) {
    case CMA_PARENT: return node->parent;
    case CMA_FIRSTCHILD: return s.handOut(node->children.first());
    case CMA_LASTCHILD: return s.handOut(node->children.last());
    case CMA_NEXT: return s.handOut(RankTree::next(node));
    case CMA_PREV: return s.handOut(RankTree::prev(node));
    default: return nullptr;
  }
}

// The record after this one in tree order (parents before their children), or null.
RecordNode* treeNext(ContainerState& s, RecordNode* node) {
  if (RankLink* child = node->children.first()) return nodeOf(child);
  // Climbs until an ancestor has a next sibling. With roots A and B and A2 the last child of A, A2
  // has neither child nor sibling, so the climb reaches A and gives B; from B it runs out and
  // gives null.
  for (RecordNode* n = node; n != nullptr; n = n->parent != nullptr ? s.find(n->parent) : nullptr)
    if (RankLink* sibling = RankTree::next(n)) return nodeOf(sibling);
  return nullptr;
}

// The records named show again whatever changed in them; none names them all.
MRESULT invalidateRecords(HWND hwnd, ContainerState& s, PRECORDCORE* records, USHORT n) {
  Core& core = Core::get();
  if (records == nullptr || n == 0) {
    core.changed(hwnd, kChangedState);
    return MRFROMSHORT(TRUE);
  }
  RecordChange change;
  change.kind = RecordChange::Changed;
  change.parts = RecordChange::kText | RecordChange::kIcon | RecordChange::kEmphasis |
                 RecordChange::kExpansion;
  for (USHORT i = 0; i < n; ++i)
    if (s.contains(records[i])) change.records.push_back(placeOf(s, s.find(records[i])));
  if (!change.records.empty()) core.recordsChanged(hwnd, change);
  return MRFROMSHORT(TRUE);
}

// Takes over just the members whose CMA_ flag is set in fields. The title is copied into s.title,
// so the caller's string is not needed afterwards.
MRESULT setCnrInfo(HWND hwnd, ContainerState& s, const CNRINFO* info, ULONG fields) {
  if (info == nullptr) return MRFROMSHORT(FALSE);
  if (fields & CMA_PSORTRECORD) s.info.pSortRecord = info->pSortRecord;
  if (fields & CMA_FLWINDOWATTR) s.info.flWindowAttr = info->flWindowAttr;
  if (fields & CMA_CNRTITLE) s.title = info->pszCnrTitle != nullptr ? info->pszCnrTitle : "";
  if (fields & CMA_PTLORIGIN) s.info.ptlOrigin = info->ptlOrigin;
  if (fields & CMA_DELTA) s.info.cDelta = info->cDelta;
  if (fields & CMA_SLBITMAPORICON) s.info.slBitmapOrIcon = info->slBitmapOrIcon;
  if (fields & CMA_LINESPACING) s.info.cyLineSpacing = info->cyLineSpacing;
  if (fields & CMA_CXTREEINDENT) s.info.cxTreeIndent = info->cxTreeIndent;
  if (fields & CMA_CXTREELINE) s.info.cxTreeLine = info->cxTreeLine;
  // Setting a sort function reorders the existing records at once, so that insertOrdered later
  // meets levels already in its order. Setting it to null leaves the present order standing.
  if ((fields & CMA_PSORTRECORD) && s.info.pSortRecord != nullptr)
    sortLevels(s.roots, [&s](PRECORDCORE a, PRECORDCORE b) { return lessBy(s, a, b); });
  Core::get().changed(hwnd, kChangedState);
  return MRFROMSHORT(TRUE);
}

// Copies at most size bytes of the container's CNRINFO; gives the number copied.
MRESULT queryCnrInfo(const ContainerState& s, CNRINFO* out, USHORT size) {
  if (out == nullptr) return MRFROMSHORT(0);
  // The record count and title pointer are filled into a copy, as s.info does not track them. The
  // title pointer leads into s.title and holds only until the title changes or the container goes.
  CNRINFO info = s.info;
  info.cb = sizeof(CNRINFO);
  info.cRecords = s.inserted;
  info.pszCnrTitle = const_cast<PSZ>(s.title.c_str());
  size_t n = std::min<size_t>(size, sizeof(CNRINFO));
  std::memcpy(out, &info, n);
  return MRFROMSHORT(n);
}

// Sorts once with the given function and does not store it: later insertions still follow
// info.pSortRecord, or pRecordOrder when there is none.
MRESULT sortRecords(HWND hwnd, ContainerState& s, PFNCNRSORT sort, PVOID storage) {
  if (sort == nullptr) return MRFROMSHORT(FALSE);
  sortLevels(s.roots,
             [sort, storage](PRECORDCORE a, PRECORDCORE b) { return sort(a, b, storage) < 0; });
  Core::get().changed(hwnd, kChangedState);
  return MRFROMSHORT(TRUE);
}

MRESULT expandTree(HWND hwnd, ContainerState& s, PRECORDCORE record, bool expand) {
  RecordNode* node = s.find(record);
  if (node == nullptr || !node->inserted) return MRFROMSHORT(FALSE);
  ULONG& attr = node->record->flRecordAttr;
  // Both bits are cleared before one is set, so a record is never marked expanded and collapsed at
  // once.
  attr = (attr & ~(CRA_EXPANDED | CRA_COLLAPSED)) | (expand ? CRA_EXPANDED : CRA_COLLAPSED);
  RecordChange change;
  change.kind = RecordChange::Changed;
  change.parts = RecordChange::kExpansion;
  change.records.push_back(placeOf(s, node));
  Core::get().recordsChanged(hwnd, change);
  Core::get().notifyOwner(hwnd, expand ? CN_EXPANDTREE : CN_COLLAPSETREE, MPFROMP(node->record));
  return MRFROMSHORT(TRUE);
}

// Selecting a record in a container of single selection deselects the one selected before.
MRESULT setRecordEmphasis(HWND hwnd, const Window& w, ContainerState& s, PRECORDCORE record,
                          bool on, USHORT attr) {
  if (!s.contains(record)) return MRFROMSHORT(FALSE);
  RecordChange change;
  change.kind = RecordChange::Changed;
  change.parts = RecordChange::kEmphasis;
  // Walks all allocated records, not just one level, since the selected one may sit anywhere in
  // the tree. The record itself is left out, so selecting it again does not count as a change.
  if (on && (attr & CRA_SELECTED) && !(w.style & (CCS_MULTIPLESEL | CCS_EXTENDSEL)))
    for (auto& [r, node] : s.nodes)
      if (node.inserted && r != record && (r->flRecordAttr & CRA_SELECTED)) {
        r->flRecordAttr &= ~CRA_SELECTED;
        change.records.push_back(placeOf(s, &node));
      }
  ULONG before = record->flRecordAttr;
  if (on) record->flRecordAttr |= attr;
  else record->flRecordAttr &= ~attr;
  // Only a real change is reported. Selecting B while A is selected gives one notification with A
  // and B; selecting B again gives none.
  if (record->flRecordAttr != before) change.records.push_back(placeOf(s, s.find(record)));
  if (!change.records.empty()) Core::get().recordsChanged(hwnd, change);
  return MRFROMSHORT(TRUE);
}

// The first record in tree order after the one given (from the top for CMA_FIRSTRECORD)
// that has every attribute asked for.
MRESULT queryRecordEmphasis(ContainerState& s, PRECORDCORE after, USHORT attr) {
  RecordNode* node = nullptr;
  // The marker is compared before any lookup, since it is not a record. Otherwise the search
  // starts behind the given record, so passing each answer back in visits every match once.
  if (after == CMA_FIRSTRECORD) {
    node = s.roots.empty() ? nullptr : nodeOf(s.roots.first());
  } else {
    node = s.find(after);
    if (node == nullptr || !node->inserted) return MRFROMP(nullptr);
    node = treeNext(s, node);
  }
  for (; node != nullptr; node = treeNext(s, node))
    if ((node->record->flRecordAttr & attr) == attr) return MRFROMP(node->record);
  return MRFROMP(nullptr);
}

}  // namespace

// Frees the blocks through the map rather than the trees, so records that were allocated but never
// inserted go too.
ContainerState::~ContainerState() {
  for (auto& [record, node] : nodes) ::operator delete(node.block);
}

RecordNode* ContainerState::find(PRECORDCORE record) {
  return const_cast<RecordNode*>(std::as_const(*this).find(record));
}

const RecordNode* ContainerState::find(PRECORDCORE record) const {
  // A null lastFound_ means that nothing is remembered, hence the test for null. Remembering a
  // node's address is sound because unordered_map keeps its elements in place when it grows; only
  // erasing one ends it, and forget covers that.
  if (record == lastFound_ && record != nullptr) return lastNode_;
  auto it = nodes.find(record);
  if (it == nodes.end()) return nullptr;
  lastFound_ = record;
  lastNode_ = const_cast<RecordNode*>(&it->second);
  return lastNode_;
}

PRECORDCORE ContainerState::handOut(const RankLink* link) const {
  if (link == nullptr) return nullptr;
  // A walk steps on from here: the next record's node is fetched while the caller works.
  __builtin_prefetch(RankTree::next(link));
  __builtin_prefetch(RankTree::prev(link));
  lastNode_ = const_cast<RecordNode*>(static_cast<const RecordNode*>(link));
  lastFound_ = lastNode_->record;
  return lastFound_;
}

void ContainerState::forget(PRECORDCORE record) {
  // Without this the next find could return the erased node, also for a new record that happened
  // to get the same address.
  if (record == lastFound_) lastFound_ = nullptr;
  nodes.erase(record);
}

bool ContainerState::contains(PRECORDCORE record) const {
  const RecordNode* node = find(record);
  return node != nullptr && node->inserted;
}

// A parent other than null must be allocated here, as the result of find is used unchecked;
// insertRecords and records() test it first.
RankTree& ContainerState::level(PRECORDCORE parent) {
  return parent == nullptr ? roots : find(parent)->children;
}

const RankTree& ContainerState::level(PRECORDCORE parent) const {
  return parent == nullptr ? roots : find(parent)->children;
}

std::vector<PRECORDCORE> ContainerState::records(PRECORDCORE parent) const {
  std::vector<PRECORDCORE> out;
  if (parent != nullptr && !contains(parent)) return out;
  const RankTree& tree = level(parent);
  out.reserve(tree.size());
  for (const RankLink* l = tree.first(); l != nullptr; l = RankTree::next(l)) out.push_back(recordOf(l));
  return out;
}

ULONG ContainerState::indexOf(PRECORDCORE record) const {
  return static_cast<ULONG>(RankTree::indexOf(find(record)));
}

std::string recordTitle(const Window& container, PRECORDCORE record) {
  auto* s = container.stateAs<ContainerState>();
  // A mini record is allocated shorter than a RECORDCORE, so pszTree must not be read from it. In
  // the tree view a full record without pszTree falls back to pszIcon.
  bool mini = record->cb < sizeof(RECORDCORE);
  if (!mini && s != nullptr && (s->info.flWindowAttr & CV_TREE) && record->pszTree != nullptr)
    return record->pszTree;
  return record->pszIcon != nullptr ? record->pszIcon : "";
}

MRESULT ContainerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  Window* w = Core::get().window(hwnd);
  ContainerState* s = w != nullptr ? w->stateAs<ContainerState>() : nullptr;
  // mp1 is read both ways up front because some messages pass one record and others an array of
  // them; each case uses the form that fits.
  auto record = static_cast<PRECORDCORE>(PVOIDFROMMP(mp1));
  auto records = static_cast<PRECORDCORE*>(PVOIDFROMMP(mp1));
  switch (msg) {
    case CM_ALLOCRECORD:
      return allocateRecords(*s, (w->style & CCS_MINIRECORDCORE) != 0, LONGFROMMP(mp1),
                             SHORT1FROMMP(mp2));
    case CM_FREERECORD:
      return freeRecords(*s, records, SHORT1FROMMP(mp2));
    case CM_INSERTRECORD:
      return insertRecords(hwnd, *s, record, static_cast<const RECORDINSERT*>(PVOIDFROMMP(mp2)));
    case CM_REMOVERECORD:
      return removeRecords(hwnd, *s, records, SHORT1FROMMP(mp2),
                           (SHORT2FROMMP(mp2) & CMA_FREE) != 0);
    case CM_QUERYRECORD:
      return MRFROMP(queryRecord(*s, record, SHORT1FROMMP(mp2)));
    case CM_INVALIDATERECORD:
      return invalidateRecords(hwnd, *s, records, SHORT1FROMMP(mp2));
    case CM_SETCNRINFO:
      return setCnrInfo(hwnd, *s, static_cast<const CNRINFO*>(PVOIDFROMMP(mp1)), LONGFROMMP(mp2));
    case CM_QUERYCNRINFO:
      return queryCnrInfo(*s, static_cast<CNRINFO*>(PVOIDFROMMP(mp1)), SHORT1FROMMP(mp2));
    case CM_SORTRECORD:
      return sortRecords(hwnd, *s, reinterpret_cast<PFNCNRSORT>(PVOIDFROMMP(mp1)),
                         PVOIDFROMMP(mp2));
    case CM_EXPANDTREE:
      return expandTree(hwnd, *s, record, true);
    case CM_COLLAPSETREE:
      return expandTree(hwnd, *s, record, false);
    case CM_SETRECORDEMPHASIS:
      return setRecordEmphasis(hwnd, *w, *s, record, SHORT1FROMMP(mp2) != 0, SHORT2FROMMP(mp2));
    case CM_QUERYRECORDEMPHASIS:
      return queryRecordEmphasis(*s, record, SHORT1FROMMP(mp2));
    case CM_OPENEDIT:
      return openEdit(hwnd, *s, static_cast<const CNREDITDATA*>(PVOIDFROMMP(mp1)));
    case CM_CLOSEEDIT:
      return MRFROMSHORT(closeEdit(hwnd, *s, false));
    case CM_ALLOCDETAILFIELDINFO:
      return allocateDetailFields(*s, SHORT1FROMMP(mp1));
    case CM_INSERTDETAILFIELDINFO:
      return insertDetailFields(hwnd, *s, static_cast<PFIELDINFO>(PVOIDFROMMP(mp1)),
                                static_cast<const FIELDINFOINSERT*>(PVOIDFROMMP(mp2)));
    case CM_QUERYDETAILFIELDINFO:
      return queryDetailField(*s, static_cast<PFIELDINFO>(PVOIDFROMMP(mp1)), SHORT1FROMMP(mp2));
    case CM_REMOVEDETAILFIELDINFO:
      return removeDetailFields(hwnd, *s, static_cast<PFIELDINFO*>(PVOIDFROMMP(mp1)),
                                SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
    case CM_FREEDETAILFIELDINFO:
      return freeDetailFields(*s, static_cast<PFIELDINFO*>(PVOIDFROMMP(mp1)), SHORT1FROMMP(mp2));
    case WM_SETFOCUS:
      Core::get().notifyOwner(hwnd, SHORT1FROMMP(mp2) ? CN_SETFOCUS : CN_KILLFOCUS);
      return nullptr;
    case WM_CHAR:
      // The editor gets the key first; one it does not use goes on to the default procedure.
      if (editorKey(hwnd, *s, SHORT1FROMMP(mp1), SHORT2FROMMP(mp2))) return MRFROMSHORT(TRUE);
      break;
    case WM_CONTROL:
      editorNotified(hwnd, *s, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
      return nullptr;
    default:
      break;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace pm
