// A class notebook's life: its class, a new object, saved state, opening, templates, copies,
// deletes and the release that keeps everything.
#include <sys/stat.h>

#include <fstream>
#include <regex>

#include "platform/dos/dos.h"
#include "platform/som/module.h"
#include "platform/wps/wpfolder.h"
#include "quillery/records/pagestore.h"
#include "tests/quillery/pages/page_fixture.h"

namespace {

class LifecycleTest : public PageTest {
 protected:
  // An export of the module by ordinal.
  void* Export(ULONG ordinal) {
    // The checks are EXPECT because ASSERT cannot be used in a function that returns a value. If a
    // call fails, the address stays null, and the caller has to test it before calling through it.
    HMODULE module = NULLHANDLE;
    PVOID address = nullptr;
    EXPECT_EQ(DosQueryModuleHandle("Quillery", &module), NO_ERROR);
    EXPECT_EQ(DosQueryProcAddr(module, ordinal, nullptr, &address), NO_ERROR);
    return address;
  }
  // Every page, opened once, so that each writes its file when the notebook closes.
  void WalkAllPages(WPObject* notebook) {
    // Page 1 is shown by Open, so the turning starts at the page after the first. Closing then
    // writes the whole set of page files.
    Open(notebook, 1);
    for (int page = kFirstPage + 1; page <= kLastPage; ++page) Turn(page);
    Close();
  }
  // Counts the files on disk, not the records in memory. Tests compare the result with kLastPage
  // for a full set, which holds because the pages are numbered from 1.
  int PageFiles(WPObject* notebook) {
    int count = 0;
    for (int page = kFirstPage; page <= kLastPage; ++page)
      count += PageFileExists(notebook, page) ? 1 : 0;
    return count;
  }
};

// A file-level counter, because the SOM error handler is a plain function pointer and cannot carry
// a test's state. A test sets it to 0 before it installs CountError.
int errors = 0;
void CountError(int, const char*, int) { ++errors; }

TEST_F(LifecycleTest, ClassCreationChecksVersionsAndBuildsTheClassOnce) {
  // Ordinal 3 is the function that creates the class. The cast must match its real signature,
  // since an export found by ordinal carries no type.
  auto newClass = reinterpret_cast<SOMClass* (*)(LONG, LONG)>(Export(3));
  ASSERT_NE(newClass, nullptr);
  SOMClass* first = newClass(0, 0);
  ASSERT_NE(first, nullptr);
  // The versions 0.0, 1.0 and 1.1 are all accepted and give the same class object, so a second
  // call builds nothing new.
  EXPECT_EQ(newClass(1, 0), first);
  EXPECT_EQ(newClass(1, 1), first);
  errors = 0;
  somErrorHandler previous = somSetErrorHandler(&CountError);
  // Output is captured and the handler replaced only around the two refused calls; both are put
  // back before the checks, so that later tests keep the normal ones.
  testing::internal::CaptureStdout();
  // A major version of 2 is refused, and so is a minor version of 2 under major version 1. Each
  // gives null, one error and one printed line.
  EXPECT_EQ(newClass(2, 0), nullptr);
  EXPECT_EQ(newClass(1, 2), nullptr);
  std::string printed = testing::internal::GetCapturedStdout();
  somSetErrorHandler(previous);
  EXPECT_EQ(errors, 2);
  EXPECT_EQ(printed, "ClassNotebookNewClass: Error, bad version numbers.\n"
                     "ClassNotebookNewClass: Error, bad version numbers.\n");
  auto* metaclass = dynamic_cast<M_WPObject*>(first);  // a class object is its metaclass's instance
  ASSERT_NE(metaclass, nullptr);
  // With a null pointer the call only tells the size the icon data needs.
  EXPECT_EQ(metaclass->wpclsQueryIconData(nullptr), 28u);
  EXPECT_EQ(metaclass->wpclsQueryDefaultView(), static_cast<ULONG>(OPEN_SETTINGS));
  EXPECT_EQ(metaclass->wpclsQueryStyle(), static_cast<ULONG>(CLSSTYLE_NEVERLINK));
  SIZEL size{};
  EXPECT_TRUE(metaclass->wpclsQuerySettingsPageSize(&size));
  EXPECT_EQ(size.cx, 290);
  EXPECT_EQ(size.cy, 165);
  ICONINFO icon{};
  // An odd value set beforehand, to show that the call fills the other members and leaves cb as
  // the caller had it.
  icon.cb = 99;
  EXPECT_EQ(metaclass->wpclsQueryIconData(&icon), 28u);
  EXPECT_EQ(icon.fFormat, static_cast<ULONG>(ICON_RESOURCE));
  EXPECT_NE(icon.hmod, NULLHANDLE);
  EXPECT_EQ(icon.resid, 1u);
  EXPECT_EQ(icon.cb, 99u);
}

TEST_F(LifecycleTest, NewNotebookHasAFreshIdDefaultsAndNoPageFiles) {
  // No title is passed, so the class's default title is used.
  WPObject* notebook = NewNotebook({}, nullptr);
  ASSERT_NE(notebook, nullptr);
  EXPECT_STREQ(notebook->wpQueryTitle(), "Class Notebook");
  ClassNotebookData* data = Data(notebook);
  ASSERT_NE(data, nullptr);
  // The id is five digits from 0 to 8; a 9 does not occur.
  EXPECT_TRUE(std::regex_match(std::string(DataText(data->notebookId)), std::regex("[0-8]{5}")));
  EXPECT_EQ(DataText(data->notebookDirectory), "C:\\");
  EXPECT_EQ(DataText(data->classPrefix), "");
  EXPECT_EQ(DataText(data->ownMethodListFile), "");
  EXPECT_EQ(DataText(data->parentClassName), "");
  // Walks the slots as an array of kRecordSlots pointers. This works only while the slots
  // structure holds nothing but record pointers, and exactly that many; a member of another type
  // would break the loop.
  const void* const* slots = reinterpret_cast<const void* const*>(&data->slots);
  for (int i = 0; i < kRecordSlots; ++i) EXPECT_EQ(slots[i], nullptr) << "slot " << i + 1;
  EXPECT_EQ(data->parentMethodList, nullptr);
  EXPECT_EQ(PageFiles(notebook), 0);
}

TEST_F(LifecycleTest, EveryViewOpensTheSettingsAndTheMethodListDirectoryIsFound) {
  WPObject* notebook = NewNotebook();
  // Asks for the contents view on purpose: the notebook is a folder, yet its settings must come up
  // instead.
  HWND frame = notebook->wpOpen(NULLHANDLE, OPEN_CONTENTS, 0);
  ASSERT_NE(frame, NULLHANDLE);
  // wpOpen was called directly and not through the fixture's Open, so the window has to be handed
  // to the fixture for Page and Close to work on it.
  settings_ = frame;
  EXPECT_NE(Page(), NULLHANDLE);  // a settings page shows
  // The new drive's PATH starts with C:\SOM, which holds WPOBJECT.MTH.
  EXPECT_EQ(DataText(Data(notebook)->methodListDirectory), "C:\\SOM");
  Close();
}

TEST_F(LifecycleTest, ClosingWritesThePagesThatWereOpenedAndNoOther) {
  WPObject* notebook = NewNotebook();
  Open(notebook, 1);
  // Turns straight from page 1 to page 13, so the pages between them are never shown and must get
  // no file.
  Turn(13);
  Close();
  for (int page = kFirstPage; page <= kLastPage; ++page)
    EXPECT_EQ(PageFileExists(notebook, page), page == 1 || page == 13) << "page " << page;
  // Closing also empties each slot, including those of the two pages that were open.
  const void* const* slots = reinterpret_cast<const void* const*>(&Data(notebook)->slots);
  for (int i = 0; i < kRecordSlots; ++i) EXPECT_EQ(slots[i], nullptr) << "slot " << i + 1;
}

// The identity of a host file: a rewrite (atomic replace or append) changes it.
std::string Identity(const std::filesystem::path& path) {
  // An atomic replace gives a new inode number, and an append changes the size and the time, so
  // either kind of write shows. A file that does not exist gives "missing", which lets a file that
  // is absent before and after compare as equal.
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return "missing";
  return std::to_string(info.st_ino) + " " + std::to_string(info.st_size) + " " +
         std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
}

TEST_F(LifecycleTest, AwakeningUnchangedObjectsWritesNoRecord) {
  WPObject* notebook = NewNotebook({"WPObject"}, "Quiet");
  SetDataText(Data(notebook)->classPrefix, "q_");
  notebook->wpSaveImmediate();
  // Everything pending must be on disk before the identities are taken, or a late write from the
  // setup would look like one caused by awakening.
  ASSERT_TRUE(Shell().flushRecords());
  const std::vector<std::string> files = {
      "C:\\DESKTOP\\WPObject\\Quiet\\FOLDER.REC", "C:\\DESKTOP\\WPObject\\Quiet\\FOLDER.LOG",
      "C:\\DESKTOP\\WPObject\\FOLDER.REC", "C:\\DESKTOP\\WPObject\\FOLDER.LOG"};
  std::vector<std::string> before;
  for (const std::string& file : files) before.push_back(Identity(Host(file)));
  Restart();
  // The folder's objects wake as a listing wakes them.
  auto* folder = dynamic_cast<WPFolder*>(At("C:\\DESKTOP\\WPObject"));
  ASSERT_NE(folder, nullptr);
  EXPECT_NE(folder->wpQueryContent(nullptr, QC_FIRST), nullptr);
  WPObject* again = At("C:\\DESKTOP\\WPObject\\Quiet");
  ASSERT_NE(again, nullptr);
  // Runs the saves that awakening might have asked for; without this and the flush, an unwanted
  // save could stay pending and go unnoticed.
  Shell().runDeferredSaves();
  ASSERT_TRUE(Shell().flushRecords());
  for (std::size_t i = 0; i < files.size(); ++i)
    EXPECT_EQ(Identity(Host(files[i])), before[i]) << files[i];
  // A change after all this still reaches the disk.
  SetDataText(Data(again)->classPrefix, "r_");
  // The deferred way is used here, so the change reaches the disk only through runDeferredSaves
  // before the restart.
  again->wpSaveDeferred();
  Shell().runDeferredSaves();
  Restart();
  WPObject* kept = At("C:\\DESKTOP\\WPObject\\Quiet");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(DataText(Data(kept)->classPrefix), "r_");
}

TEST_F(LifecycleTest, SavedStateComesBackAfterARestart) {
  WPObject* notebook = NewNotebook({"WPObject"}, "Keeper");
  ClassNotebookData* data = Data(notebook);
  SetDataText(data->classPrefix, "kp_");
  SetDataText(data->ownMethodListFile, "KEEPER.MTH");
  data->somVersionFlag = 1;
  // The id is copied into a string of its own, to be compared after the restart, when the notebook
  // is looked up again and data points to the new object's state.
  std::string id(DataText(data->notebookId));
  notebook->wpSaveImmediate();
  Restart();
  WPObject* again = At("C:\\DESKTOP\\WPObject\\Keeper");
  ASSERT_NE(again, nullptr);
  data = Data(again);
  EXPECT_EQ(DataText(data->notebookId), id);
  EXPECT_EQ(DataText(data->classPrefix), "kp_");
  EXPECT_EQ(DataText(data->ownMethodListFile), "KEEPER.MTH");
  EXPECT_EQ(data->somVersionFlag, 1);
  EXPECT_EQ(DataText(data->notebookDirectory), "C:\\");
  // Not saved: found again when the settings open.
  EXPECT_EQ(DataText(data->methodListDirectory), "");
}

TEST_F(LifecycleTest, TheTemplateNeverOpensAndANotebookMadeFromItStartsAnew) {
  WPObject* templ = At("C:\\DESKTOP\\Templates\\Class Notebook");
  ASSERT_NE(templ, nullptr);
  EXPECT_TRUE(templ->wpQueryStyle() & OBJSTYLE_TEMPLATE);
  // Opening a template's settings gives no window at all.
  EXPECT_EQ(templ->wpOpen(NULLHANDLE, OPEN_SETTINGS, 0), NULLHANDLE);
  WPObject* made = templ->wpCreateFromTemplate(Shell().desktop(), FALSE);
  ASSERT_NE(made, nullptr);
  EXPECT_FALSE(made->wpQueryStyle() & OBJSTYLE_TEMPLATE);
  EXPECT_NE(DataText(Data(made)->notebookId), DataText(Data(templ)->notebookId));
  EXPECT_EQ(PageFiles(made), 0);
  // The default view is asked for, and it leads to the settings at page 1. The handle goes to the
  // fixture so that Close can end the notebook and write that page.
  settings_ = made->wpOpen(NULLHANDLE, OPEN_DEFAULT, 0);
  ASSERT_NE(settings_, NULLHANDLE);
  EXPECT_EQ(CurrentPage(), 1);
  Close();
  EXPECT_TRUE(PageFileExists(made, 1));
}

TEST_F(LifecycleTest, ACopyTakesACopyOfThePageSetUnderItsOwnIdAndHoldsNoObjects) {
  WPObject* notebook = NewNotebook({"WPObject"}, "Original");
  // All pages are written first, so that the copy has a full set to take over.
  WalkAllPages(notebook);
  ASSERT_EQ(PageFiles(notebook), kLastPage);
  auto* folderClass = dynamic_cast<M_WPObject*>(
      SOMClassMgrObject->somFindClass(somIdFromString("WPFolder"), 0, 0));
  // Puts an object inside the notebook's own folder, so that the empty content of the copy means
  // something.
  ASSERT_NE(folderClass->wpclsNew(const_cast<PSZ>("Inside"), nullptr,
                                  dynamic_cast<WPFolder*>(notebook), FALSE),
            nullptr);
  std::string id(DataText(Data(notebook)->notebookId));
  // Read before the copy is made, so that the copy's page is compared with the original's earlier
  // state.
  std::string page19 = PageFileText(notebook, 19);

  WPObject* copy = notebook->wpCopyObject(Shell().desktop(), FALSE);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(DataText(Data(notebook)->notebookId), id);
  EXPECT_NE(DataText(Data(copy)->notebookId), id);
  EXPECT_EQ(PageFiles(copy), kLastPage);
  EXPECT_EQ(PageFiles(notebook), kLastPage);
  EXPECT_EQ(PageFileText(copy, 19), page19);
  // No first object means the copy's folder is empty: "Inside" stayed with the original.
  EXPECT_EQ(dynamic_cast<WPFolder*>(copy)->wpQueryContent(nullptr, QC_FIRST), nullptr);
}

TEST_F(LifecycleTest, DeleteAsksAndNoKeepsEverything) {
  WPObject* notebook = NewNotebook({"WPObject"}, "Doomed");
  WalkAllPages(notebook);
  Journal();
  // The answer is set beforehand, because the box comes up and is answered inside wpDelete.
  Answer(MBID_NO);
  EXPECT_EQ(notebook->wpDelete(CONFIRM_DELETE), static_cast<ULONG>(CANCEL_DELETE));
  std::vector<std::string> boxes = Journal("message");
  ASSERT_EQ(boxes.size(), 1u);
  // Only the title of the box is checked, not its text.
  EXPECT_NE(boxes[0].find("\"CONFIRM CLASS NOTEBOOK DELETE\""), std::string::npos);
  EXPECT_EQ(PageFiles(notebook), kLastPage);
  // The same object is still found at its path, not merely one of the same name.
  EXPECT_EQ(At("C:\\DESKTOP\\WPObject\\Doomed"), notebook);
}

TEST_F(LifecycleTest, DeleteRemovesThePageSetAndTheOwnMethodListFileButNotTheOidlFile) {
  WPObject* notebook = NewNotebook({"WPObject"}, "Doomed");
  WalkAllPages(notebook);
  // The path is built from the notebook's data, so it must be taken while the notebook still
  // exists.
  std::string pageFile = PageFilePath(notebook, 1);
  SetDataText(Data(notebook)->ownMethodListFile, "DOOMED.MTH");
  // Any file will do as the method list; a copy of page 19 is at hand. It lies in C:\SOM, the
  // directory in which the method list files are found.
  ASSERT_EQ(DosCopy(PageFilePath(notebook, 19).c_str(), "C:\\SOM\\DOOMED.MTH", 0), NO_ERROR);
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before the delete.
  std::ofstream(Host("C:\\") / "doomed.csc") << "class: Doomed;\n";
  Answer(MBID_YES);
  EXPECT_EQ(notebook->wpDelete(CONFIRM_DELETE), static_cast<ULONG>(OK_DELETE));
  EXPECT_EQ(At("C:\\DESKTOP\\WPObject\\Doomed"), nullptr);
  EXPECT_FALSE(DosPathExists(pageFile.c_str()));
  EXPECT_FALSE(DosPathExists("C:\\SOM\\DOOMED.MTH"));
  EXPECT_TRUE(DosPathExists("C:\\doomed.csc"));
}

TEST_F(LifecycleTest, DeleteWithoutConfirmationsAsksNothing) {
  WPObject* notebook = NewNotebook({"WPObject"}, "Quiet");
  WalkAllPages(notebook);
  std::string pageFile = PageFilePath(notebook, 5);
  Journal();
  // Without CONFIRM_DELETE in the flags no box appears, yet the page files go all the same.
  EXPECT_EQ(notebook->wpDelete(0), static_cast<ULONG>(OK_DELETE));
  EXPECT_TRUE(Journal("message").empty());
  EXPECT_FALSE(DosPathExists(pageFile.c_str()));
}

TEST_F(LifecycleTest, ARestartKeepsThePageSet) {
  WPObject* notebook = NewNotebook({"WPObject"}, "Kept");
  WalkAllPages(notebook);
  std::string pageFile = PageFilePath(notebook, kLastPage);
  Restart();
  EXPECT_TRUE(DosPathExists(pageFile.c_str()));
  WPObject* again = At("C:\\DESKTOP\\WPObject\\Kept");
  ASSERT_NE(again, nullptr);
  // Equal paths show that the notebook kept its id, without which it would no longer find its
  // pages.
  EXPECT_EQ(PageFilePath(again, kLastPage), pageFile);
}

}  // namespace
