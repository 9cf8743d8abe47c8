// The Overridden Methods page (page 20): the ancestors' methods that the class overrides, each
// with its name, description and three flags, and the notebook's class prefix. List box 865
// shows the names of the method table (item i is entry i); list box 855 offers the known
// parent methods, those of the parent method list that the table does not override yet.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "quillery/pages/listcolumns.h"
#include "quillery/pages/listpage.h"
#include "quillery/pages/methods2_ids.h"
#include "quillery/pages/pageframe.h"
#include "quillery/pages/pages.h"
#include "quillery/records/methods.h"
#include "quillery/records/release.h"

namespace {

using namespace methods2_ids;

constexpr int kPage = 20;

// The buttons of the three flags, in the order of the record's flag columns.
constexpr USHORT kFlagButtons[kOverrideFlags] = {kPublic, kPrivate, kClass};
// A reset editor: Public set, Private and Class clear.
constexpr LONG kResetFlags[kOverrideFlags] = {1, 0, 0};

constexpr PCSZ kNeedPrefix =
    "When overriding a class method, you MUST include a class prefix!  Please enter a class "
    "prefix and retry.";
constexpr PCSZ kNeedName =
    "You must first either enter an overridden method name or select a method from the known "
    "parent methods.";
constexpr PCSZ kComment = "This is a comment and may not be overridden!";
constexpr PCSZ kTableFull = "You have overridden the maximum number of methods allowed.";

constexpr ListPage kList{kOverrideList, kFlagButtons, kClass, kPrefix,
                         "You must first select a method from the list box."};

OverriddenMethodsRecord* Record(HWND page) {
  ClassNotebookData* data = PageData(page);
  return data != nullptr ? data->slots.overriddenMethods : nullptr;
}

ParentMethodList* ParentMethods(HWND page) {
  ClassNotebookData* data = PageData(page);
  return data != nullptr ? data->parentMethodList : nullptr;
}

// The parent method list is read anew each time the page is created and stays with the
// notebook after the page is gone.
void LoadParentMethods(HWND page) {
  ClassNotebookData* data = PageData(page);
  if (data == nullptr) return;
  NotebookMemory memory = PageMemory(page);
  DeleteRecord(memory, data->parentMethodList);
  ParentMethodList* list = NewRecord<ParentMethodList>(memory);
  if (list == nullptr) return;
  data->parentMethodList = list;
  getmeths(PageNotebook(page), list);
}

// The name that overrides a parent method. A user class's method-list file is its New Methods
// page file, whose names hold the return type ("void Increment"): there the method's name is
// the derived name. The system classes' names have no blank and stand as they are; a comment
// names no method and stays whole.
std::string_view OverrideName(std::string_view name) {
  return name.starts_with("--") ? name : DerivedName(name);
}

void UpperCase(char* text, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i)
    if (text[i] >= 'a' && text[i] <= 'z') text[i] = static_cast<char>(text[i] - 'a' + 'A');
}

// Names for membership tests without regard to letter case, kept in their upper-case forms:
// the keys lie one after the other in one buffer, and an open-addressed table of at least
// twice their number finds them by hash, so that building and asking cost a step per name.
// It takes at most the number of names it was made for, so the table always has room.
class NameSet {
 public:
  explicit NameSet(std::size_t expected) {
    std::size_t size = 16;
    while (size < 2 * expected) size *= 2;
    slots_.assign(size, 0);
    offsets_.reserve(expected + 1);
    offsets_.push_back(0);
  }

  void insert(std::string_view name) {
    std::size_t start = keys_.size();
    keys_.append(name);
    UpperCase(keys_.data() + start, name.size());
    std::string_view key(keys_.data() + start, name.size());
    std::size_t slot = find(key);
    if (slots_[slot] != 0) {
      keys_.resize(start);  // already held
      return;
    }
    offsets_.push_back(static_cast<std::uint32_t>(keys_.size()));
    slots_[slot] = static_cast<std::uint32_t>(offsets_.size() - 1);
  }

  // The name given in upper case.
  bool containsUpper(std::string_view key) const { return slots_[find(key)] != 0; }

 private:
  // FNV-1a.
  static std::size_t Hash(std::string_view key) {
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : key) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return static_cast<std::size_t>(hash);
  }

  std::string_view key(std::uint32_t entry) const {
    return std::string_view(keys_.data() + offsets_[entry - 1],
                            offsets_[entry] - offsets_[entry - 1]);
  }

  // The slot that holds the key, or the empty slot where it would go.
  std::size_t find(std::string_view wanted) const {
    std::size_t mask = slots_.size() - 1;
    std::size_t slot = Hash(wanted) & mask;
    while (slots_[slot] != 0 && key(slots_[slot]) != wanted) slot = (slot + 1) & mask;
    return slot;
  }

  std::string keys_;
  std::vector<std::uint32_t> offsets_;  // entry i (from 1) runs from offsets_[i - 1]
  std::vector<std::uint32_t> slots_;    // entry numbers, 0 for an empty slot
};

NameSet OverriddenNames(const OverriddenMethodsRecord& record) {
  ULONG entries = ColumnEntries(record.names);
  NameSet names(entries);
  // Compared as the known methods are: by the name a declaration names.
  for (ULONG i = 0; i < entries; ++i) names.insert(OverrideName(record.names.slots[i]));
  return names;
}

void EnablePrefix(HWND page, const OverriddenMethodsRecord& record) {
  EnablePrefix(page, kList, record.editFlags[kOverrideClass]);
}

// List 855 follows the table: every parent method that no entry overrides, in list order.
// Membership goes through a set of the overridden names, so a refresh of full tables stays
// one pass over each.
void RefreshKnownMethods(HWND page) {
  OverriddenMethodsRecord* record = Record(page);
  if (record == nullptr) return;
  ShowPrefix(page, kList, record->editFlags[kOverrideClass]);
  HWND known = WinWindowFromID(page, kKnownList);
  auto top = static_cast<SHORT>(LONGFROMMR(WinSendMsg(known, LM_QUERYTOPINDEX, MPVOID, MPVOID)));
  WinEnableWindowUpdate(known, FALSE);
  WinSendMsg(known, LM_DELETEALL, MPVOID, MPVOID);
  if (const ParentMethodList* parents = ParentMethods(page)) {
    NameSet overridden = OverriddenNames(*record);
    std::string key;
    ULONG entries = ColumnEntries(parents->names);
    for (ULONG i = 0; i < entries; ++i) {
      PSZ name = parents->names.slots[i];
      key.assign(OverrideName(name));
      UpperCase(key.data(), key.size());
      if (!overridden.containsUpper(key))
        WinSendMsg(known, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(name));
    }
  }
  if (top >= 0) WinSendMsg(known, LM_SETTOPINDEX, MPFROMSHORT(top), MPVOID);
  WinEnableWindowUpdate(known, TRUE);
}

// The parent method list's entry of a known method, or -1: the entry at the item's index when
// its name is the item's text, otherwise the first entry of that name, which is the nearest
// ancestor's. Names compare exactly.
LONG KnownEntry(HWND page, const ParentMethodList& parents, LONG item) {
  std::string text = ListItemText(page, kKnownList, item, kDescriptionLimit);
  PSZ atIndex = ColumnAt(parents.names, static_cast<ULONG>(item));
  if (atIndex != nullptr && text == atIndex) return item;
  ULONG entries = ColumnEntries(parents.names);
  for (ULONG i = 0; i < entries; ++i)
    if (text == parents.names.slots[i]) return static_cast<LONG>(i);
  return -1;
}

// The editor shows a name, a description and flags, and holds them as its working fields.
void ShowEditor(HWND page, OverriddenMethodsRecord& record, PCSZ name, PCSZ description,
                const LONG* flags) {
  NotebookMemory memory = PageMemory(page);
  memory.setText(&record.editName, name != nullptr ? name : "");
  memory.setText(&record.editDescription, description != nullptr ? description : "");
  ShowText(page, kName, name);
  ShowText(page, kDescription, description);
  ShowFlags(page, kList, record.editFlags, flags);
}

void ResetEditor(HWND page, OverriddenMethodsRecord& record) {
  ShowEditor(page, record, "", "", kResetFlags);
  EnableItem(page, kPrefix, false);
}

void Create(HWND page, MPARAM mp2) {
  if (PageCreate(page, mp2, kPage) == nullptr) return;
  LoadParentMethods(page);
  OverriddenMethodsRecord* record = Record(page);
  ResetEditor(page, *record);
  SetEntryLimit(page, kName);
  SetEntryLimit(page, kPrefix);
  SetEditorLimit(page, kDescription, kDescriptionLimit);
  ShowPrefix(page, kList, record->editFlags[kOverrideClass]);
  FillList(page, kList, record->names);
}

// The name that Add takes from the selected known method, or false (with the message shown)
// when it is a comment or names no method.
bool KnownMethodName(HWND page, LONG item, std::string& name) {
  std::string text = ListItemText(page, kKnownList, item, kDescriptionLimit);
  if (IsCommentEntry(text.c_str())) {
    PageMessage(kComment, kEntryErrorTitle);
    return false;
  }
  const ParentMethodList* parents = ParentMethods(page);
  LONG entry = parents != nullptr ? KnownEntry(page, *parents, item) : -1;
  name = OverrideName(entry >= 0 ? std::string_view(parents->names.slots[entry]) : text);
  // A declaration with nothing after its return type ("int ") names no method: an empty name
  // would end the table and lose the entries after it.
  if (name.empty()) {
    PageMessage(kNeedName, kEntryErrorTitle);
    return false;
  }
  return true;
}

// After Add and Delete: a fresh editor, no known method chosen, and list 855 following the
// table.
void AfterChange(HWND page, OverriddenMethodsRecord& record) {
  ResetEditor(page, record);
  ListDeselect(page, kKnownList);
  RefreshKnownMethods(page);
}

bool HoldsRecord(HWND page) { return Record(page) != nullptr; }

void StoreOverride(HWND page, ULONG n, const std::string& name) {
  OverriddenMethodsRecord* record = Record(page);
  NotebookMemory memory = PageMemory(page);
  AppendName(memory, record->names, n, name);
  SetColumnText(memory, record->descriptions, n, ItemText(page, kDescription, kDescriptionLimit));
  StoreFlags(page, kList, memory, record->flags, n);
  AfterChange(page, *record);
}

constexpr ListAdd kAdd{.holdsRecord = HoldsRecord,
                       .needPrefix = kNeedPrefix,
                       .nameField = kName,
                       .knownList = kKnownList,
                       .knownName = KnownMethodName,
                       .needName = kNeedName,
                       .mostEntries = kTableSlots,
                       .tableFull = kTableFull,
                       .storeEntry = StoreOverride};

void DeleteOverride(HWND page) {
  OverriddenMethodsRecord* record = Record(page);
  if (record == nullptr) return;
  LONG selected = DeleteSelected(page, kList);
  if (selected == LIT_NONE) return;
  NotebookMemory memory = PageMemory(page);
  RebuildColumnFromList(page, kOverrideList, kEntryLimit, memory, record->names);
  auto index = static_cast<ULONG>(selected);
  RemoveColumnSlot(memory, record->descriptions, index);
  for (TableFlagColumn& column : record->flags) RemoveColumnSlot(column, index);
  AfterChange(page, *record);
}

void Clear(HWND page) {
  OverriddenMethodsRecord* record = Record(page);
  if (record == nullptr) return;
  ListDeselect(page, kKnownList);
  ListDeselect(page, kOverrideList);
  ResetEditor(page, *record);
}

// A known method starts an override with the ancestor's description and flags; its name
// comes from the list when Add is pressed with the name field empty.
void ShowKnownMethod(HWND page, OverriddenMethodsRecord& record) {
  LONG item = ListSelection(page, kKnownList);
  const ParentMethodList* parents = ParentMethods(page);
  if (item == LIT_NONE || parents == nullptr) return;
  ListDeselect(page, kOverrideList);
  LONG entry = KnownEntry(page, *parents, item);
  if (entry < 0) return;
  auto i = static_cast<ULONG>(entry);
  LONG flags[kOverrideFlags];
  for (int f = 0; f < kOverrideFlags; ++f) flags[f] = ColumnAt(parents->flags[f], i);
  ShowEditor(page, record, "", ColumnAt(parents->descriptions, i), flags);
  EnablePrefix(page, record);
}

void ShowOverride(HWND page, OverriddenMethodsRecord& record) {
  LONG selected = ListSelection(page, kOverrideList);
  if (selected == LIT_NONE) return;
  ListDeselect(page, kKnownList);
  auto i = static_cast<ULONG>(selected);
  LONG flags[kOverrideFlags];
  for (int f = 0; f < kOverrideFlags; ++f) flags[f] = ColumnAt(record.flags[f], i);
  ShowEditor(page, record, ColumnAt(record.names, i), ColumnAt(record.descriptions, i), flags);
  EnablePrefix(page, record);
}

void Notify(HWND page, MPARAM mp1) {
  USHORT id = ControlId(mp1);
  USHORT code = NotifyCode(mp1);
  OverriddenMethodsRecord* record = Record(page);
  if (record == nullptr) return;
  // A typed name and a known method are never chosen together.
  if (id == kName && code == EN_SETFOCUS) ListDeselect(page, kKnownList);
  if (id == kName && code == EN_KILLFOCUS)
    StoreEditorText(page, kName, &record->editName, kEntryLimit);
  if (id == kPrefix && code == EN_KILLFOCUS) StorePrefix(page, kList);
  if (ReadsButtons(mp1)) {
    ReadFlags(page, kList, record->editFlags);
    EnablePrefix(page, *record);
  }
  if (id == kDescription && code == MLN_KILLFOCUS)
    StoreEditorText(page, kDescription, &record->editDescription, kDescriptionLimit);
  if (id == kKnownList && code == LN_SELECT) ShowKnownMethod(page, *record);
  if (id == kOverrideList && code == LN_SELECT) ShowOverride(page, *record);
  if (id == kKnownList && code == LN_ENTER) AddEntry(page, kList, kAdd);
}

// The page's push buttons; false for any other command.
bool Command(HWND page, USHORT command) {
  switch (command) {
    case kAddButton:
      AddEntry(page, kList, kAdd);
      return true;
    case kDeleteButton:
      DeleteOverride(page);
      return true;
    case kClearButton:
      Clear(page);
      return true;
    default:
      return false;
  }
}

void Activate(HWND page, MPARAM mp1) {
  if (SHORT1FROMMP(mp1)) RefreshKnownMethods(page);
}

}  // namespace

MRESULT EXPENTRY methods2(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  static constexpr PageHandlers kHandlers{
      .create = Create,
      .control = Notify,
      .activate = Activate,
      .command = Command};
  return PageProcedure(kPage, kHandlers, hwnd, msg, mp1, mp2);
}
