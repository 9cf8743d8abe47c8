// The Release Order page (page 8): the class's new methods and instance variables that are not
// yet in the release order, and the release order itself. Add moves the selected method or
// variable into the release order, Remove takes an entry out again. The page owns the release
// order list; it only reads the methods and variables, from the live records of their pages
// when those exist, else from copies of its own loaded when it was created.
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "quillery/pages/release1_ids.h"
#include "quillery/pages/pageframe.h"
#include "quillery/pages/pages.h"
#include "quillery/records/data.h"
#include "quillery/records/methods.h"
#include "quillery/records/release.h"

namespace {

using namespace release1_ids;

constexpr int kPage = 8;

constexpr std::string_view kMethodPrefix = "(Method) ";
constexpr std::string_view kDataPrefix = "(Data) ";

constexpr PCSZ kNothingToAdd =
    "You must first select either a data item or method from the list boxes to add to the "
    "release order.";
constexpr PCSZ kReleaseOrderFull =
    "You have entered the maximum number of release order entries allowed.";
constexpr PCSZ kNothingToRemove = "You must first select an item from the release order list box.";

// The entries of the release order, looked up by kind and name in an open-addressed table
// built once per refresh, so that filling a source list costs one look-up per method or
// variable. An entry whose text begins with neither prefix names nothing that a list offers.
class ReleaseOrderIndex {
 public:
  explicit ReleaseOrderIndex(const ReleaseOrderList* list) {
    ULONG n = list != nullptr ? ColumnEntries(list->entries) : 0;
    std::size_t capacity = 16;
    while (capacity < n + n / 2) capacity *= 2;
    slots_.resize(capacity);
    mask_ = capacity - 1;
    for (ULONG i = 0; i < n; ++i) {
      std::string_view entry = list->entries.slots[i];
      for (std::string_view prefix : {kMethodPrefix, kDataPrefix})
        if (entry.starts_with(prefix)) insert(prefix, entry.substr(prefix.size()));
    }
  }

  // Whether the release order holds the entry prefix + name.
  bool contains(std::string_view prefix, std::string_view name) const {
    std::size_t hash = Hash(prefix, name);
    for (std::size_t i = hash & mask_; slots_[i].name != nullptr; i = (i + 1) & mask_)
      if (slots_[i].matches(hash, name)) return true;
    return false;
  }

 private:
  struct Slot {
    PCSZ name;  // null: a free slot
    std::size_t length;
    std::size_t hash;
    bool matches(std::size_t h, std::string_view n) const {
      return hash == h && length == n.size() && std::memcmp(name, n.data(), length) == 0;
    }
  };

  // The hash of the name, told apart by the kind of entry.
  static std::size_t Hash(std::string_view prefix, std::string_view name) {
    std::size_t hash = std::hash<std::string_view>{}(name);
    return prefix == kMethodPrefix ? hash : ~hash;
  }

  void insert(std::string_view prefix, std::string_view name) {
    std::size_t hash = Hash(prefix, name);
    std::size_t i = hash & mask_;
    for (; slots_[i].name != nullptr; i = (i + 1) & mask_)
      if (slots_[i].matches(hash, name)) return;
    slots_[i] = Slot{name.data(), name.size(), hash};
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
};

// The records that the source lists show now: the live one in the other page's slot, else
// the page's own copy (null when it loaded none).
const TableTextColumn* MethodNames(const ClassNotebookData& data) {
  const NewMethodsRecord* record = data.slots.newMethods != nullptr
                                       ? data.slots.newMethods
                                       : data.slots.releaseOrderMethods;
  return record != nullptr ? &record->typeNames : nullptr;
}

const TableTextColumn* VariableNames(const ClassNotebookData& data) {
  const DataSectionRecord* record = data.slots.dataSection != nullptr
                                        ? data.slots.dataSection
                                        : data.slots.releaseOrderData;
  return record != nullptr ? &record->typeNames : nullptr;
}

// Empties a source list and fills it with the derived names of the table that are not in the
// release order, in table order; comment entries are left out. The list box takes the items
// with its updates switched off and shows them at once at the end.
void FillSource(HWND page, USHORT id, const TableTextColumn* names, std::string_view prefix,
                const ReleaseOrderIndex& index) {
  HWND list = WinWindowFromID(page, id);
  WinEnableWindowUpdate(list, FALSE);
  WinSendMsg(list, LM_DELETEALL, MPVOID, MPVOID);
  ULONG n = names != nullptr ? ColumnEntries(*names) : 0;
  for (ULONG i = 0; i < n; ++i) {
    PCSZ typeName = names->slots[i];
    if (IsCommentEntry(typeName)) continue;
    PCSZ name = DerivedName(typeName).data();
    if (!index.contains(prefix, name))
      WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(name));
  }
  WinEnableWindowUpdate(list, TRUE);
}

void RefreshSources(HWND page) {
  ClassNotebookData* data = PageData(page);
  if (data == nullptr) return;
  ReleaseOrderIndex index(data->slots.releaseOrder);
  FillSource(page, kMethodList, MethodNames(*data), kMethodPrefix, index);
  FillSource(page, kDataList, VariableNames(*data), kDataPrefix, index);
}

// The page's own copies of the methods and variables, loaded when no page holds the live
// record; a copy that a slot still holds is released first.
void LoadOwnCopies(HWND page, ClassNotebookData& data) {
  WPObject* notebook = PageNotebook(page);
  NotebookMemory memory = PageMemory(page);
  DeleteRecord(memory, data.slots.releaseOrderMethods);
  DeleteRecord(memory, data.slots.releaseOrderData);
  if (data.slots.newMethods == nullptr) {
    data.slots.releaseOrderMethods = NewRecord<NewMethodsRecord>(memory);
    if (data.slots.releaseOrderMethods != nullptr)
      getmeth1(notebook, data.slots.releaseOrderMethods);
  }
  if (data.slots.dataSection == nullptr) {
    data.slots.releaseOrderData = NewRecord<DataSectionRecord>(memory);
    if (data.slots.releaseOrderData != nullptr) getdata1(notebook, data.slots.releaseOrderData);
  }
}

void ShowReleaseOrder(HWND page, const ReleaseOrderList& list) {
  HWND box = WinWindowFromID(page, kReleaseList);
  WinEnableWindowUpdate(box, FALSE);
  ULONG n = ColumnEntries(list.entries);
  for (ULONG i = 0; i < n; ++i)
    WinSendMsg(box, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(list.entries.slots[i]));
  WinEnableWindowUpdate(box, TRUE);
}

void Create(HWND page, MPARAM mp2) {
  ClassNotebookData* data = PageCreate(page, mp2, kPage);
  if (data == nullptr) return;
  ShowReleaseOrder(page, *data->slots.releaseOrder);
  LoadOwnCopies(page, *data);
  RefreshSources(page);
}

void Add(HWND page) {
  USHORT source = kMethodList;
  std::string_view prefix = kMethodPrefix;
  LONG selected = ListSelection(page, kMethodList);
  if (selected == LIT_NONE) {
    source = kDataList;
    prefix = kDataPrefix;
    selected = ListSelection(page, kDataList);
  }
  if (selected == LIT_NONE) {
    PageMessage(kNothingToAdd, kEntryErrorTitle);
    return;
  }
  LONG n = ListCount(page, kReleaseList);
  if (n >= static_cast<LONG>(kReleaseOrderSlots)) {
    PageMessage(kReleaseOrderFull, kOverflowErrorTitle);
    return;
  }
  std::string entry(prefix);
  entry += ListItemText(page, source, selected, kDescriptionLimit);
  ListDeleteItem(page, source, selected);
  ListAppend(page, kReleaseList, entry.c_str());
  ClassNotebookData* data = PageData(page);
  if (data == nullptr || data->slots.releaseOrder == nullptr) return;
  NotebookMemory memory = PageMemory(page);
  auto& entries = data->slots.releaseOrder->entries;
  SetColumnText(memory, entries, static_cast<ULONG>(n), entry);
  if (n + 1 < static_cast<LONG>(kReleaseOrderSlots))
    SetColumnText(memory, entries, static_cast<ULONG>(n + 1), "");
}

// The release order list again from list box 312: its items in order, the ending empty text,
// and no text behind it.
void RebuildReleaseOrder(HWND page, ReleaseOrderList& list) {
  NotebookMemory memory = PageMemory(page);
  ULONG n = static_cast<ULONG>(ListCount(page, kReleaseList));
  for (ULONG i = 0; i < n; ++i)
    SetColumnText(memory, list.entries, i,
                  ListItemText(page, kReleaseList, static_cast<LONG>(i), kDescriptionLimit));
  if (n < kReleaseOrderSlots) SetColumnText(memory, list.entries, n, "");
  for (ULONG i = n + 1; i < list.entries.allocated; ++i)
    memory.releaseText(&list.entries.slots[i]);
}

void Remove(HWND page) {
  LONG selected = ListSelection(page, kReleaseList);
  if (selected == LIT_NONE) {
    PageMessage(kNothingToRemove, kEntryErrorTitle);
    return;
  }
  ListDeleteItem(page, kReleaseList, selected);
  ClassNotebookData* data = PageData(page);
  if (data != nullptr && data->slots.releaseOrder != nullptr)
    RebuildReleaseOrder(page, *data->slots.releaseOrder);
  WinSendMsg(page, WM_ACTIVATE, MPFROMSHORT(TRUE), MPFROMHWND(page));
}

void Control(HWND page, MPARAM mp1) {
  USHORT id = ControlId(mp1);
  if (NotifyCode(mp1) == LN_ENTER) {
    if (id == kMethodList || id == kDataList)
      WinSendMsg(page, WM_SYSCOMMAND, MPFROMSHORT(kAddButton), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
    else if (id == kReleaseList)
      WinSendMsg(page, WM_SYSCOMMAND, MPFROMSHORT(kRemoveButton),
                 MPFROM2SHORT(CMDSRC_OTHER, FALSE));
  } else if (NotifyCode(mp1) == LN_SELECT) {
    // At most one source item is selected.
    if (id == kMethodList) ListDeselect(page, kDataList);
    else if (id == kDataList) ListDeselect(page, kMethodList);
  }
}

// The page's push buttons; false for any other command.
bool Command(HWND page, USHORT command) {
  switch (command) {
    case kAddButton: Add(page); return true;
    case kRemoveButton: Remove(page); return true;
    default: return false;
  }
}

// The own copies of the other pages' records go with the page.
void ReleaseOwnCopies(HWND page) {
  ClassNotebookData* data = PageData(page);
  if (data == nullptr) return;
  NotebookMemory memory = PageMemory(page);
  DeleteRecord(memory, data->slots.releaseOrderMethods);
  DeleteRecord(memory, data->slots.releaseOrderData);
}

void Activate(HWND page, MPARAM mp1) {
  if (SHORT1FROMMP(mp1)) RefreshSources(page);
}

}  // namespace

MRESULT EXPENTRY release1(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  static constexpr PageHandlers kHandlers{
      .create = Create,
      .control = Control,
      .activate = Activate,
      .command = Command,
      .release = ReleaseOwnCopies};
  return PageProcedure(kPage, kHandlers, hwnd, msg, mp1, mp2);
}
