// A seeded random walk through the settings pages of a class notebook, as a person uses
// them: texts typed into fields and left, buttons clicked, list items chosen and double-clicked,
// pages turned, the notebook closed and reopened, the shell restarted now and then. After every
// action the pages must agree with their records (each list box item by item with its table),
// the action must have done what the page promises, and after a close and a reopen every page
// must read back what it wrote.
//
// The fixed seeds below run in the suite. To hunt, QUILLERY_RANDOM_SEED=N runs seed N alone
// (with QUILLERY_RANDOM_SEEDS=K the seeds N to N + K - 1) and QUILLERY_RANDOM_STEPS=M gives each
// run M actions. A failing run names its seed and step and lists the actions that led there.
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dos/path.h"
#include "platform/pm/core.h"
#include "platform/pm/listbox.h"
#include "platform/pm/notebook.h"
#include "platform/pm/pmwin.h"
#include "platform/wps/names.h"
#include "platform/wps/wpobject.h"
#include "quillery/pages/class1_ids.h"
#include "quillery/pages/class2_ids.h"
#include "quillery/pages/class3_ids.h"
#include "quillery/pages/compopt1_ids.h"
#include "quillery/pages/compopt2_ids.h"
#include "quillery/pages/compopt3_ids.h"
#include "quillery/pages/data1_ids.h"
#include "quillery/pages/include1_ids.h"
#include "quillery/pages/metapcls_ids.h"
#include "quillery/pages/methods1_ids.h"
#include "quillery/pages/methods2_ids.h"
#include "quillery/pages/pagedialog.h"
#include "quillery/pages/passthru_ids.h"
#include "quillery/pages/release1_ids.h"
#include "quillery/records/classsec.h"
#include "quillery/records/compopt.h"
#include "quillery/records/data.h"
#include "quillery/records/include.h"
#include "quillery/records/metapcls.h"
#include "quillery/records/methods.h"
#include "quillery/records/pagestore.h"
#include "quillery/records/passthru.h"
#include "quillery/records/release.h"
#include "tests/quillery/pages/page_fixture.h"
#include "tests/support/host_files.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

using Texts = std::vector<std::string>;

constexpr std::uint32_t kSeeds[] = {1, 2, 3, 5, 8, 13, 21, 34};
constexpr int kSteps = 1000;

// The notebook lies in the folder of a class of ours below WPObject, whose method-list file
// (a New Methods page file) offers comments, names in two letter cases and declarations with
// return types, one of them without a name.
const Texts kFolders = {"SOMObject", "WPObject", "Gadget"};
constexpr const char* kFolderTitle = "Gadget";
constexpr const char* kGadgetInterface = "gadget.sc";

// ---- The pages' controls and messages ----------------------------------------------------

// Compiler Options page 3.
constexpr USHORT kMiscOptionBoxes[] = {compopt3_ids::kSuppressWarnings,
                                       compopt3_ids::kVerifyReleaseOrder,
                                       compopt3_ids::kDisplayVersion, compopt3_ids::kPragmas};
// Data page (18).
constexpr USHORT kDataFlags[] = {data1_ids::kPrivate, data1_ids::kPublic, data1_ids::kInternal,
                                 data1_ids::kClass};
// New Methods page (19).
constexpr USHORT kNewFlags[] = {methods1_ids::kPublic,    methods1_ids::kPrivate,
                                methods1_ids::kMethod,    methods1_ids::kProcedure,
                                methods1_ids::kOffset,    methods1_ids::kNameLookup,
                                methods1_ids::kClass};
constexpr LONG kNewResetFlags[] = {1, 0, 1, 0, 1, 0, 0};
// Overridden Methods page (20).
constexpr USHORT kOverFlags[] = {methods2_ids::kPublic, methods2_ids::kPrivate,
                                 methods2_ids::kClass};
constexpr LONG kOverResetFlags[] = {1, 0, 0};

std::string Box(std::string_view title, std::string_view text) {
  return "message \"" + std::string(title) + "\" \"" + std::string(text) + "\" -> OK";
}
std::string EntryError(std::string_view text) { return Box("Entry error.", text); }
std::string OverflowError(std::string_view text) { return Box("Overflow error.", text); }

const std::string kDataNoName =
    EntryError("You must first enter an instance variable type and name.");
const std::string kDataNoSelection =
    EntryError("You must first select an instance variable from the list box.");
const std::string kNewNeedPrefix = EntryError(
    "When creating a class method, you MUST include a class prefix!  Please enter a class "
    "prefix and retry.");
const std::string kNewNoName = EntryError("You must first enter a new method type and name.");
const std::string kNoMethodSelection =
    EntryError("You must first select a method from the list box.");
const std::string kOverNeedPrefix = EntryError(
    "When overriding a class method, you MUST include a class prefix!  Please enter a class "
    "prefix and retry.");
const std::string kOverNoName = EntryError(
    "You must first either enter an overridden method name or select a method from the known "
    "parent methods.");
const std::string kOverComment = EntryError("This is a comment and may not be overridden!");
const std::string kNoAncestor = EntryError("You must first enter an ancestor filename.");
const std::string kAncestorsFull =
    OverflowError("You have entered the maximum number of ancestor filenames allowed.");
const std::string kNoAncestorSelection =
    EntryError("You must first select an ancestor filename from the list box.");
const std::string kNothingToAdd = EntryError(
    "You must first select either a data item or method from the list boxes to add to the "
    "release order.");
const std::string kNothingToRemove =
    EntryError("You must first select an item from the release order list box.");

// ---- Small helpers ------------------------------------------------------------------------

std::string S(PCSZ text) { return text != nullptr ? text : ""; }

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return strcasecmp(a.c_str(), b.c_str()) == 0;
}

bool AllDigits(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// A text as the action list shows it: line breaks escaped, long texts summarised.
std::string Quoted(const std::string& text) {
  if (text.size() > 60) {
    return "<" + std::to_string(text.size()) + " characters: \"" + Quoted(text.substr(0, 20)) +
           "...\">";
  }
  std::string out = "\"";
  for (char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
  return out + "\"";
}

// The release order's derived name: the text after the first blank, less one leading asterisk.
std::string DerivedName(const std::string& typeName) {
  std::size_t blank = typeName.find(' ');
  if (blank == std::string::npos) return typeName;
  std::string name = typeName.substr(blank + 1);
  return StartsWith(name, "*") ? name.substr(1) : name;
}

// The method-list file name of a class: its stem (the name up to eight characters, else the
// first four and the last four) and ".MTH".
std::string MethodListFile(const std::string& className) {
  std::string stem = className.size() <= 8
                         ? className
                         : className.substr(0, 4) + className.substr(className.size() - 4);
  return stem + ".MTH";
}

std::string JoinDos(const std::string& directory, const std::string& name) {
  return directory.size() == 3 ? directory + name : directory + "\\" + name;
}

// The directory that a text names, as a directory field stores it: a text with its drive and
// root as typed, any other (a lone backslash, ".") as the full path that it stands for, so that
// the files joined to it keep their place. Empty when the text names no directory.
std::string DirectoryStored(const std::string& text) {
  DosResolvedPath resolved;
  if (text.empty() || DosResolvePath(text.c_str(), &resolved) != NO_ERROR || !resolved.exists ||
      !resolved.isDirectory)
    return {};
  bool full = text.size() >= 3 && text[1] == ':' && text[2] == '\\';
  return full ? text : resolved.dosPath;
}

// A method-list file in the layout of a New Methods page file: public, private and class flags
// as given, the other flag columns 0, empty parameter texts.
struct ListedMethod {
  std::string name;
  int isPublic, isPrivate, isClass;
  std::string description;
};

std::string MethodListText(const std::vector<ListedMethod>& methods) {
  std::string text;
  for (const ListedMethod& m : methods) text += m.name + "\r\n";
  text += "\r\n";
  for (int column = 0; column < 7; ++column)
    for (const ListedMethod& m : methods) {
      int flag = column == 0 ? m.isPublic : column == 1 ? m.isPrivate : column == 6 ? m.isClass
                                                                                   : 0;
      text += std::to_string(flag) + "\r\n";
    }
  for (std::size_t i = 0; i < methods.size(); ++i) text += "\x01\r\n";
  for (const ListedMethod& m : methods) {
    std::string description;
    for (char c : m.description) description += c == '\n' ? std::string("\r\n") : std::string(1, c);
    text += description + "\r\n\x01\r\n";
  }
  return text;
}

const std::vector<ListedMethod> kGadgetMethods = {
    {"void Increment", 1, 0, 0, "Counts one up."},
    {"-- counters", 1, 0, 0, ""},
    {"char *getName", 0, 1, 0, "The name,\nas a text."},
    {"wpInitData", 1, 0, 0, "Gadget's own initialisation."},
    {"Reset", 1, 0, 0, "Back to zero."},
    {"reset", 0, 1, 1, "The other reset."},
    {"--", 1, 0, 0, ""},
    {"clsCreate", 1, 0, 1, "Makes a gadget class."},
    {"int ", 1, 0, 0, "A declaration without its name, as the New Methods page takes it."},
};

// The texts of one table entry and its flags, in column order.
struct Entry {
  Texts texts;
  std::vector<LONG> flags;
  bool operator==(const Entry&) const = default;
};
using Table = std::vector<Entry>;

void PrintTo(const Entry& e, std::ostream* out);

std::string Show(const Table& table) {
  std::ostringstream out;
  out << table.size() << " entries";
  for (const Entry& e : table) {
    out << "\n    ";
    PrintTo(e, &out);
  }
  return out.str();
}

void PrintTo(const Entry& e, std::ostream* out) {
  for (const std::string& t : e.texts) *out << Quoted(t) << ' ';
  for (LONG f : e.flags) *out << f;
}

// A table of parallel columns as it stands: the entries up to the first empty name. It must end
// with the empty name, hold nothing behind that, and no text or flag beyond its entries.
template <ULONG Capacity>
Table ReadColumns(const TextColumn<Capacity>& names,
                  std::initializer_list<const TextColumn<Capacity>*> texts,
                  std::initializer_list<const FlagColumn<Capacity>*> flags, Texts* problems) {
  ULONG n = ColumnEntries(names);
  Table table(n);
  for (ULONG i = 0; i < n; ++i) {
    table[i].texts.push_back(names.slots[i]);
    for (const TextColumn<Capacity>* column : texts)
      table[i].texts.push_back(S(ColumnAt(*column, i)));
    for (const FlagColumn<Capacity>* column : flags) table[i].flags.push_back(ColumnAt(*column, i));
  }
  if (n < Capacity && (n >= names.allocated || names.slots[n] == nullptr))
    problems->push_back("no empty name ends the table of " + std::to_string(n) + " entries");
  for (ULONG i = n + 1; i < names.allocated; ++i)
    if (names.slots[i] != nullptr)
      problems->push_back("name slot " + std::to_string(i) + " behind the end holds " +
                          Quoted(names.slots[i]));
  for (const TextColumn<Capacity>* column : texts)
    for (ULONG i = n; i < column->allocated; ++i)
      if (column->slots[i] != nullptr)
        problems->push_back("text slot " + std::to_string(i) + " beyond the entries holds " +
                            Quoted(column->slots[i]));
  for (const FlagColumn<Capacity>* column : flags)
    for (ULONG i = n; i < column->allocated; ++i)
      if (column->slots[i] != 0)
        problems->push_back("flag slot " + std::to_string(i) + " beyond the entries holds " +
                            std::to_string(column->slots[i]));
  return table;
}

// The blocks of the notebook's memory that a parent method list holds.
std::size_t BlocksOf(const ParentMethodList* list) {
  if (list == nullptr) return 0;
  std::size_t blocks = 1;
  auto texts = [&blocks](const TableTextColumn& column) {
    if (column.slots == nullptr) return;
    ++blocks;
    for (ULONG i = 0; i < column.allocated; ++i)
      if (column.slots[i] != nullptr) ++blocks;
  };
  texts(list->names);
  texts(list->descriptions);
  for (const TableFlagColumn& column : list->flags)
    if (column.slots != nullptr) ++blocks;
  return blocks;
}

// ---- What a page's controls are -----------------------------------------------------------

struct Layout {
  std::vector<USHORT> entries, editors, lists, pushButtons, choiceButtons;
};

Layout LayoutOf(HWND page) {
  Layout layout;
  pm::Core& core = pm::Core::get();
  pm::Window* w = core.window(page);
  if (w == nullptr) return layout;
  for (HWND child : w->children) {
    pm::Window* c = core.window(child);
    if (c == nullptr || c->id == methods1_ids::kUnnamed) continue;
    switch (c->kind) {
      case pm::WindowKind::EntryField: layout.entries.push_back(c->id); break;
      case pm::WindowKind::Mle: layout.editors.push_back(c->id); break;
      case pm::WindowKind::ListBox: layout.lists.push_back(c->id); break;
      case pm::WindowKind::Button:
        if ((c->style & BS_PRIMARYSTYLES) == BS_PUSHBUTTON) layout.pushButtons.push_back(c->id);
        else layout.choiceButtons.push_back(c->id);
        break;
      default: break;
    }
  }
  return layout;
}

// Controls of any page that exists, showing or not.
pm::Window* ControlOf(HWND page, USHORT id) {
  return pm::Core::get().window(WinWindowFromID(page, id));
}
std::string TextOf(HWND page, USHORT id) {
  pm::Window* w = ControlOf(page, id);
  return w != nullptr ? w->text : std::string();
}
LONG CheckOf(HWND page, USHORT id) {
  return static_cast<LONG>(WinQueryButtonCheckstate(page, id) & 0xFFFF);
}
bool EnabledOf(HWND page, USHORT id) {
  return WinIsWindowEnabled(WinWindowFromID(page, id)) != FALSE;
}
Texts ItemsOf(HWND page, USHORT id) {
  Texts items;
  pm::Window* w = ControlOf(page, id);
  if (w == nullptr) return items;
  if (auto* list = w->stateAs<pm::ListBoxState>())
    for (const pm::ListItem& item : list->items) items.push_back(item.text);
  return items;
}
LONG SelectedOf(HWND page, USHORT id) {
  return static_cast<SHORT>(LONGFROMMR(WinSendMsg(WinWindowFromID(page, id), LM_QUERYSELECTION,
                                                  MPFROMSHORT(LIT_FIRST), MPVOID)));
}

// ---- The stored text fields of the simple pages and how leaving them stores ----------------

enum class Rule {
  AsTyped,    // stored as typed, an empty text too
  Directory,  // an empty text keeps the stored one; a directory that does not exist is refused
  Digits,     // an empty text keeps the stored one; a non-digit is refused
  OidlFile,   // an empty text keeps the stored one; ".csc" appended when it has no period
  ScFile,     // an empty text keeps the stored one; ".SC" appended when it has no period
};

struct StoredField {
  int page;
  USHORT id;
  Rule rule;
};

constexpr StoredField kStoredFields[] = {
    {1, compopt1_ids::kCompilerField, Rule::Directory},
    {1, compopt1_ids::kIncludeField, Rule::AsTyped},
    {1, compopt1_ids::kOutputField, Rule::Directory},
    {1, compopt1_ids::kCommentBufferField, Rule::Digits},
    {1, compopt1_ids::kStringSpaceField, Rule::Digits},
    {1, compopt1_ids::kOidlFileField, Rule::OidlFile},
    {4, include1_ids::kParentField, Rule::ScFile},
    {4, include1_ids::kMetaclassField, Rule::ScFile},
    {5, class1_ids::kClassNameField, Rule::AsTyped},
    {5, class1_ids::kFileStemField, Rule::AsTyped},
    {5, class1_ids::kExternalStemField, Rule::AsTyped},
    {5, class1_ids::kFunctionPrefixField, Rule::AsTyped},
    {5, class1_ids::kExternalPrefixField, Rule::AsTyped},
    {6, class2_ids::kMajorVersionField, Rule::Digits},
    {6, class2_ids::kMinorVersionField, Rule::Digits},
    {6, class2_ids::kInitFunctionField, Rule::AsTyped},
    {7, class3_ids::kDescriptionField, Rule::AsTyped},
    {9, metapcls_ids::kMetaclass.nameField, Rule::AsTyped},
    {9, metapcls_ids::kMetaclass.descriptionEditor, Rule::AsTyped},
    {10, metapcls_ids::kParentClass.nameField, Rule::AsTyped},
    {10, metapcls_ids::kParentClass.descriptionEditor, Rule::AsTyped},
    {11, passthru_ids::kPages[0].editor, Rule::AsTyped},
    {12, passthru_ids::kPages[1].editor, Rule::AsTyped},
    {13, passthru_ids::kPages[2].editor, Rule::AsTyped},
    {14, passthru_ids::kPages[3].editor, Rule::AsTyped},
    {15, passthru_ids::kPages[4].editor, Rule::AsTyped},
    {16, passthru_ids::kPages[5].editor, Rule::AsTyped},
    {17, passthru_ids::kPages[6].editor, Rule::AsTyped},
};

const StoredField* FindStored(int page, USHORT id) {
  for (const StoredField& field : kStoredFields)
    if (field.page == page && field.id == id) return &field;
  return nullptr;
}

// The record text that a stored field edits; null while the page's slot is empty.
PSZ* StoredText(ClassNotebookData& d, int page, USHORT id) {
  RecordSlots& s = d.slots;
  switch (page) {
    case 1:
      if (s.compilerSetup == nullptr) return nullptr;
      switch (id) {
        case compopt1_ids::kCompilerField: return &s.compilerSetup->compilerDirectory;
        case compopt1_ids::kIncludeField: return &s.compilerSetup->includePath;
        case compopt1_ids::kOutputField: return &s.compilerSetup->outputDirectory;
        case compopt1_ids::kCommentBufferField: return &s.compilerSetup->commentBufferSize;
        case compopt1_ids::kStringSpaceField: return &s.compilerSetup->stringSpace;
        case compopt1_ids::kOidlFileField: return &s.compilerSetup->oidlFileName;
      }
      return nullptr;
    case 4:
      if (s.include == nullptr) return nullptr;
      return id == include1_ids::kParentField ? &s.include->parentFile : &s.include->metaclassFile;
    case 5:
      if (s.className == nullptr) return nullptr;
      switch (id) {
        case class1_ids::kClassNameField: return &s.className->className;
        case class1_ids::kFileStemField: return &s.className->fileStem;
        case class1_ids::kExternalStemField: return &s.className->externalStem;
        case class1_ids::kFunctionPrefixField: return &s.className->functionPrefix;
        case class1_ids::kExternalPrefixField: return &s.className->externalPrefix;
      }
      return nullptr;
    case 6:
      if (s.classAttributes == nullptr) return nullptr;
      switch (id) {
        case class2_ids::kMajorVersionField: return &s.classAttributes->majorVersion;
        case class2_ids::kMinorVersionField: return &s.classAttributes->minorVersion;
        case class2_ids::kInitFunctionField: return &s.classAttributes->classInitFunction;
      }
      return nullptr;
    case 7: return s.classDescription != nullptr ? &s.classDescription->description : nullptr;
    case 9:
      if (s.metaclass == nullptr) return nullptr;
      return id == metapcls_ids::kMetaclass.nameField ? &s.metaclass->name
                                                      : &s.metaclass->description;
    case 10:
      if (s.parentClass == nullptr) return nullptr;
      return id == metapcls_ids::kParentClass.nameField ? &s.parentClass->name
                                                        : &s.parentClass->description;
    default:
      if (page >= 11 && page <= 17 && s.passthru[page - 11] != nullptr)
        return &s.passthru[page - 11]->text;
      return nullptr;
  }
}

// The flags of a simple page's record with the buttons that show them.
std::vector<std::pair<LONG*, USHORT>> StoredFlags(ClassNotebookData& d, int page) {
  RecordSlots& s = d.slots;
  std::vector<std::pair<LONG*, USHORT>> flags;
  switch (page) {
    case 1:
      if (s.compilerSetup != nullptr)
        flags = {{&s.compilerSetup->v10Flag, compopt1_ids::kV10Button},
                 {&s.compilerSetup->v20Flag, compopt1_ids::kV20Button}};
      break;
    case 2:
      if (s.emitters != nullptr)
        for (int f = 0; f < kEmitterFlags; ++f)
          flags.push_back({&s.emitters->flags[f], f < 8 ? compopt2_ids::kV10Boxes[f]
                                                        : compopt2_ids::kV20Boxes[f - 8]});
      break;
    case 3:
      if (s.miscOptions != nullptr)
        for (int f = 0; f < kMiscOptionFlags; ++f)
          flags.push_back({&s.miscOptions->flags[f], kMiscOptionBoxes[f]});
      break;
    case 5:
      if (s.className != nullptr)
        flags = {{&s.className->noPrefixFlag, class1_ids::kNoPrefixButton},
                 {&s.className->functionPrefixFlag, class1_ids::kFunctionPrefixButton},
                 {&s.className->externalPrefixFlag, class1_ids::kExternalPrefixButton}};
      break;
    case 6:
      if (s.classAttributes != nullptr)
        flags = {{&s.classAttributes->globalFlag, class2_ids::kGlobalButton},
                 {&s.classAttributes->localFlag, class2_ids::kLocalButton}};
      break;
    default:
      if (page >= 11 && page <= 17 && s.passthru[page - 11] != nullptr) {
        const passthru_ids::PassthruIds& ids = passthru_ids::kPages[page - 11];
        PassthruRecord* r = s.passthru[page - 11];
        flags = {{&r->precedeFlag, ids.precede}, {&r->followFlag, ids.follow}};
      }
      break;
  }
  return flags;
}

bool IsListPage(int page) {
  return page == 4 || page == 8 || page == 18 || page == 19 || page == 20;
}

// ---- Actions ------------------------------------------------------------------------------

enum class Kind {
  Turn,          // to page `page`
  Reopen,        // close the notebook and open it again on `page`
  Restart,       // close the notebook, restart the shell, open it again on `page`
  TypeLeave,     // type `text` into `id` and leave the field
  TypeThen,      // type `text` into `id`, then click `then` (0: press Enter in the field)
  Click,         // click `id`
  Select,        // select item `index` of list `id`
  DoubleClick,   // select item `index` of list `id` and double-click it
  EnterList,     // select item `index` of list `id` and press Enter
  FocusLeave,    // put the focus into `id` and leave it
};

struct Action {
  Kind kind;
  int page = 0;
  USHORT id = 0;
  USHORT then = 0;
  LONG index = 0;
  std::string text = {};
};

std::string Describe(const Action& a) {
  std::string id = std::to_string(a.id);
  switch (a.kind) {
    case Kind::Turn: return "turn to page " + std::to_string(a.page);
    case Kind::Reopen: return "close and reopen on page " + std::to_string(a.page);
    case Kind::Restart: return "close, restart the shell, reopen on page " + std::to_string(a.page);
    case Kind::TypeLeave: return "type " + Quoted(a.text) + " into " + id + " and leave it";
    case Kind::TypeThen:
      return "type " + Quoted(a.text) + " into " + id +
             (a.then != 0 ? ", then click " + std::to_string(a.then) : ", then press Enter");
    case Kind::Click: return "click " + id;
    case Kind::Select: return "select item " + std::to_string(a.index) + " of " + id;
    case Kind::DoubleClick: return "double-click item " + std::to_string(a.index) + " of " + id;
    case Kind::EnterList: return "select item " + std::to_string(a.index) + " of " + id +
                                 " and press Enter";
    case Kind::FocusLeave: return "click into " + id + " and leave it";
  }
  return "?";
}

// What the showing page held before an action.
struct Before {
  std::map<USHORT, std::string> texts;
  std::map<USHORT, LONG> checks;
  std::map<USHORT, Texts> items;
  std::map<USHORT, LONG> selected;
  std::map<USHORT, std::string> stored;  // the record texts of the stored fields
  std::vector<LONG> flags;               // the record flags of a simple page
  Table table;
  std::string prefix;
  bool setupHeld = false;
  std::string notebookDirectory;
};

// The actions so far, for the report of a run that dies in a sanitizer.
const Texts* gActions = nullptr;
std::uint32_t gSeed = 0;

#if defined(__SANITIZE_ADDRESS__)
void PrintActionsAtDeath() {
  if (gActions == nullptr) return;
  std::fprintf(stderr, "random pages: seed %u died at action %zu; the actions:\n", gSeed,
               gActions->size());
  for (std::size_t i = 0; i < gActions->size(); ++i)
    std::fprintf(stderr, "  %zu. %s\n", i + 1, (*gActions)[i].c_str());
}
#endif

// ---- The walk -----------------------------------------------------------------------------

class RandomPagesTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testsupport::WriteHostFile(Host("C:\\SOM\\GADGET.MTH"),
                                           MethodListText(kGadgetMethods)));
    std::string table = ReadDosFile("C:\\SOM\\INCLUDE.WPS");
    ASSERT_FALSE(table.empty());
    ASSERT_TRUE(testsupport::WriteHostFile(
        Host("C:\\SOM\\INCLUDE.WPS"),
        table + "\r\n" + kFolderTitle + " " + kGadgetInterface + "\r\n"));
    std::filesystem::create_directories(base_ / "d" / "WORK");
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(PrintActionsAtDeath);
#endif
  }

  void TearDown() override {
    gActions = nullptr;
    PageTest::TearDown();
  }

  // Runs `steps` random actions from `seed`; the first failing check ends the run with the
  // actions that led there.
  void Walk(std::uint32_t seed, int steps) {
    rng_.seed(seed);
    gSeed = seed;
    gActions = &log_;
    notebook_ = NewNotebook(kFolders, "Walker");
    ASSERT_NE(notebook_, nullptr);
    baseBlocks_ = notebook_->memory().blocksHeld();
    Journal();
    int page = RandomPage();
    log_.push_back("open on page " + std::to_string(page));
    OpenOn(page);
    CheckStep();
    for (int step = 0; step < steps && !HasFailure(); ++step) {
      Action action = Pick();
      log_.push_back(Describe(action));
      Do(action);
    }
    if (HasFailure()) {
      std::ostringstream report;
      report << "seed " << seed << " failed at action " << log_.size() << "; the actions:";
      for (std::size_t i = 0; i < log_.size(); ++i) report << "\n  " << i + 1 << ". " << log_[i];
      ADD_FAILURE() << report.str();
    }
  }

  // ---- Choosing an action ----

  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  template <class T>
  const T& OneOf(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(Uniform(0, static_cast<int>(items.size()) - 1))];
  }
  // Half the turns go to the list pages, where a walk builds its tables.
  int RandomPage() {
    static constexpr int kListPages[] = {4, 8, 18, 19, 20};
    return Uniform(0, 1) ? kListPages[Uniform(0, 4)] : Uniform(kFirstPage, kLastPage);
  }

  // A text a person might type into the field.
  std::string RandomText(int page, USHORT id, bool editor) {
    static const Texts kNames = {
        "int count", "void setSize", "char *name", "char **table", "unsigned long size",
        "somInit", "void a", "long b", "INT COUNT", "x", "wpInitData", "WPINITDATA", "Reset",
        "void Increment", "clsCreate", "Alpha", "Beta Gamma", "MyFolder", "a.b", "wpfolder",
        "wpobject.sc", "myclass", "geo.csc", "gadget.SC", "count_"};
    // Blanks, comments, asterisks after a blank, declarations without a name.
    static const Texts kOdd = {"", " ", "  ", " a", "a ", "a  b", "--", "-- a comment", "--x",
                               "--void f", " *lead", "int *p", "void *grow", "x *", "a **",
                               " * ", "*", "int ", "void *"};
    static const Texts kDigits = {"32767", "0", "007", "12a", "1 2", "-1", "65536", "1"};
    static const Texts kDirectories = {"C:\\", "D:\\", "C:\\SOM", "D:\\WORK", "d:\\work",
                                       "c:\\", "Q:\\nope", "C:\\nowhere", "C:\\SOM\\",
                                       "C:\\CONFIG.SYS"};
    static const Texts kLines = {"line one\nline two", "\n", "a\n", "\nb", "a\n\nb",
                                 "trailing blank \n", "x\n-- y\n", "one line", "\n\n"};
    bool directoryField =
        page == 1 && (id == compopt1_ids::kCompilerField || id == compopt1_ids::kOutputField);
    bool digitField = (page == 1 && (id == compopt1_ids::kCommentBufferField ||
                                     id == compopt1_ids::kStringSpaceField)) ||
                      (page == 6 && id != class2_ids::kInitFunctionField);
    int roll = Uniform(0, 99);
    if (directoryField && roll < 50) return OneOf(kDirectories);
    if (digitField && roll < 50) return OneOf(kDigits);
    if (editor && roll < 35) return OneOf(kLines);
    if (roll < 3) {
      // Near the limits of the fields: 511 for an entry field, 4095 and 10239 for editors.
      static const int kLengths[] = {254, 255, 256, 510, 511, 512, 600, 4094, 4095, 4096, 10239,
                                     10240};
      int length = kLengths[Uniform(0, editor ? 11 : 6)];
      std::string text;
      for (int i = 0; i < length; ++i)
        text += editor && i % 61 == 60 ? '\n' : static_cast<char>('a' + i % 26);
      return text;
    }
    if (roll < 45) return OneOf(kNames);
    if (roll < 75) return OneOf(kOdd);
    if (roll < 82) return OneOf(kDigits);
    if (roll < 86) return OneOf(kDirectories);
    static const std::string kChars = "abcXYZ019 *-._:\\";
    std::string text;
    for (int i = Uniform(1, 12); i > 0; --i)
      text += kChars[static_cast<std::size_t>(Uniform(0, static_cast<int>(kChars.size()) - 1))];
    return text;
  }

  // The field of a list page whose text the page's Add takes, and the button that adds.
  static std::pair<USHORT, USHORT> AddField(int page) {
    switch (page) {
      case 4: return {include1_ids::kAncestorField, include1_ids::kAddButton};
      case 18: return {data1_ids::kTypeName, data1_ids::kAddButton};
      case 19: return {methods1_ids::kTypeName, methods1_ids::kAddButton};
      case 20: return {methods2_ids::kName, methods2_ids::kAddButton};
      default: return {0, 0};
    }
  }

  // The chances (per thousand) of the kinds of action: a list page gets more Adds, clicks and
  // selections, a simple page more typing.
  struct Chances {
    int turn, reopen, restart, typeLeave, typeThen, click, select, doubleClick, enterList;
  };
  static constexpr Chances kSimplePageChances = {120, 30, 7, 500, 0, 300, 0, 0, 0};
  static constexpr Chances kListPageChances = {80, 30, 7, 180, 230, 230, 170, 25, 20};

  Action Pick() {
    int page = CurrentPage();
    Layout layout = LayoutOf(Page());
    std::vector<USHORT> fields = layout.entries;
    fields.insert(fields.end(), layout.editors.begin(), layout.editors.end());
    const Chances& c = IsListPage(page) ? kListPageChances : kSimplePageChances;
    for (int attempt = 0; attempt < 20; ++attempt) {
      int roll = Uniform(0, 999);
      if ((roll -= c.turn) < 0) return {Kind::Turn, RandomPage()};
      if ((roll -= c.reopen) < 0) return {Kind::Reopen, RandomPage()};
      if ((roll -= c.restart) < 0) return {Kind::Restart, RandomPage()};
      if ((roll -= c.typeLeave) < 0) {
        if (fields.empty()) continue;
        // Now and then the focus goes into a field and out again without typing.
        if (Uniform(0, 9) == 0 && !layout.entries.empty())
          return {Kind::FocusLeave, page, OneOf(layout.entries)};
        USHORT id = OneOf(fields);
        bool editor = std::find(layout.editors.begin(), layout.editors.end(), id) !=
                      layout.editors.end();
        return {Kind::TypeLeave, page, id, 0, 0, RandomText(page, id, editor)};
      }
      if ((roll -= c.typeThen) < 0) {
        auto [field, add] = AddField(page);
        if (field == 0) continue;
        // On the New Methods and Overridden Methods pages the prefix too goes straight to Add.
        if ((page == 19 || page == 20) && Uniform(0, 3) == 0)
          field = page == 19 ? methods1_ids::kPrefix : methods2_ids::kPrefix;
        return {Kind::TypeThen, page, field, static_cast<USHORT>(Uniform(0, 2) ? add : 0), 0,
                RandomText(page, field, false)};
      }
      if ((roll -= c.click) < 0) {
        std::vector<USHORT> buttons = layout.choiceButtons;
        for (USHORT id : layout.pushButtons)
          if (id != kHelpButton || Uniform(0, 9) == 0) buttons.push_back(id);
        if (buttons.empty()) continue;
        return {Kind::Click, page, OneOf(buttons)};
      }
      if (layout.lists.empty()) continue;
      USHORT list = OneOf(layout.lists);
      auto count = static_cast<int>(Items(list).size());
      if (count == 0) continue;
      Kind kind = (roll -= c.select) < 0        ? Kind::Select
                  : (roll -= c.doubleClick) < 0 ? Kind::DoubleClick
                                                : Kind::EnterList;
      return {kind, page, list, 0, Uniform(0, count - 1)};
    }
    return {Kind::Turn, RandomPage()};
  }

  // ---- Doing it ----

  void Do(const Action& a) {
    switch (a.kind) {
      case Kind::Turn: {
        // Turning to the page that shows already activates nothing.
        int from = CurrentPage();
        Turn(a.page);
        journal_ = Journal();
        if (from == a.page) break;
        sourcesFresh_ = a.page == 8;
        CheckActivated(a.page);
        break;
      }
      case Kind::Reopen:
      case Kind::Restart:
        Reopen(a.page, a.kind == Kind::Restart);
        break;
      default:
        Interact(a);
        break;
    }
    if (!HasFailure()) CheckStep();
  }

  void OpenOn(int page) {
    Open(notebook_, page);
    seen_.clear();
    stale_.clear();
    sourcesFresh_ = page == 8;
  }

  // Closes the notebook, checks what a closed notebook holds, (restarts the shell and) opens it
  // again.
  void Reopen(int page, bool restart) {
    Leave();
    for (int written : CreatedPages()) persisted_[written] = RecordOf(written);
    bool newMethodsWritten = CreatedPages().contains(19);
    Close();
    journal_ = Journal();
    CheckMessageTitles();
    EXPECT_FALSE(IsOpen());
    CheckClosed(newMethodsWritten);
    if (HasFailure()) return;
    if (restart) {
      ObjectState before = StateOf();
      std::string path = notebook_->realPath();
      Restart();
      notebook_ = At(path);
      ASSERT_NE(notebook_, nullptr) << "no notebook at " << path << " after the restart";
      EXPECT_EQ(StateOf(), before) << "the notebook's saved state after the restart";
      baseBlocks_ = notebook_->memory().blocksHeld();
      journal_ = Journal();
      CheckMessageTitles();
    }
    OpenOn(page);
    journal_ = Journal();
  }

  void Interact(const Action& a) {
    int page = CurrentPage();
    HWND hwnd = Page();
    Before b;
    Result result = Result::Done;
    std::string typed;
    switch (a.kind) {
      case Kind::TypeLeave:
        b = Capture(page, hwnd);
        result = Type(a.id, a.text);
        typed = Text(a.id);
        directoryStored_ = DirectoryStored(typed);
        if (result == Result::Done) Leave();
        break;
      case Kind::TypeThen:
        Type(a.id, a.text);
        b = Capture(page, hwnd);
        result = a.then != 0 ? Click(a.then) : Enter(a.id);
        break;
      case Kind::Click:
        b = Capture(page, hwnd);
        result = Click(a.id);
        break;
      case Kind::Select:
        b = Capture(page, hwnd);
        result = Select(a.id, a.index);
        break;
      case Kind::DoubleClick:
      case Kind::EnterList:
        Select(a.id, a.index);
        b = Capture(page, hwnd);
        result = a.kind == Kind::DoubleClick ? DoubleClick(a.id) : Enter(a.id);
        break;
      case Kind::FocusLeave:
        b = Capture(page, hwnd);
        result = Focus(a.id);
        typed = Text(a.id);
        directoryStored_ = DirectoryStored(typed);
        if (result == Result::Done) Leave();
        break;
      default:
        break;
    }
    journal_ = Journal();
    CheckMessageTitles();
    if (!IsOpen()) {
      ADD_FAILURE() << "the settings notebook closed";
      return;
    }
    if (a.kind == Kind::Click && a.id == kHelpButton) VerifyHelp(page);
    if (IsListPage(page)) VerifyListPage(page, a, b, result, typed);
    else VerifySimplePage(page, a, b, result, typed);
  }

  // ---- Reading the pages and their records ----

  ClassNotebookData& D() { return *Data(notebook_); }

  // The pages (kFirstPage to kLastPage) whose windows exist, with their windows.
  std::map<int, HWND> PageWindows() {
    std::map<int, HWND> pages;
    pm::Window* w = pm::Core::get().window(SettingsNotebook());
    auto* state = w != nullptr ? w->stateAs<pm::NotebookState>() : nullptr;
    if (state == nullptr) return pages;
    for (std::size_t i = 0; i < state->pages.size() && i < std::size_t{kLastPage}; ++i)
      if (HWND page = state->pages[i].window; pm::Core::get().window(page) != nullptr)
        pages[static_cast<int>(i) + 1] = page;
    return pages;
  }
  std::set<int> CreatedPages() {
    std::set<int> pages;
    for (auto& [page, hwnd] : PageWindows()) pages.insert(page);
    return pages;
  }

  // The table of a list page; problems gathers what is wrong with its ending.
  Table TableOf(int page, Texts* problems) {
    RecordSlots& s = D().slots;
    switch (page) {
      case 4:
        if (s.include == nullptr) break;
        return ReadColumns(s.include->ancestorFiles, {}, {}, problems);
      case 8:
        if (s.releaseOrder == nullptr) break;
        return ReadColumns(s.releaseOrder->entries, {}, {}, problems);
      case 18: {
        DataSectionRecord* r = s.dataSection;
        if (r == nullptr) break;
        return ReadColumns(r->typeNames, {&r->descriptions},
                           {&r->privateFlags, &r->publicFlags, &r->internalFlags, &r->classFlags},
                           problems);
      }
      case 19: {
        NewMethodsRecord* r = s.newMethods;
        if (r == nullptr) break;
        return ReadColumns(r->typeNames, {&r->parameters, &r->descriptions},
                           {&r->flags[0], &r->flags[1], &r->flags[2], &r->flags[3], &r->flags[4],
                            &r->flags[5], &r->flags[6]},
                           problems);
      }
      case 20: {
        OverriddenMethodsRecord* r = s.overriddenMethods;
        if (r == nullptr) break;
        return ReadColumns(r->names, {&r->descriptions},
                           {&r->flags[0], &r->flags[1], &r->flags[2]}, problems);
      }
      default:
        break;
    }
    problems->push_back("page " + std::to_string(page) + " has no record in its slot");
    return {};
  }

  // What a page keeps in its page file, as texts: the fields of its record in file order.
  Texts RecordOf(int page) {
    Texts fields;
    ClassNotebookData& d = D();
    for (const StoredField& field : kStoredFields)
      if (field.page == page)
        if (PSZ* text = StoredText(d, page, field.id)) fields.push_back(S(*text));
    for (auto [flag, button] : StoredFlags(d, page)) fields.push_back(std::to_string(*flag));
    if (IsListPage(page)) {
      Texts problems;
      for (const Entry& e : TableOf(page, &problems)) {
        fields.insert(fields.end(), e.texts.begin(), e.texts.end());
        for (LONG f : e.flags) fields.push_back(std::to_string(f));
      }
    }
    return fields;
  }

  Before Capture(int page, HWND hwnd) {
    Before b;
    Layout layout = LayoutOf(hwnd);
    for (USHORT id : layout.entries) b.texts[id] = TextOf(hwnd, id);
    for (USHORT id : layout.editors) b.texts[id] = TextOf(hwnd, id);
    for (USHORT id : layout.choiceButtons) b.checks[id] = CheckOf(hwnd, id);
    for (USHORT id : layout.lists) {
      b.items[id] = ItemsOf(hwnd, id);
      b.selected[id] = SelectedOf(hwnd, id);
    }
    ClassNotebookData& d = D();
    for (const StoredField& field : kStoredFields)
      if (field.page == page)
        if (PSZ* text = StoredText(d, page, field.id)) b.stored[field.id] = S(*text);
    for (auto [flag, button] : StoredFlags(d, page)) b.flags.push_back(*flag);
    if (IsListPage(page)) {
      Texts problems;
      b.table = TableOf(page, &problems);
    }
    b.prefix = std::string(DataText(d.classPrefix));
    b.setupHeld = d.slots.compilerSetup != nullptr;
    b.notebookDirectory = std::string(DataText(d.notebookDirectory));
    return b;
  }

  // ---- Checks after every step ----

  // What a field shows of a stored text: an entry field holds at most 511 characters, so a
  // name that got its extension appended shows cut.
  std::string Shown(int page, USHORT id, const std::string& stored) {
    pm::Window* w = ControlOf(PageWindows()[page], id);
    bool entry = w != nullptr && w->kind == pm::WindowKind::EntryField;
    return entry ? stored.substr(0, 511) : stored;
  }

  Texts Messages() {
    Texts lines;
    for (const std::string& line : journal_)
      if (StartsWith(line, "message")) lines.push_back(line);
    return lines;
  }
  int RefusalBeeps() {
    int beeps = 0;
    for (const std::string& line : journal_)
      if (line == "beep 200 200") ++beeps;
    return beeps;
  }

  void CheckMessageTitles() {
    for (const std::string& line : Messages()) {
      bool known = false;
      for (const char* title : {"Entry error.", "Overflow error."})
        known = known || StartsWith(line, "message \"" + std::string(title) + "\"");
      // A disk error cannot happen here: every page file is writable.
      EXPECT_TRUE(known) << "a message box that no page shows here: " << line;
    }
  }

  void CheckStep() {
    CheckMessageTitles();
    ASSERT_TRUE(IsOpen());
    for (auto& [page, hwnd] : PageWindows()) {
      if (!seen_.contains(page)) {
        seen_.insert(page);
        CheckLoaded(page);
      }
      CheckPage(page, hwnd);
    }
  }

  // A page just created shows what its page file holds: what it wrote when it was last
  // destroyed. The parent class name always comes from the folder, and the parent file from the
  // include table when the table names one for the folder's class.
  void CheckLoaded(int page) {
    Texts now = RecordOf(page);
    if (page == 10) {
      EXPECT_EQ(now.at(0), kFolderTitle) << "the parent class name of a new page 10";
    }
    auto written = persisted_.find(page);
    if (written == persisted_.end()) return;
    Texts expected = written->second;
    if (page == 4 && !SameIgnoringCase(expected.at(0), kGadgetInterface))
      expected[0] = kGadgetInterface;
    if (page == 10) expected[0] = kFolderTitle;
    EXPECT_EQ(now, expected) << "page " << page << " does not read back what it wrote";
  }

  // The controls of a page agree with its record.
  void CheckPage(int page, HWND hwnd) {
    ClassNotebookData& d = D();
    HWND focus = pm::Core::get().focus();
    for (const StoredField& field : kStoredFields) {
      if (field.page != page) continue;
      PSZ* text = StoredText(d, page, field.id);
      if (text == nullptr) {
        ADD_FAILURE() << "page " << page << " has no record in its slot";
        return;
      }
      if (stale_.contains({page, field.id}) || WinWindowFromID(hwnd, field.id) == focus) continue;
      EXPECT_EQ(TextOf(hwnd, field.id), Shown(page, field.id, S(*text)))
          << "field " << field.id << " of page " << page << " against its record";
    }
    for (auto [flag, button] : StoredFlags(d, page))
      EXPECT_EQ(CheckOf(hwnd, button), *flag & 0xFFFF)
          << "button " << button << " of page " << page << " against its record";
    switch (page) {
      case 1:
        if (d.slots.compilerSetup != nullptr) {
          EXPECT_EQ(d.somVersionFlag, d.slots.compilerSetup->v10Flag) << "the SOM version flag";
        }
        break;
      case 2:
        if (page == CurrentPage()) {
          for (int f = 0; f < kEmitterFlags; ++f)
            EXPECT_EQ(EnabledOf(hwnd, f < 8 ? compopt2_ids::kV10Boxes[f]
                                            : compopt2_ids::kV20Boxes[f - 8]),
                      (f < 8) == (d.somVersionFlag != 0))
                << "emitter box of flag " << f << " with SOM version flag " << d.somVersionFlag;
        }
        break;
      case 5:
        if (d.slots.className != nullptr) {
          EXPECT_EQ(EnabledOf(hwnd, class1_ids::kFunctionPrefixField),
                    d.slots.className->functionPrefixFlag != 0);
          EXPECT_EQ(EnabledOf(hwnd, class1_ids::kExternalPrefixField),
                    d.slots.className->externalPrefixFlag != 0);
        }
        break;
      case 4: CheckList(page, hwnd, include1_ids::kAncestorList); break;
      case 8:
        CheckList(page, hwnd, release1_ids::kReleaseList);
        if (sourcesFresh_ && page == CurrentPage()) CheckReleaseSources(hwnd);
        break;
      case 18: CheckList(page, hwnd, data1_ids::kVariableList); break;
      case 19:
        CheckList(page, hwnd, methods1_ids::kMethodList);
        if (NewMethodsRecord* r = d.slots.newMethods) {
          for (int f = 0; f < kNewMethodFlags; ++f)
            EXPECT_EQ(r->editFlags[f], CheckOf(hwnd, kNewFlags[f])) << "editor flag " << f;
          EXPECT_EQ(EnabledOf(hwnd, methods1_ids::kPrefix), r->editFlags[kNewClass] != 0);
        }
        break;
      case 20:
        CheckList(page, hwnd, methods2_ids::kOverrideList);
        if (OverriddenMethodsRecord* r = d.slots.overriddenMethods) {
          for (int f = 0; f < kOverrideFlags; ++f)
            EXPECT_EQ(r->editFlags[f], CheckOf(hwnd, kOverFlags[f])) << "editor flag " << f;
          EXPECT_EQ(EnabledOf(hwnd, methods2_ids::kPrefix), r->editFlags[kOverrideClass] != 0);
          EXPECT_EQ(ItemsOf(hwnd, methods2_ids::kKnownList), KnownMethods())
              << "the known parent methods against the parent method list and the table";
        }
        break;
      default: break;
    }
  }

  void CheckList(int page, HWND hwnd, USHORT list) {
    Texts problems;
    Table table = TableOf(page, &problems);
    for (const std::string& problem : problems) ADD_FAILURE() << "page " << page << ": " << problem;
    Texts names;
    for (const Entry& e : table) names.push_back(e.texts[0]);
    EXPECT_EQ(ItemsOf(hwnd, list), names)
        << "list " << list << " of page " << page << " against its table";
  }

  // The parent methods that the table does not override yet, without regard to case; a
  // declaration's name is the part after its return type.
  Texts KnownMethods() {
    ClassNotebookData& d = D();
    Texts known;
    if (d.parentMethodList == nullptr || d.slots.overriddenMethods == nullptr) return known;
    std::set<std::string> overridden;
    Texts problems;
    for (const Entry& e : TableOf(20, &problems))
      overridden.insert(Upper(OverrideName(e.texts[0])));
    const TableTextColumn& names = d.parentMethodList->names;
    for (ULONG i = 0, n = ColumnEntries(names); i < n; ++i)
      if (!overridden.contains(Upper(OverrideName(names.slots[i]))))
        known.push_back(names.slots[i]);
    return known;
  }

  // The name under which a known method is overridden, and under which an override hides it:
  // a declaration's name without its return type (empty for a declaration without a name); a
  // comment as it stands.
  static std::string OverrideName(const std::string& name) {
    if (StartsWith(name, "--")) return name;
    return DerivedName(name);
  }

  // The release order page offers the methods and variables of the live records, or of its own
  // copies, that the release order does not hold yet; comments never.
  void CheckReleaseSources(HWND hwnd) {
    ClassNotebookData& d = D();
    std::set<std::string> entries;
    Texts problems;
    for (const Entry& e : TableOf(8, &problems)) entries.insert(e.texts[0]);
    auto offered = [&entries](const TableTextColumn* names, const std::string& prefix) {
      Texts items;
      if (names == nullptr) return items;
      for (ULONG i = 0, n = ColumnEntries(*names); i < n; ++i) {
        std::string typeName = names->slots[i];
        if (StartsWith(typeName, "--")) continue;
        if (!entries.contains(prefix + DerivedName(typeName)))
          items.push_back(DerivedName(typeName));
      }
      return items;
    };
    const NewMethodsRecord* methods =
        d.slots.newMethods != nullptr ? d.slots.newMethods : d.slots.releaseOrderMethods;
    const DataSectionRecord* data =
        d.slots.dataSection != nullptr ? d.slots.dataSection : d.slots.releaseOrderData;
    EXPECT_EQ(ItemsOf(hwnd, release1_ids::kMethodList),
              offered(methods != nullptr ? &methods->typeNames : nullptr, "(Method) "))
        << "the methods offered for the release order";
    EXPECT_EQ(ItemsOf(hwnd, release1_ids::kDataList),
              offered(data != nullptr ? &data->typeNames : nullptr, "(Data) "))
        << "the variables offered for the release order";
  }

  // On activation the methods pages show the notebook's class prefix anew.
  void CheckActivated(int page) {
    if (page != 19 && page != 20) return;
    USHORT prefix = page == 19 ? methods1_ids::kPrefix : methods2_ids::kPrefix;
    EXPECT_EQ(Text(prefix), std::string(DataText(D().classPrefix)))
        << "the prefix field of page " << page << " after activation";
  }

  // A closed notebook holds no record; its memory holds the parent method list alone; every page
  // file written is where the notebook keeps them, and the class's own method-list file is a copy
  // of the New Methods page file.
  void CheckClosed(bool newMethodsWritten) {
    ClassNotebookData& d = D();
    for (int slot = 0; slot < kRecordSlots; ++slot)
      EXPECT_EQ(reinterpret_cast<void**>(&d.slots)[slot], nullptr)
          << "record slot " << slot + 1 << " after the close";
    EXPECT_EQ(notebook_->memory().blocksHeld(), baseBlocks_ + BlocksOf(d.parentMethodList))
        << "memory blocks the closed notebook holds";
    for (auto& [page, fields] : persisted_)
      EXPECT_TRUE(PageFileExists(notebook_, page))
          << "no page file " << PageFilePath(notebook_, page);
    std::string own(DataText(d.ownMethodListFile));
    bool plain = !own.empty();
    for (char c : own) plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '.');
    if (newMethodsWritten && plain) {
      std::string path = JoinDos(std::string(DataText(d.methodListDirectory)), own);
      EXPECT_EQ(ReadDosFile(path), PageFileText(notebook_, 19))
          << "the class's method-list file " << path << " against its New Methods page file";
    }
  }

  struct ObjectState {
    std::string id, directory, ownList, parent, prefix, title;
    LONG somVersion;
    bool operator==(const ObjectState&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const ObjectState& s) {
      return out << "id " << Quoted(s.id) << ", directory " << Quoted(s.directory)
                 << ", own method list " << Quoted(s.ownList) << ", parent " << Quoted(s.parent)
                 << ", prefix " << Quoted(s.prefix) << ", title " << Quoted(s.title)
                 << ", SOM version " << s.somVersion;
    }
  };
  ObjectState StateOf() {
    ClassNotebookData& d = D();
    return {std::string(DataText(d.notebookId)),       std::string(DataText(d.notebookDirectory)),
            std::string(DataText(d.ownMethodListFile)), std::string(DataText(d.parentClassName)),
            std::string(DataText(d.classPrefix)),       S(notebook_->wpQueryTitle()),
            d.somVersionFlag};
  }

  // ---- What an action on a simple page must have done ----

  // Help shows the page's own panel.
  void VerifyHelp(int page) {
    Texts help;
    for (const std::string& line : journal_)
      if (StartsWith(line, "help")) help.push_back(line);
    EXPECT_EQ(help, Texts{"help " + std::to_string(10000 + page) + " \"Quillery.HLP\""});
  }

  void VerifySimplePage(int page, const Action& a, const Before& b, Result result,
                        const std::string& typed) {
    ClassNotebookData& d = D();
    std::map<USHORT, std::string> expected = b.stored;
    int beeps = 0;
    bool leftField = (a.kind == Kind::TypeLeave || a.kind == Kind::FocusLeave) &&
                     result == Result::Done;
    const StoredField* field = leftField ? FindStored(page, a.id) : nullptr;
    if (page == 5 && a.id == class1_ids::kClassNameField && leftField && b.setupHeld &&
        b.stored.at(class1_ids::kFileStemField).empty() &&
        b.stored.at(class1_ids::kExternalStemField).empty()) {
      // Entering the class name field proposes the stems from the OIDL file name.
      std::string oidl = S(d.slots.compilerSetup->oidlFileName);
      expected[class1_ids::kFileStemField] = expected[class1_ids::kExternalStemField] =
          oidl.substr(0, oidl.find('.'));
    }
    if (field != nullptr) {
      std::string old = b.stored.at(a.id);
      bool keepsEmpty = field->rule != Rule::AsTyped;
      bool refused = (field->rule == Rule::Directory && !typed.empty() &&
                      directoryStored_.empty()) ||
                     (field->rule == Rule::Digits && !AllDigits(typed));
      std::string stored = field->rule == Rule::Directory ? directoryStored_ : typed;
      if (field->rule == Rule::OidlFile && typed.find('.') == std::string::npos) stored += ".csc";
      if (field->rule == Rule::ScFile && typed.find('.') == std::string::npos) stored += ".SC";
      stale_.erase({page, a.id});
      if (typed.empty() && keepsEmpty) {
        stale_.insert({page, a.id});
      } else if (refused) {
        beeps = 1;
        EXPECT_EQ(Text(a.id), old) << "a refused field shows the stored text again";
      } else {
        expected[a.id] = stored;
        EXPECT_EQ(Text(a.id), Shown(page, a.id, stored))
            << "field " << a.id << " after it was left";
      }
      if (page == 5 && a.id == class1_ids::kClassNameField && !stored.empty())
        VerifyClassNamed(stored);
      if (page == 1 && a.id == compopt1_ids::kOutputField && !typed.empty() && !refused)
        VerifyOutputMoved(stored, b);
    }
    if (page == 5 && a.kind == Kind::Click && a.id == class1_ids::kNoPrefixButton &&
        result == Result::Done)
      expected[class1_ids::kFunctionPrefixField] = expected[class1_ids::kExternalPrefixField] = "";
    if (page == 2 && a.kind == Kind::Click) beeps = VerifyEmitterClick(a.id, b, result);
    std::map<USHORT, std::string> now;
    for (auto& [id, text] : b.stored) now[id] = S(*StoredText(d, page, id));
    EXPECT_EQ(now, expected) << "the stored texts of page " << page;
    EXPECT_EQ(RefusalBeeps(), beeps) << "refusal beeps";
    EXPECT_EQ(Messages(), Texts{}) << "messages of page " << page;
  }

  // A click on an emitter box: the last chosen box of a group stays chosen.
  int VerifyEmitterClick(USHORT id, const Before& b, Result result) {
    if (result != Result::Done || !b.checks.contains(id)) return 0;
    int flag = id < compopt2_ids::kV20Boxes[0] ? id - compopt2_ids::kV10Boxes[0]
                                               : id - compopt2_ids::kV20Boxes[0] + 8;
    int first = flag < 8 ? 0 : 8;
    bool othersChosen = false;
    for (int f = first; f < first + 8; ++f)
      othersChosen = othersChosen || (f != flag && b.flags[f] != 0);
    bool refused = b.checks.at(id) != 0 && !othersChosen;
    EXPECT_EQ(Checked(id), refused || b.checks.at(id) == 0 ? 1 : 0) << "emitter box " << id;
    return refused ? 1 : 0;
  }

  // Naming the class retitles the notebook and names its own method-list file.
  void VerifyClassNamed(const std::string& name) {
    // A title that cannot name a file (or makes its path too long) leaves the object as it was.
    if (WpsTitleIsValid(name) && name.size() <= 64) {
      EXPECT_EQ(S(notebook_->wpQueryTitle()), name)
          << "the notebook's title after naming the class";
    }
    std::string own(DataText(D().ownMethodListFile));
    EXPECT_TRUE(SameIgnoringCase(own, MethodListFile(name).substr(0, 12)))
        << "own method-list file " << own << " of class " << Quoted(name);
  }

  // A new output directory takes the page files along and becomes the notebook directory.
  void VerifyOutputMoved(const std::string& directory, const Before& b) {
    std::string now(DataText(D().notebookDirectory));
    if (b.notebookDirectory.empty() || SameIgnoringCase(b.notebookDirectory, directory))
      EXPECT_EQ(now, b.notebookDirectory) << "the notebook directory";
    else
      EXPECT_EQ(now, directory) << "the notebook directory after the output directory changed";
    for (auto& [page, fields] : persisted_)
      EXPECT_TRUE(PageFileExists(notebook_, page)) << "page file " << page << " after the move";
  }

  // ---- What an action on a list page must have done ----

  // The entry that the editor controls of page 18, 19 or 20 describe before the action.
  static Entry EditorEntry(int page, const Before& b, const std::string& name) {
    Entry e;
    e.texts.push_back(name);
    if (page == 18) {
      e.texts.push_back(b.texts.at(data1_ids::kDescription));
      for (USHORT id : kDataFlags) e.flags.push_back(b.checks.at(id));
    } else if (page == 19) {
      e.texts.push_back(b.texts.at(methods1_ids::kParameters));
      e.texts.push_back(b.texts.at(methods1_ids::kDescription));
      for (USHORT id : kNewFlags) e.flags.push_back(b.checks.at(id));
    } else {
      e.texts.push_back(b.texts.at(methods2_ids::kDescription));
      for (USHORT id : kOverFlags) e.flags.push_back(b.checks.at(id));
    }
    return e;
  }

  void ExpectEditorReset(int page) {
    if (page == 18) {
      EXPECT_EQ(Text(data1_ids::kTypeName), "");
      EXPECT_EQ(Text(data1_ids::kDescription), "");
      for (USHORT id : kDataFlags)
        EXPECT_EQ(Checked(id), id == data1_ids::kInternal ? 1 : 0) << "button " << id;
    } else if (page == 19) {
      for (USHORT id :
           {methods1_ids::kTypeName, methods1_ids::kParameters, methods1_ids::kDescription})
        EXPECT_EQ(Text(id), "");
      for (int f = 0; f < kNewMethodFlags; ++f) EXPECT_EQ(Checked(kNewFlags[f]), kNewResetFlags[f]);
      EXPECT_FALSE(Enabled(methods1_ids::kPrefix));
      NewMethodsRecord* r = D().slots.newMethods;
      EXPECT_EQ(S(r->editTypeName) + S(r->editParameters) + S(r->editDescription), "");
    } else if (page == 20) {
      for (USHORT id : {methods2_ids::kName, methods2_ids::kDescription}) EXPECT_EQ(Text(id), "");
      for (int f = 0; f < kOverrideFlags; ++f)
        EXPECT_EQ(Checked(kOverFlags[f]), kOverResetFlags[f]);
      EXPECT_FALSE(Enabled(methods2_ids::kPrefix));
    }
  }

  // The editor of page 18, 19 or 20 shows entry i of the table.
  void ExpectEditorShows(int page, const Entry& e) {
    if (page == 18) {
      EXPECT_EQ(Text(data1_ids::kTypeName), e.texts[0]);
      EXPECT_EQ(Text(data1_ids::kDescription), e.texts[1]);
      for (int f = 0; f < 4; ++f) EXPECT_EQ(Checked(kDataFlags[f]), e.flags[f]);
    } else if (page == 19) {
      EXPECT_EQ(Text(methods1_ids::kTypeName), e.texts[0]);
      EXPECT_EQ(Text(methods1_ids::kParameters), e.texts[1]);
      EXPECT_EQ(Text(methods1_ids::kDescription), e.texts[2]);
      for (int f = 0; f < 7; ++f) EXPECT_EQ(Checked(kNewFlags[f]), e.flags[f]);
    } else if (page == 20) {
      EXPECT_EQ(Text(methods2_ids::kName), e.texts[0]);
      EXPECT_EQ(Text(methods2_ids::kDescription), e.texts[1]);
      for (int f = 0; f < 3; ++f) EXPECT_EQ(Checked(kOverFlags[f]), e.flags[f]);
    }
  }

  // Which push button an action pressed, counting Enter and double clicks.
  static USHORT Pressed(int page, const Action& a) {
    if (a.kind == Kind::Click) return a.id;
    if (a.kind == Kind::TypeThen) {
      if (a.then != 0) return a.then;
      // Enter in an entry field presses the default button: Add, but not on page 20.
      return page == 20 ? 0 : AddField(page).second;
    }
    if (a.kind == Kind::DoubleClick || a.kind == Kind::EnterList) {
      if (page == 8)
        return a.id == release1_ids::kReleaseList ? release1_ids::kRemoveButton
                                                  : release1_ids::kAddButton;
      if (page == 20 && a.id == methods2_ids::kKnownList) return methods2_ids::kAddButton;
    }
    return 0;
  }

  void VerifyListPage(int page, const Action& a, const Before& b, Result result,
                      const std::string& typed) {
    Texts problems;
    Table now = TableOf(page, &problems);
    Table expected = b.table;
    Texts messages;
    USHORT pressed = result == Result::Done ? Pressed(page, a) : 0;
    std::string prefix(DataText(D().classPrefix));
    auto cut255 = [](const std::string& text) { return text.substr(0, 255); };

    if (page == 18 && pressed == data1_ids::kAddButton) {
      std::string name = b.texts.at(data1_ids::kTypeName);
      if (name.empty()) {
        messages = {kDataNoName};
      } else {
        expected.push_back(EditorEntry(page, b, name));
        ExpectEditorReset(page);
      }
    } else if (page == 18 &&
               (pressed == data1_ids::kDeleteButton || pressed == data1_ids::kClearButton)) {
      LONG selected = b.selected.at(data1_ids::kVariableList);
      if (pressed == data1_ids::kDeleteButton && selected == LIT_NONE)
        messages = {kDataNoSelection};
      else if (pressed == data1_ids::kDeleteButton) expected.erase(expected.begin() + selected);
      if (messages.empty()) ExpectEditorReset(page);
    } else if (page == 19 && pressed == methods1_ids::kAddButton) {
      std::string typedPrefix = cut255(b.texts.at(methods1_ids::kPrefix));
      EXPECT_EQ(prefix, typedPrefix) << "Add stores the class prefix first";
      std::string name = b.texts.at(methods1_ids::kTypeName);
      if (b.checks.at(methods1_ids::kClass) && typedPrefix.empty()) {
        messages = {kNewNeedPrefix};
      } else if (name.empty()) {
        messages = {kNewNoName};
      } else {
        expected.push_back(EditorEntry(page, b, name));
        ExpectEditorReset(page);
      }
    } else if (page == 19 &&
               (pressed == methods1_ids::kDeleteButton || pressed == methods1_ids::kClearButton)) {
      LONG selected = b.selected.at(methods1_ids::kMethodList);
      if (pressed == methods1_ids::kDeleteButton && selected == LIT_NONE)
        messages = {kNoMethodSelection};
      else if (pressed == methods1_ids::kDeleteButton) expected.erase(expected.begin() + selected);
      if (messages.empty()) ExpectEditorReset(page);
      if (pressed == methods1_ids::kClearButton) {
        EXPECT_EQ(Selected(methods1_ids::kMethodList), selected) << "Clear keeps the selection";
      }
    } else if (page == 20 && pressed == methods2_ids::kAddButton) {
      std::string typedPrefix = cut255(b.texts.at(methods2_ids::kPrefix));
      EXPECT_EQ(prefix, typedPrefix) << "Add stores the class prefix first";
      std::string name = b.texts.at(methods2_ids::kName);
      LONG known = b.selected.at(methods2_ids::kKnownList);
      if (b.checks.at(methods2_ids::kClass) && typedPrefix.empty()) {
        messages = {kOverNeedPrefix};
      } else if (name.empty() && known == LIT_NONE) {
        messages = {kOverNoName};
      } else if (name.empty() && StartsWith(b.items.at(methods2_ids::kKnownList).at(known), "--")) {
        messages = {kOverComment};
      } else if (name.empty() &&
                 DerivedName(b.items.at(methods2_ids::kKnownList).at(known)).empty() &&
                 !Messages().empty()) {
        // A declaration without a name ("int ") may be refused as naming no method; taken, it
        // is overridden under the whole text.
        messages = {kOverNoName};
      } else {
        if (name.empty()) name = OverrideName(b.items.at(methods2_ids::kKnownList).at(known));
        expected.push_back(EditorEntry(page, b, name));
        ExpectEditorReset(page);
        EXPECT_EQ(Selected(methods2_ids::kKnownList), LIT_NONE)
            << "Add leaves no known method chosen";
      }
    } else if (page == 20 &&
               (pressed == methods2_ids::kDeleteButton || pressed == methods2_ids::kClearButton)) {
      LONG selected = b.selected.at(methods2_ids::kOverrideList);
      if (pressed == methods2_ids::kDeleteButton && selected == LIT_NONE)
        messages = {kNoMethodSelection};
      else if (pressed == methods2_ids::kDeleteButton) expected.erase(expected.begin() + selected);
      if (messages.empty()) {
        ExpectEditorReset(page);
        EXPECT_EQ(Selected(methods2_ids::kKnownList), LIT_NONE);
        if (pressed == methods2_ids::kClearButton) {
          EXPECT_EQ(Selected(methods2_ids::kOverrideList), LIT_NONE);
        }
      }
    } else if (page == 4 && pressed == include1_ids::kAddButton) {
      std::string name = b.texts.at(include1_ids::kAncestorField);
      if (name.empty()) {
        messages = {kNoAncestor};
      } else {
        if (name.find('.') == std::string::npos) name += ".SC";
        if (expected.size() >= 1023) messages = {kAncestorsFull};
        else expected.push_back({{name}, {}});
        EXPECT_EQ(Text(include1_ids::kAncestorField), "") << "Add empties the ancestor field";
      }
    } else if (page == 4 && pressed == include1_ids::kDeleteButton) {
      LONG selected = b.selected.at(include1_ids::kAncestorList);
      if (selected == LIT_NONE) messages = {kNoAncestorSelection};
      else expected.erase(expected.begin() + selected);
    } else if (page == 8 && pressed == release1_ids::kAddButton) {
      VerifyReleaseAdd(b, &expected, &messages);
    } else if (page == 8 && pressed == release1_ids::kRemoveButton) {
      LONG selected = b.selected.at(release1_ids::kReleaseList);
      if (selected == LIT_NONE) {
        messages = {kNothingToRemove};
      } else {
        expected.erase(expected.begin() + selected);
        sourcesFresh_ = true;
      }
    } else if (a.kind == Kind::Select && result == Result::Done) {
      VerifyListSelection(page, a, b);
    } else if (a.kind == Kind::TypeLeave && result == Result::Done &&
               (a.id == methods1_ids::kPrefix || a.id == methods2_ids::kPrefix)) {
      EXPECT_EQ(prefix, cut255(Text(a.id))) << "the class prefix after its field was left";
    }
    if (page == 4 && a.kind == Kind::TypeLeave && result == Result::Done &&
        (a.id == include1_ids::kParentField || a.id == include1_ids::kMetaclassField)) {
      VerifySimplePage(page, a, b, result, typed);
      return;
    }
    EXPECT_EQ(now, expected) << "the table of page " << page << " after the action\n  before: "
                             << Show(b.table) << "\n  now: " << Show(now)
                             << "\n  expected: " << Show(expected);
    EXPECT_EQ(Messages(), messages) << "messages of page " << page;
  }

  void VerifyReleaseAdd(const Before& b, Table* expected, Texts* messages) {
    USHORT source = release1_ids::kMethodList;
    std::string prefix = "(Method) ";
    LONG selected = b.selected.at(release1_ids::kMethodList);
    if (selected == LIT_NONE) {
      source = release1_ids::kDataList;
      prefix = "(Data) ";
      selected = b.selected.at(release1_ids::kDataList);
    }
    if (selected == LIT_NONE) {
      *messages = {kNothingToAdd};
      return;
    }
    Texts items = b.items.at(source);
    std::string entry = prefix + items.at(selected);
    items.erase(items.begin() + selected);
    expected->push_back({{entry}, {}});
    EXPECT_EQ(Items(source), items) << "the source list after Add";
    sourcesFresh_ = false;
  }

  void VerifyListSelection(int page, const Action& a, const Before& b) {
    EXPECT_EQ(Selected(a.id), a.index) << "the item just selected";
    if (page == 18 || page == 19 || (page == 20 && a.id == methods2_ids::kOverrideList)) {
      ExpectEditorShows(page, b.table.at(a.index));
      if (page == 20) {
        EXPECT_EQ(Selected(methods2_ids::kKnownList), LIT_NONE);
      }
    } else if (page == 20 && a.id == methods2_ids::kKnownList) {
      EXPECT_EQ(Selected(methods2_ids::kOverrideList), LIT_NONE);
      const ParentMethodList& parents = *D().parentMethodList;
      std::string text = b.items.at(methods2_ids::kKnownList).at(a.index);
      auto entry = static_cast<ULONG>(a.index);
      if (S(ColumnAt(parents.names, entry)) != text) {
        ULONG n = ColumnEntries(parents.names);
        for (entry = 0; entry < n && parents.names.slots[entry] != text; ++entry) {
        }
        ASSERT_LT(entry, n) << "no parent method " << Quoted(text);
      }
      EXPECT_EQ(Text(methods2_ids::kName), "");
      EXPECT_EQ(Text(methods2_ids::kDescription), S(ColumnAt(parents.descriptions, entry)));
      for (int f = 0; f < 3; ++f)
        EXPECT_EQ(Checked(kOverFlags[f]), ColumnAt(parents.flags[f], entry)) << "flag " << f;
    } else if (page == 8 && a.id != release1_ids::kReleaseList) {
      EXPECT_EQ(Selected(a.id == release1_ids::kMethodList ? release1_ids::kDataList
                                                           : release1_ids::kMethodList),
                LIT_NONE)
          << "one source item chosen at most";
    }
  }

  WPObject* notebook_ = nullptr;
  std::mt19937 rng_;
  Texts log_;
  Texts journal_;                          // what the step showed and sounded
  std::map<int, Texts> persisted_;         // each page's record as it was last written
  std::set<int> seen_;                     // pages checked since the notebook opened
  std::set<std::pair<int, USHORT>> stale_;  // fields left empty that kept their stored text
  bool sourcesFresh_ = false;              // the release order page refreshed its sources
  std::string directoryStored_;            // what a directory field stores of the text typed
  std::size_t baseBlocks_ = 0;             // the closed notebook's memory without records
};

// ---- The runs ---------------------------------------------------------------------------------

std::vector<std::uint32_t> SeedsToRun() {
  const char* seed = std::getenv("QUILLERY_RANDOM_SEED");
  if (seed == nullptr) return {std::begin(kSeeds), std::end(kSeeds)};
  const char* count = std::getenv("QUILLERY_RANDOM_SEEDS");
  auto first = static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10));
  std::uint32_t n = count != nullptr ? static_cast<std::uint32_t>(std::strtoul(count, nullptr, 10))
                                     : 1;
  std::vector<std::uint32_t> seeds;
  for (std::uint32_t i = 0; i < n; ++i) seeds.push_back(first + i);
  return seeds;
}

int StepsToRun() {
  const char* steps = std::getenv("QUILLERY_RANDOM_STEPS");
  return steps != nullptr ? std::atoi(steps) : kSteps;
}

class RandomPagesWalk : public RandomPagesTest,
                        public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(RandomPagesWalk, PagesKeepTheirRecordsAndReadBackWhatTheyWrote) {
  Walk(GetParam(), StepsToRun());
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPagesWalk, ::testing::ValuesIn(SeedsToRun()),
                         [](const ::testing::TestParamInfo<std::uint32_t>& info) {
                           return "seed" + std::to_string(info.param);
                         });

// ---- What the walk found, each in its smallest form ---------------------------------------

// The SOM version chosen by a click on page 1 is saved with the object: without a save the
// restart brought the old version back, and until page 1 was created again a compile of a
// notebook whose page 1 says V2.0 chose the V1.0 emitter group.
TEST_F(RandomPagesTest, SomVersionChosenOnPageOneSurvivesARestart) {
  WPObject* notebook = NewNotebook(kFolders, "Walker");
  Open(notebook, 1);
  ASSERT_EQ(Click(compopt1_ids::kV20Button), Result::Done);
  ASSERT_EQ(Data(notebook)->somVersionFlag, 0);
  Close();
  Restart();
  WPObject* again = At("C:\\DESKTOP\\SOMObject\\WPObject\\Gadget\\Walker");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Data(again)->somVersionFlag, 0);
}

// A known method whose declaration has no name after its return type ("int ", as the New Methods
// page takes it) must not be overridden under the empty name, which ends the table: the list
// box then showed one item more than the table held, and that entry and every one added after
// it were lost when the page wrote its file.
TEST_F(RandomPagesTest, KnownDeclarationWithoutANameKeepsListAndTableInStep) {
  WPObject* notebook = NewNotebook(kFolders, "Walker");
  Open(notebook, 20);
  Texts known = Items(methods2_ids::kKnownList);
  auto item = std::find(known.begin(), known.end(), "int ");
  ASSERT_NE(item, known.end());
  ASSERT_EQ(Select(methods2_ids::kKnownList, static_cast<LONG>(item - known.begin())),
            Result::Done);
  ASSERT_EQ(Click(methods2_ids::kAddButton), Result::Done);
  ASSERT_EQ(TypeAndLeave(methods2_ids::kName, "wpInitData"), Result::Done);
  ASSERT_EQ(Click(methods2_ids::kAddButton), Result::Done);
  Texts shown = Items(methods2_ids::kOverrideList);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "wpInitData");
  EXPECT_EQ(ColumnEntries(Data(notebook)->slots.overriddenMethods->names), shown.size())
      << "the table holds fewer entries than the list shows";
  Close();
  Open(notebook, 20);
  EXPECT_EQ(Items(methods2_ids::kOverrideList), shown) << "overrides lost with the page file";
}

// The same declaration typed as the overridden name is stored as typed and hides the known
// method of that name. The known parent methods compare the part after the first blank, which
// is empty here, so the method stays offered although the table overrides it.
TEST_F(RandomPagesTest, TypedOverrideHidesTheKnownDeclarationWithoutAName) {
  Open(NewNotebook(kFolders, "Walker"), 20);
  ASSERT_EQ(Type(methods2_ids::kName, "INT "), Result::Done);
  ASSERT_EQ(Click(methods2_ids::kAddButton), Result::Done);
  ASSERT_EQ(Items(methods2_ids::kOverrideList), Texts{"INT "});
  Texts known = Items(methods2_ids::kKnownList);
  EXPECT_EQ(std::find(known.begin(), known.end(), "int "), known.end())
      << "a known method that the table overrides";
}

// An output directory typed without its drive (a lone backslash, the root of the current drive)
// passes the check, since it can be made the current directory. Taken as typed it became the
// notebook directory, and the page files were then looked for behind two backslashes, which is
// no path: they stayed out of the notebook's reach, and no page file could be written any more
// ("Disk error." at every close). A relative directory (".") is the same kind of text.
TEST_F(RandomPagesTest, OutputDirectoryWithoutItsDriveKeepsThePageSetReachable) {
  WPObject* notebook = NewNotebook(kFolders, "Walker");
  Open(notebook, 9);
  ASSERT_EQ(TypeAndLeave(metapcls_ids::kMetaclass.nameField, "MyMeta"), Result::Done);
  Close();
  ASSERT_TRUE(PageFileExists(notebook, 9));
  Open(notebook, 1);
  Journal();
  ASSERT_EQ(TypeAndLeave(compopt1_ids::kOutputField, "\\"), Result::Done);
  EXPECT_TRUE(PageFileExists(notebook, 9)) << "the page set at " << PageFilePath(notebook, 9);
  Close();
  EXPECT_EQ(Journal("message"), Texts{});
  Open(notebook, 9);
  EXPECT_EQ(Text(metapcls_ids::kMetaclass.nameField), "MyMeta");
}

}  // namespace
