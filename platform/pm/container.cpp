#include "platform/pm/container.h"

#include "platform/pm/core.h"
#include "platform/pm/pmwin.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

namespace pm {
namespace {

// The owner slot sits right before the record; the block starts one alignment unit earlier.
constexpr size_t kHeader = alignof(std::max_align_t);

ContainerState* stateOf(HWND hwnd) {
  Window* w = Core::get().window(hwnd);
  return w != nullptr ? w->stateAs<ContainerState>() : nullptr;
}

bool lessBy(const ContainerState& s, PRECORDCORE a, PRECORDCORE b) {
  auto sort = reinterpret_cast<PFNCNRSORT>(s.info.pSortRecord);
  return sort(a, b, nullptr) < 0;
}

void sortLevel(ContainerState& s, std::vector<PRECORDCORE>& level) {
  if (s.info.pSortRecord == nullptr) return;
  std::stable_sort(level.begin(), level.end(),
                   [&s](PRECORDCORE a, PRECORDCORE b) { return lessBy(s, a, b); });
  for (PRECORDCORE r : level) sortLevel(s, s.nodes[r].children);
}

void sortWith(ContainerState& s, std::vector<PRECORDCORE>& level, PFNCNRSORT sort,
              PVOID storage) {
  std::stable_sort(level.begin(), level.end(), [sort, storage](PRECORDCORE a, PRECORDCORE b) {
    return sort(a, b, storage) < 0;
  });
  for (PRECORDCORE r : level) sortWith(s, s.nodes[r].children, sort, storage);
}

PRECORDCORE allocate(ContainerState& s, bool mini, ULONG extra) {
  size_t size = mini ? sizeof(MINIRECORDCORE) : sizeof(RECORDCORE);
  void* block = ::operator new(kHeader + size + extra);
  std::memset(block, 0, kHeader + size + extra);
  auto* record = reinterpret_cast<PRECORDCORE>(static_cast<char*>(block) + kHeader);
  record->cb = static_cast<ULONG>(size);
  s.nodes[record].block = block;
  return record;
}

void release(ContainerState& s, PRECORDCORE record) {
  auto it = s.nodes.find(record);
  if (it == s.nodes.end()) return;
  ::operator delete(it->second.block);
  s.nodes.erase(it);
}

// Takes a record and its descendants out of the tree; frees them when asked.
void removeTree(ContainerState& s, PRECORDCORE record, bool free) {
  RecordNode& node = s.nodes[record];
  std::vector<PRECORDCORE> children = node.children;
  for (PRECORDCORE child : children) removeTree(s, child, free);
  node.children.clear();
  node.inserted = false;
  node.parent = nullptr;
  if (free) release(s, record);
}

void detach(ContainerState& s, PRECORDCORE record) {
  std::vector<PRECORDCORE>* level = s.level(s.nodes[record].parent);
  level->erase(std::remove(level->begin(), level->end(), record), level->end());
}

MRESULT insert(HWND hwnd, ContainerState& s, PRECORDCORE first, const RECORDINSERT* ri) {
  if (first == nullptr || ri == nullptr || ri->cRecordsInsert == 0) return MRFROMLONG(0);
  PRECORDCORE parent = ri->pRecordParent;
  if (parent != nullptr && (!s.nodes.count(parent) || !s.nodes[parent].inserted))
    return MRFROMLONG(0);
  std::vector<PRECORDCORE> records;
  PRECORDCORE r = first;
  for (ULONG i = 0; i < ri->cRecordsInsert; ++i) {
    if (r == nullptr || !s.nodes.count(r) || s.nodes[r].inserted) return MRFROMLONG(0);
    records.push_back(r);
    r = r->preccNextRecord;
  }
  std::vector<PRECORDCORE>& level = *s.level(parent);
  auto at = level.end();
  auto order = reinterpret_cast<std::uintptr_t>(ri->pRecordOrder);
  if (order == CMA_FIRST) at = level.begin();
  else if (order != CMA_END) {
    at = std::find(level.begin(), level.end(), ri->pRecordOrder);
    if (at == level.end()) return MRFROMLONG(0);
    ++at;
  }
  for (PRECORDCORE rec : records) {
    RecordNode& node = s.nodes[rec];
    node.inserted = true;
    node.parent = parent;
    if (s.info.pSortRecord != nullptr) {
      auto pos = std::upper_bound(level.begin(), level.end(), rec,
                                  [&s](PRECORDCORE a, PRECORDCORE b) { return lessBy(s, a, b); });
      level.insert(pos, rec);
    } else {
      at = level.insert(at, rec) + 1;
    }
  }
  Core::get().changed(hwnd, kChangedState);
  return MRFROMLONG(s.insertedCount());
}

PRECORDCORE query(ContainerState& s, PRECORDCORE record, USHORT cmd) {
  auto known = [&s](PRECORDCORE r) { return s.nodes.count(r) && s.nodes[r].inserted; };
  switch (cmd) {
    case CMA_FIRST: return s.roots.empty() ? nullptr : s.roots.front();
    case CMA_LAST: return s.roots.empty() ? nullptr : s.roots.back();
    default: break;
  }
  if (!known(record)) return nullptr;
  RecordNode& node = s.nodes[record];
  switch (cmd) {
    case CMA_PARENT: return node.parent;
    case CMA_FIRSTCHILD: return node.children.empty() ? nullptr : node.children.front();
    case CMA_LASTCHILD: return node.children.empty() ? nullptr : node.children.back();
    case CMA_NEXT:
    case CMA_PREV: {
      std::vector<PRECORDCORE>& level = *s.level(node.parent);
      auto it = std::find(level.begin(), level.end(), record);
      if (cmd == CMA_NEXT) return it + 1 == level.end() ? nullptr : *(it + 1);
      return it == level.begin() ? nullptr : *(it - 1);
    }
    default: return nullptr;
  }
}

// The records in tree order (parents before their children).
void walk(ContainerState& s, const std::vector<PRECORDCORE>& level,
          std::vector<PRECORDCORE>& out) {
  for (PRECORDCORE r : level) {
    out.push_back(r);
    walk(s, s.nodes[r].children, out);
  }
}

void setExpanded(HWND hwnd, PRECORDCORE record, bool expand) {
  ULONG& attr = record->flRecordAttr;
  attr = (attr & ~(CRA_EXPANDED | CRA_COLLAPSED)) | (expand ? CRA_EXPANDED : CRA_COLLAPSED);
  Core::get().changed(hwnd, kChangedState);
  Core::get().notifyOwner(hwnd, expand ? CN_EXPANDTREE : CN_COLLAPSETREE, MPFROMP(record));
}

}  // namespace

ContainerState::~ContainerState() {
  for (auto& [record, node] : nodes) ::operator delete(node.block);
}

std::vector<PRECORDCORE>* ContainerState::level(PRECORDCORE parent) {
  return parent == nullptr ? &roots : &nodes[parent].children;
}

ULONG ContainerState::insertedCount() const {
  ULONG n = 0;
  for (const auto& [record, node] : nodes)
    if (node.inserted) ++n;
  return n;
}

std::string recordTitle(const Window& container, PRECORDCORE record) {
  auto* s = container.stateAs<ContainerState>();
  bool mini = record->cb < sizeof(RECORDCORE);
  if (!mini && s != nullptr && (s->info.flWindowAttr & CV_TREE) && record->pszTree != nullptr)
    return record->pszTree;
  return record->pszIcon != nullptr ? record->pszIcon : "";
}

MRESULT ContainerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  Core& core = Core::get();
  Window* w = core.window(hwnd);
  ContainerState* s = stateOf(hwnd);
  switch (msg) {
    case CM_ALLOCRECORD: {
      ULONG extra = LONGFROMMP(mp1);
      USHORT n = SHORT1FROMMP(mp2);
      PRECORDCORE first = nullptr;
      PRECORDCORE last = nullptr;
      for (USHORT i = 0; i < n; ++i) {
        PRECORDCORE r = allocate(*s, (w->style & CCS_MINIRECORDCORE) != 0, extra);
        if (last != nullptr) last->preccNextRecord = r;
        else first = r;
        last = r;
      }
      return MRFROMP(first);
    }
    case CM_FREERECORD: {
      auto** records = static_cast<PRECORDCORE*>(PVOIDFROMMP(mp1));
      USHORT n = SHORT1FROMMP(mp2);
      if (records == nullptr && n != 0) return MRFROMSHORT(FALSE);
      for (USHORT i = 0; i < n; ++i)
        if (!s->nodes.count(records[i]) || s->nodes[records[i]].inserted) return MRFROMSHORT(FALSE);
      for (USHORT i = 0; i < n; ++i) release(*s, records[i]);
      return MRFROMSHORT(TRUE);
    }
    case CM_INSERTRECORD:
      return insert(hwnd, *s, static_cast<PRECORDCORE>(PVOIDFROMMP(mp1)),
                    static_cast<const RECORDINSERT*>(PVOIDFROMMP(mp2)));
    case CM_REMOVERECORD: {
      auto** records = static_cast<PRECORDCORE*>(PVOIDFROMMP(mp1));
      USHORT n = SHORT1FROMMP(mp2);
      bool free = (SHORT2FROMMP(mp2) & CMA_FREE) != 0;
      if (records == nullptr && n != 0) return MRFROMLONG(-1);
      std::vector<PRECORDCORE> targets;
      if (n == 0) targets = s->roots;
      else
        for (USHORT i = 0; i < n; ++i) {
          if (!s->nodes.count(records[i]) || !s->nodes[records[i]].inserted)
            return MRFROMLONG(-1);
          targets.push_back(records[i]);
        }
      for (PRECORDCORE r : targets) {
        if (!s->nodes.count(r) || !s->nodes[r].inserted) continue;  // went with its parent
        detach(*s, r);
        removeTree(*s, r, free);
      }
      core.changed(hwnd, kChangedState);
      return MRFROMLONG(s->insertedCount());
    }
    case CM_QUERYRECORD:
      return MRFROMP(query(*s, static_cast<PRECORDCORE>(PVOIDFROMMP(mp1)), SHORT1FROMMP(mp2)));
    case CM_INVALIDATERECORD:
      core.changed(hwnd, kChangedState);
      return MRFROMSHORT(TRUE);
    case CM_SETCNRINFO: {
      auto* info = static_cast<const CNRINFO*>(PVOIDFROMMP(mp1));
      ULONG fields = LONGFROMMP(mp2);
      if (info == nullptr) return MRFROMSHORT(FALSE);
      if (fields & CMA_PSORTRECORD) s->info.pSortRecord = info->pSortRecord;
      if (fields & CMA_FLWINDOWATTR) s->info.flWindowAttr = info->flWindowAttr;
      if (fields & CMA_CNRTITLE) s->title = info->pszCnrTitle != nullptr ? info->pszCnrTitle : "";
      if (fields & CMA_PTLORIGIN) s->info.ptlOrigin = info->ptlOrigin;
      if (fields & CMA_DELTA) s->info.cDelta = info->cDelta;
      if (fields & CMA_SLBITMAPORICON) s->info.slBitmapOrIcon = info->slBitmapOrIcon;
      if (fields & CMA_LINESPACING) s->info.cyLineSpacing = info->cyLineSpacing;
      if (fields & CMA_CXTREEINDENT) s->info.cxTreeIndent = info->cxTreeIndent;
      if (fields & CMA_CXTREELINE) s->info.cxTreeLine = info->cxTreeLine;
      if (fields & CMA_PSORTRECORD) sortLevel(*s, s->roots);
      core.changed(hwnd, kChangedState);
      return MRFROMSHORT(TRUE);
    }
    case CM_QUERYCNRINFO: {
      auto* out = static_cast<CNRINFO*>(PVOIDFROMMP(mp1));
      if (out == nullptr) return MRFROMSHORT(0);
      CNRINFO info = s->info;
      info.cb = sizeof(CNRINFO);
      info.cRecords = s->insertedCount();
      info.pszCnrTitle = const_cast<PSZ>(s->title.c_str());
      size_t n = std::min<size_t>(SHORT1FROMMP(mp2), sizeof(CNRINFO));
      std::memcpy(out, &info, n);
      return MRFROMSHORT(n);
    }
    case CM_SORTRECORD: {
      auto sort = reinterpret_cast<PFNCNRSORT>(PVOIDFROMMP(mp1));
      if (sort == nullptr) return MRFROMSHORT(FALSE);
      sortWith(*s, s->roots, sort, PVOIDFROMMP(mp2));
      core.changed(hwnd, kChangedState);
      return MRFROMSHORT(TRUE);
    }
    case CM_EXPANDTREE:
    case CM_COLLAPSETREE: {
      auto* record = static_cast<PRECORDCORE>(PVOIDFROMMP(mp1));
      if (!s->nodes.count(record) || !s->nodes[record].inserted) return MRFROMSHORT(FALSE);
      setExpanded(hwnd, record, msg == CM_EXPANDTREE);
      return MRFROMSHORT(TRUE);
    }
    case CM_SETRECORDEMPHASIS: {
      auto* record = static_cast<PRECORDCORE>(PVOIDFROMMP(mp1));
      bool on = SHORT1FROMMP(mp2) != 0;
      USHORT attr = SHORT2FROMMP(mp2);
      if (!s->nodes.count(record) || !s->nodes[record].inserted) return MRFROMSHORT(FALSE);
      if (on && (attr & CRA_SELECTED) && !(w->style & (CCS_MULTIPLESEL | CCS_EXTENDSEL)))
        for (auto& [r, node] : s->nodes)
          if (node.inserted) r->flRecordAttr &= ~CRA_SELECTED;
      if (on) record->flRecordAttr |= attr;
      else record->flRecordAttr &= ~attr;
      core.changed(hwnd, kChangedState);
      return MRFROMSHORT(TRUE);
    }
    case CM_QUERYRECORDEMPHASIS: {
      auto* after = static_cast<PRECORDCORE>(PVOIDFROMMP(mp1));
      USHORT attr = SHORT1FROMMP(mp2);
      std::vector<PRECORDCORE> order;
      walk(*s, s->roots, order);
      auto it = order.begin();
      if (after != CMA_FIRSTRECORD) {
        it = std::find(order.begin(), order.end(), after);
        if (it == order.end()) return MRFROMP(nullptr);
        ++it;
      }
      for (; it != order.end(); ++it)
        if (((*it)->flRecordAttr & attr) == attr) return MRFROMP(*it);
      return MRFROMP(nullptr);
    }
    case WM_SETFOCUS:
      core.notifyOwner(hwnd, SHORT1FROMMP(mp2) ? CN_SETFOCUS : CN_KILLFOCUS);
      return nullptr;
    default:
      break;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace pm
