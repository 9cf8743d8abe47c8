/*
 * Runs a test against a whole simulated desktop: two temporary directories stand in for drives C
 * and D, a shell starts on them, and a driver records what happens in a journal. A test makes a
 * notebook in a chain of folders, opens its settings and turns to a page; input and query helpers
 * then find their control afresh on the page that is current. They share the settings window
 * handle, so Open must come before them and Close ends their use. The journal has a read position,
 * and each reading moves it to the end. Page files are reached through the notebook's own data and
 * the drive mapping.
 */
#include "tests/quillery/pages/page_fixture.h"

#include <algorithm>
#include <cstdio>

#include "platform/dos/dos.h"
#include "platform/pm/core.h"
#include "platform/pm/listbox.h"
#include "platform/pm/notebook.h"
#include "platform/pm/pmwin.h"
#include "platform/som/module.h"
#include "quillery/pages/class1_ids.h"
#include "quillery/pages/class2_ids.h"
#include "quillery/pages/class3_ids.h"
#include "quillery/pages/compopt1_ids.h"
#include "quillery/pages/data1_ids.h"
#include "quillery/pages/include1_ids.h"
#include "quillery/pages/methods1_ids.h"
#include "quillery/pages/methods2_ids.h"
#include "quillery/pages/pagedialog.h"
#include "quillery/pages/passthru_ids.h"
#include "quillery/pages/release1_ids.h"
#include "tests/support/host_files.h"

namespace fs = std::filesystem;

void PageTest::SetUp() {
  pm::Core::get().reset();
  pm::Core::get().setDriver(&driver_);
  DosResetState();
  // mkdtemp writes the final name over the X characters, so this has to be a writable array and
  // not a string constant.
  char pattern[] = "/tmp/quillery-pages-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  base_ = pattern;
  fs::create_directories(base_ / "c");
  fs::create_directories(base_ / "d");
  ASSERT_EQ(DosMapDrive('C', (base_ / "c").string()), NO_ERROR);
  ASSERT_EQ(DosMapDrive('D', (base_ / "d").string()), NO_ERROR);
  // The hook for a test's own preparations: the drives are mapped already, but the shell has not
  // looked at them yet.
  BeforeStart();
  shell_ = std::make_unique<WpsShell>(WpsShell::Options{});
  ASSERT_TRUE(shell_->startup());
  // Lines written during startup are skipped, so the first Journal() of a test returns only what
  // the test caused.
  journalSeen_ = driver_.journal().size();
}

void PageTest::TearDown() {
  // The shell goes first, while the driver and the window system it was started with are still in
  // place.
  shell_.reset();
  pm::Core::get().setDriver(nullptr);
  pm::Core::get().reset();
  SOMClassMgrObject->somClearClassModules();
  DosResetState();
  std::error_code ignored;
  for (auto& entry : fs::recursive_directory_iterator(base_, ignored))
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(base_, ignored);
}

WPObject* PageTest::NewNotebook(const std::vector<std::string>& folders, const char* title) {
  auto* folderClass = dynamic_cast<M_WPObject*>(
      SOMClassMgrObject->somFindClass(somIdFromString("WPFolder"), 0, 0));
  auto* notebookClass = dynamic_cast<M_WPObject*>(
      SOMClassMgrObject->somFindClass(somIdFromString("ClassNotebook"), 0, 0));
  // A dynamic_cast of a null pointer is null, so this covers both a class that was not found and
  // one of the wrong type.
  if (folderClass == nullptr || notebookClass == nullptr) {
    // ADD_FAILURE rather than ASSERT, because ASSERT cannot be used in a function that returns a
    // value.
    ADD_FAILURE() << "no WPFolder or ClassNotebook class";
    return nullptr;
  }
  WPFolder* folder = shell_->desktop();
  for (const std::string& name : folders) {
    // Each new folder becomes the parent of the next, so the path on disk repeats the order of the
    // names.
    folder = dynamic_cast<WPFolder*>(
        folderClass->wpclsNew(const_cast<PSZ>(name.c_str()), nullptr, folder, FALSE));
    if (folder == nullptr) {
      ADD_FAILURE() << "folder " << name << " not made";
      return nullptr;
    }
  }
  WPObject* notebook = notebookClass->wpclsNew(const_cast<PSZ>(title), nullptr, folder, FALSE);
  if (notebook == nullptr) ADD_FAILURE() << "no class notebook made";
  return notebook;
}

ClassNotebookData* PageTest::Data(WPObject* notebook) {
  // The instance data is private to the class module. Its entry with ordinal 1 leads to the class
  // data structure, whose token somDataResolve turns into this object's data. Null means the
  // module is not loaded or lacks that entry.
  HMODULE module = NULLHANDLE;
  PVOID classData = nullptr;
  if (DosQueryModuleHandle("Quillery", &module) != NO_ERROR ||
      DosQueryProcAddr(module, 1, nullptr, &classData) != NO_ERROR)
    return nullptr;
  auto* cClassData = static_cast<ClassNotebookCClassDataStructure*>(classData);
  return static_cast<ClassNotebookData*>(
      somDataResolve(notebook, cClassData->instanceDataToken));
}

void PageTest::Open(WPObject* notebook, int page) {
  ASSERT_NE(notebook, nullptr);
  HWND frame = notebook->wpOpen(NULLHANDLE, OPEN_DEFAULT, 0);
  ASSERT_NE(frame, NULLHANDLE) << "the settings notebook did not open";
  settings_ = frame;
  Turn(page);
}

HWND PageTest::FindNotebook(HWND root) {
  pm::Core& core = pm::Core::get();
  // Breadth-first search. The vector grows inside the loop, so it is walked by index; an iterator
  // would be invalidated by the insert.
  std::vector<HWND> queue{root};
  for (std::size_t i = 0; i < queue.size(); ++i) {
    pm::Window* w = core.window(queue[i]);
    if (w == nullptr) continue;
    if (w->kind == pm::WindowKind::Notebook) return queue[i];
    queue.insert(queue.end(), w->children.begin(), w->children.end());
  }
  return NULLHANDLE;
}

void PageTest::Turn(int page) {
  HWND notebook = FindNotebook(settings_);
  ASSERT_NE(notebook, NULLHANDLE);
  // Pages count from 1 in the tests and from 0 in the input call.
  ASSERT_EQ(pm::input::turnPage(notebook, static_cast<ULONG>(page - 1)), Result::Done);
}

HWND PageTest::Page() {
  HWND notebook = FindNotebook(settings_);
  if (notebook == NULLHANDLE) return NULLHANDLE;
  auto* state = pm::Core::get().window(notebook)->stateAs<pm::NotebookState>();
  // A current id of 0 means that no page is shown.
  if (state == nullptr || state->current == 0) return NULLHANDLE;
  pm::NotebookPage* page = state->find(state->current);
  return page != nullptr ? page->window : NULLHANDLE;
}

int PageTest::CurrentPage() {
  HWND notebook = FindNotebook(settings_);
  if (notebook == NULLHANDLE) return 0;
  auto* state = pm::Core::get().window(notebook)->stateAs<pm::NotebookState>();
  if (state == nullptr || state->current == 0) return 0;
  return static_cast<int>(state->indexOf(state->current)) + 1;
}

HWND PageTest::Control(USHORT id) {
  // Searches the current page only, so an id of another page gives NULLHANDLE unless the current
  // page uses the same number.
  HWND page = Page();
  return page != NULLHANDLE ? WinWindowFromID(page, id) : NULLHANDLE;
}

void PageTest::Close() {
  if (!IsOpen()) return;
  pm::input::close(settings_);
  settings_ = NULLHANDLE;
}

bool PageTest::IsOpen() {
  // The handle alone is not enough, since the window may have been destroyed without Close.
  return settings_ != NULLHANDLE && pm::Core::get().window(settings_) != nullptr;
}

PageTest::Result PageTest::Type(USHORT id, std::string_view text) {
  return pm::input::type(Control(id), text);
}
// Moves the focus to the Help button, so the field typed in loses it and the page can act on the
// finished text.
PageTest::Result PageTest::Leave() { return pm::input::focus(Control(kHelpButton)); }
PageTest::Result PageTest::TypeAndLeave(USHORT id, std::string_view text) {
  Result typed = Type(id, text);
  // If typing failed, its result is returned and the focus stays where it was.
  return typed != Result::Done ? typed : Leave();
}
PageTest::Result PageTest::Click(USHORT id) { return pm::input::click(Control(id)); }
PageTest::Result PageTest::DoubleClick(USHORT id) { return pm::input::doubleClick(Control(id)); }
PageTest::Result PageTest::Focus(USHORT id) { return pm::input::focus(Control(id)); }
PageTest::Result PageTest::Enter(USHORT id) { return pm::input::enter(Control(id)); }
PageTest::Result PageTest::Select(USHORT id, LONG index) {
  return pm::input::select(Control(id), index);
}
void PageTest::Answer(ULONG mbid) { pm::input::answerMessageBox(mbid); }

LONG PageTest::IndexOf(USHORT list, const std::string& text) {
  std::vector<std::string> items = Items(list);
  auto found = std::find(items.begin(), items.end(), text);
  // The first exact match counts, letter case included.
  return found == items.end() ? LIT_NONE : static_cast<LONG>(found - items.begin());
}

void PageTest::EnterCounter(WPObject* notebook) {
  Open(notebook, 1);
  ASSERT_EQ(TypeAndLeave(compopt1_ids::kOidlFileField, "counter"), Result::Done);  // counter.csc
  Turn(4);
  ASSERT_EQ(TypeAndLeave(include1_ids::kParentField, "wpobject.sc"), Result::Done);
  Turn(5);
  // Proposes the stems "counter".
  ASSERT_EQ(TypeAndLeave(class1_ids::kClassNameField, "Counter"), Result::Done);
  ASSERT_EQ(TypeAndLeave(class1_ids::kExternalStemField, ""), Result::Done);  // no external stem
  ASSERT_EQ(Click(class1_ids::kFunctionPrefixButton), Result::Done);
  ASSERT_EQ(TypeAndLeave(class1_ids::kFunctionPrefixField, "cnt_"), Result::Done);
  Turn(6);
  ASSERT_EQ(TypeAndLeave(class2_ids::kMajorVersionField, "1"), Result::Done);
  ASSERT_EQ(TypeAndLeave(class2_ids::kMinorVersionField, "1"), Result::Done);
  ASSERT_EQ(Click(class2_ids::kLocalButton), Result::Done);
  Turn(7);
  ASSERT_EQ(TypeAndLeave(class3_ids::kDescriptionField, "A counter."), Result::Done);
  Turn(11);
  ASSERT_EQ(TypeAndLeave(passthru_ids::kPages[0].editor, "#include <os2.h>"), Result::Done);
  Turn(18);
  // A name is entered with its type, but the release page lists it as "count" alone; likewise
  // "void Increment" becomes "Increment".
  ASSERT_EQ(Type(data1_ids::kTypeName, "int count"), Result::Done);
  ASSERT_EQ(Click(data1_ids::kPrivate), Result::Done);
  ASSERT_EQ(Click(data1_ids::kAddButton), Result::Done);
  Turn(19);
  ASSERT_EQ(Type(methods1_ids::kTypeName, "void Increment"), Result::Done);
  ASSERT_EQ(Click(methods1_ids::kAddButton), Result::Done);  // public, method, offset
  Turn(20);
  // Works only for a notebook whose folders include a class that lists wpInitData.
  LONG known = IndexOf(methods2_ids::kKnownList, "wpInitData");
  ASSERT_NE(known, LIT_NONE);
  // Its flags and description from WPOBJECT.MTH.
  ASSERT_EQ(Select(methods2_ids::kKnownList, known), Result::Done);
  EXPECT_FALSE(Text(methods2_ids::kDescription).empty());
  ASSERT_EQ(TypeAndLeave(methods2_ids::kDescription, ""), Result::Done);  // no description comment
  ASSERT_EQ(Click(methods2_ids::kAddButton), Result::Done);
  // The release order comes last because it offers the method and the data item added on pages 19
  // and 18.
  Turn(8);
  ASSERT_EQ(Select(release1_ids::kMethodList, IndexOf(release1_ids::kMethodList, "Increment")),
            Result::Done);
  ASSERT_EQ(Click(release1_ids::kAddButton), Result::Done);
  ASSERT_EQ(Select(release1_ids::kDataList, IndexOf(release1_ids::kDataList, "count")),
            Result::Done);
  ASSERT_EQ(Click(release1_ids::kAddButton), Result::Done);
  EXPECT_EQ(Items(release1_ids::kReleaseList),
            (std::vector<std::string>{"(Method) Increment", "(Data) count"}));
}

std::string PageTest::Dos(const std::string& text) {
  std::string out;
  for (char c : text) {
    // Expects bare line feeds; text that already has "\r\n" would get a second carriage return.
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::string PageTest::Text(USHORT id) {
  pm::Window* w = pm::Core::get().window(Control(id));
  // A missing control reads as empty text, just like an empty field.
  return w != nullptr ? w->text : std::string();
}

LONG PageTest::Checked(USHORT id) {
  return static_cast<LONG>(WinQueryButtonCheckstate(Page(), id));
}

bool PageTest::Enabled(USHORT id) { return WinIsWindowEnabled(Control(id)) != FALSE; }

std::vector<std::string> PageTest::Items(USHORT id) {
  std::vector<std::string> items;
  pm::Window* w = pm::Core::get().window(Control(id));
  if (w == nullptr) return items;
  if (auto* list = w->stateAs<pm::ListBoxState>())
    for (const pm::ListItem& item : list->items) items.push_back(item.text);
  return items;
}

LONG PageTest::Selected(USHORT id) {
  // An empty selection comes back as 65535 in the low word; the cast to SHORT makes it -1, which
  // equals LIT_NONE.
  return static_cast<SHORT>(LONGFROMMR(
      WinSendMsg(Control(id), LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID)));
}

std::vector<std::string> PageTest::Journal() {
  const auto& journal = driver_.journal();
  std::vector<std::string> lines(journal.begin() + static_cast<long>(journalSeen_), journal.end());
  journalSeen_ = journal.size();
  return lines;
}

std::vector<std::string> PageTest::Journal(std::string_view prefix) {
  std::vector<std::string> lines;
  // Reads through Journal(), so lines with another prefix are used up as well and a later call
  // will not see them.
  for (std::string& line : Journal())
    if (line.rfind(prefix, 0) == 0) lines.push_back(std::move(line));
  return lines;
}

fs::path PageTest::Host(const std::string& dosPath) {
  DosResolvedPath resolved;
  if (DosResolvePath(dosPath.c_str(), &resolved, DosFinalLink::Keep) != NO_ERROR) return {};
  return resolved.hostPath;
}

std::string PageTest::PageFilePath(WPObject* notebook, int page) {
  ClassNotebookData* data = Data(notebook);
  if (data == nullptr) return {};
  std::string directory(DataText(data->notebookDirectory));
  char name[16];
  // Two digits at least: page 1 gives "P01.NBK" and page 20 gives "P20.NBK".
  std::snprintf(name, sizeof name, "P%02d.NBK", page);
  std::string file = std::string(DataText(data->notebookId)) + name;
  // A directory of three characters is a drive root such as "C:\", which already ends in a
  // backslash.
  return directory.size() == 3 ? directory + file : directory + "\\" + file;
}

bool PageTest::PageFileExists(WPObject* notebook, int page) {
  return DosPathExists(PageFilePath(notebook, page).c_str());
}

std::string PageTest::PageFileText(WPObject* notebook, int page) {
  return ReadDosFile(PageFilePath(notebook, page));
}

std::string PageTest::ReadDosFile(const std::string& dosPath) {
  fs::path host = Host(dosPath);
  std::error_code error;
  // A missing file, a directory and an empty file all give an empty string; PageFileExists tells
  // whether the path exists.
  if (host.empty() || !fs::is_regular_file(host, error)) return {};
  return testsupport::ReadHostFile(host);
}

void PageTest::Restart() {
  Close();
  // The old shell must be gone before the new one starts. The drives stay mapped, so the new shell
  // finds what was saved, but object pointers from before are no longer valid.
  shell_.reset();
  shell_ = std::make_unique<WpsShell>(WpsShell::Options{});
  ASSERT_TRUE(shell_->startup());
}

WPObject* PageTest::At(const std::string& dosPath) { return shell_->objectFromPath(dosPath); }
