// What the shell shows through the window system: pop-up menus, settings notebooks, folder
// views, drag answers and the deferred saves after an input.
#include "tests/wps/wps_fixture.h"

#include "platform/pm/container.h"
#include "platform/pm/input.h"
#include "platform/pm/notebook.h"
#include "platform/pm/pmwin.h"
#include "platform/wps/dragdrop.h"
#include "platform/wps/menus.h"
#include "platform/wps/resources.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

namespace {

class Windowed : public WpsTest {
 protected:
  // Set in the constructor, the flag is in place before SetUp runs and before a test calls
  // Start().
  Windowed() { windowSystem_ = true; }

  // The titles of the records that a tree shows expanded, in the tree's order.
  static void Expanded(HWND container, PRECORDCORE parent, std::vector<std::string>* out) {
    for (PRECORDCORE record : WpsLevelRecords(container, parent)) {
      if (record->flRecordAttr & CRA_EXPANDED)
        out->push_back(OBJECT_FROM_PREC(record)->wpQueryTitle());
      Expanded(container, record, out);
    }
  }
  static std::vector<std::string> ExpandedTitles(HWND frame) {
    std::vector<std::string> titles;
    Expanded(WinWindowFromID(frame, FID_CLIENT), nullptr, &titles);
    return titles;
  }
  // The record of the object with the title anywhere in the view.
  static PRECORDCORE RecordOf(HWND container, PRECORDCORE parent, const std::string& title) {
    for (PRECORDCORE record : WpsLevelRecords(container, parent)) {
      if (title == OBJECT_FROM_PREC(record)->wpQueryTitle()) return record;
      if (PRECORDCORE inner = RecordOf(container, record, title)) return inner;
    }
    return nullptr;
  }
  WPFolder* NewFolder(const char* title, WPFolder* in) {
    return dynamic_cast<WPFolder*>(New("WPFolder", title, in));
  }
  static pm::NotebookState& Pages(HWND frame) {
    HWND notebook = WinWindowFromID(frame, FID_CLIENT);
    return *pm::Core::get().window(notebook)->stateAs<pm::NotebookState>();
  }
};

TEST_F(Windowed, MenusOfferTheShellsItemsAsEachClassFiltersThem) {
  Start();
  WPObject* folder = New("WPFolder", "Plain", Desktop());
  // The two leading blanks mark the items of the Open submenu. ElementsAre fixes the order and the
  // separators as well as the items, so adding an item to the shell's menu means changing this
  // list.
  EXPECT_THAT(WpsMenuLines(shell_->popupMenu(folder, 0, 0)),
              ElementsAre("item 100 \"~Open\"", "  item 101 \"~Settings\"",
                          "  item 102 \"~Icon view\"", "  item 103 \"~Tree view\"",
                          "  item 104 \"~Details view\"", "item 105 \"~Help\"", "separator",
                          "item 110 \"Create ~another\"", "item 111 \"~Copy...\"",
                          "item 112 \"~Move...\"", "item 113 \"Create s~hadow...\"",
                          "item 114 \"~Delete...\"", "separator", "item 123 \"~Find...\"",
                          "item 120 \"~Select all\"",
                          "item 121 \"S~ort\"", "item 122 \"~Arrange\"",
                          "item 503 \"~Refresh now\""));
  WPObject* file = New("WPDataFile", "notes.txt", Desktop());
  // For a data file the Open submenu shrinks to Settings, and the folder items after Delete go
  // together with the separator in front of them.
  EXPECT_THAT(WpsMenuLines(shell_->popupMenu(file, 0, 0)),
              ElementsAre("item 100 \"~Open\"", "  item 101 \"~Settings\"",
                          "item 105 \"~Help\"", "separator",
                          "item 110 \"Create ~another\"", "item 111 \"~Copy...\"",
                          "item 112 \"~Move...\"", "item 113 \"Create s~hadow...\"",
                          "item 114 \"~Delete...\""));
  // A class filters the flags, takes item 503 out and inserts its own items in front.
  TestFolder* test = NewTest("Tested", Desktop());
  HWND menu = shell_->popupMenu(test, 0, 0);
  std::vector<std::string> lines = WpsMenuLines(menu);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "item 1 \"~Test item\"");
  EXPECT_THAT(lines, Not(Contains("item 503 \"~Refresh now\"")));
  EXPECT_THAT(lines, Not(Contains("item 121 \"S~ort\"")));
  EXPECT_THAT(lines, Contains("item 120 \"~Select all\""));
  // The lookup takes the text without its mnemonic mark: "Test item" finds "~Test item" and gives
  // the item's id, 1.
  EXPECT_EQ(WpsMenuItemByText(menu, "Test item"), 1);

  // Choosing an item calls wpMenuItemSelected after the input.
  std::size_t mark = TestFolder::calls().size();
  EXPECT_EQ(pm::input::chooseMenuItem(menu, 1), pm::input::Result::Done);
  // The call log keeps growing during a test. Its size was taken before the choice, so only the
  // calls that the choice caused are compared.
  EXPECT_THAT(CallsSince(mark), ElementsAre("item Tested"));

  // Delete asks the shell's confirmation, with the shell's flags.
  driver_.clearJournal();
  // The answer has to be set before the item is chosen, because the message box comes up and is
  // answered inside chooseMenuItem. The journal then shows the answer after the arrow.
  pm::input::answerMessageBox(MBID_NO);
  EXPECT_EQ(pm::input::chooseMenuItem(shell_->popupMenu(folder, 0, 0), WPMENUID_DELETE),
            pm::input::Result::Done);
  EXPECT_THAT(driver_.journal(),
              Contains("message \"Confirm Delete\" \"Are you sure you want to delete the folder "
                       "\\\"Plain\\\" and all that it holds?\" -> NO"));
  EXPECT_TRUE(std::filesystem::exists(Host("DESKTOP/Plain")));
  pm::input::answerMessageBox(MBID_YES);
  pm::input::chooseMenuItem(shell_->popupMenu(folder, 0, 0), WPMENUID_DELETE);
  EXPECT_FALSE(std::filesystem::exists(Host("DESKTOP/Plain")));
}

TEST_F(Windowed, CopyMoveAndShadowAskForTheTargetFolder) {
  Start();
  New("WPFolder", "Target", Desktop());
  WPObject* file = New("WPDataFile", "paper.txt", Desktop());
  // The person names a folder and presses OK, or cancels.
  auto answer = [this](const char* target) {
    // The input is queued before the menu item is chosen, since the dialog is modal and the choice
    // returns only once it is gone. The queued function runs while the dialog is up and finds it
    // on top of the modal stack. A null target types nothing and presses Cancel. Each call serves
    // one dialog, so it goes directly before the choice it answers.
    driver_.queueInput([target] {
      HWND dialog = pm::Core::get().modalStack().back();
      if (target != nullptr) pm::input::type(pm::input::findShowing(dialog, WPS_ID_TARGET), target);
      pm::input::click(pm::input::findShowing(dialog, target != nullptr ? DID_OK : DID_CANCEL));
    });
  };
  answer(nullptr);
  pm::input::chooseMenuItem(shell_->popupMenu(file, 0, 0), WPMENUID_COPY);
  // A second "paper.txt" in one folder is stored with "!1" after its name, as the shadow further
  // down shows. That name must be absent here because the copy was cancelled.
  EXPECT_FALSE(std::filesystem::exists(Host("DESKTOP/paper.txt!1")));
  answer("C:\\DESKTOP\\Target");
  pm::input::chooseMenuItem(shell_->popupMenu(file, 0, 0), WPMENUID_COPY);
  EXPECT_TRUE(std::filesystem::exists(Host("DESKTOP/Target/paper.txt")));
  answer("C:\\DESKTOP\\Target");
  pm::input::chooseMenuItem(shell_->popupMenu(file, 0, 0), WPMENUID_CREATESHADOW);
  // The copy already holds the name "paper.txt" in Target, so the shadow, a symbolic link on the
  // host, gets the next free one.
  EXPECT_TRUE(std::filesystem::is_symlink(Host("DESKTOP/Target/paper.txt!1")));
  driver_.clearJournal();
  answer("C:\\DESKTOP\\paper.txt");
  pm::input::chooseMenuItem(shell_->popupMenu(file, 0, 0), WPMENUID_MOVE);
  EXPECT_THAT(driver_.journal(),
              Contains("message \"Move\" \"\\\"C:\\\\DESKTOP\\\\paper.txt\\\" is no "
                       "folder.\" -> OK"));
  // The path names an existing data file, so the move is refused with a message and the object
  // stays in its folder.
  EXPECT_EQ(file->wpQueryFolder(), Desktop());
  // Named a folder, the move goes there, under a free title.
  answer("C:\\DESKTOP\\Target");
  pm::input::chooseMenuItem(shell_->popupMenu(file, 0, 0), WPMENUID_MOVE);
  EXPECT_STREQ(file->wpQueryFolder()->wpQueryTitle(), "Target");
  // Target already holds the copy "paper.txt" and the shadow "paper.txt:1", so the first free
  // title is "paper.txt:2". On the host the suffix is written with "!", in titles with ":".
  EXPECT_STREQ(file->wpQueryTitle(), "paper.txt:2");

  // Find selects, in the folder's icon view, the objects whose titles hold the text.
  WPFolder* target = file->wpQueryFolder();
  answer("PAPER.TXT:");
  pm::input::chooseMenuItem(shell_->popupMenu(target, 0, 0), WPMENUID_FIND);
  // No view of Target was opened before, so the lookup succeeds only because Find opened the icon
  // view itself.
  HWND view = shell_->views().find(target, OPEN_CONTENTS)->frame;
  HWND container = WinWindowFromID(view, FID_CLIENT);
  std::vector<std::string> selected;
  // CMA_FIRSTRECORD starts the search at the first selected record. Each record found is then
  // passed back as the point to go on from, until a null record ends the loop.
  auto* record = static_cast<PRECORDCORE>(PVOIDFROMMR(WinSendMsg(
      container, CM_QUERYRECORDEMPHASIS, MPFROMP(CMA_FIRSTRECORD), MPFROMSHORT(CRA_SELECTED))));
  while (record != nullptr) {
    selected.push_back(OBJECT_FROM_PREC(record)->wpQueryTitle());
    record = static_cast<PRECORDCORE>(PVOIDFROMMR(WinSendMsg(
        container, CM_QUERYRECORDEMPHASIS, MPFROMP(record), MPFROMSHORT(CRA_SELECTED))));
  }
  // The text was typed in capitals, so case does not count, and its colon leaves out the plain
  // "paper.txt" that is also in the folder.
  EXPECT_THAT(selected, ElementsAre("paper.txt:1", "paper.txt:2"));
}

TEST_F(Windowed, SettingsNotebookHasTheClassPagesAndTheGeneralPage) {
  Start();
  WPObject* folder = New("WPFolder", "Plain", Desktop());
  HWND frame = folder->wpOpen(0, OPEN_SETTINGS, 0);
  ASSERT_NE(frame, 0u);
  // Opening a view that is already open gives back the same frame, not a second notebook.
  EXPECT_EQ(folder->wpOpen(0, OPEN_SETTINGS, 0), frame);
  std::vector<std::string> tabs;
  for (const pm::NotebookPage& page : Pages(frame).pages) tabs.push_back(page.tab);
  // An empty tab is a further page of the section before it. Pages count from zero, which makes
  // View 0 to 2, Include 3, Sort 4, File 5 to 7 and General 8; the page numbers used below depend
  // on this order.
  EXPECT_THAT(tabs, ElementsAre("~View", "", "", "~Include", "~Sort", "~File", "", "",
                                "~General"));

  // The General page shows the title and renames the object; a title no name can hold is
  // refused with a beep.
  HWND notebook = WinWindowFromID(frame, FID_CLIENT);
  ASSERT_EQ(pm::input::turnPage(notebook, 8), pm::input::Result::Done);
  HWND field = pm::input::findShowing(frame, WPS_ID_TITLE);
  ASSERT_NE(field, 0u);
  char text[64];
  WinQueryWindowText(field, sizeof text, text);
  EXPECT_STREQ(text, "Plain");
  pm::input::type(field, "Renamed");
  pm::input::turnPage(notebook, 0);
  // The new title is checked after the page was turned, and by then the object and its directory
  // on the host must both carry it.
  EXPECT_STREQ(folder->wpQueryTitle(), "Renamed");
  EXPECT_TRUE(std::filesystem::is_directory(Host("DESKTOP/Renamed")));
  pm::input::turnPage(notebook, 8);
  driver_.clearJournal();
  // The field found earlier is used again after turning away and back, so the page's windows must
  // outlive a page turn.
  pm::input::type(field, "a|b");
  pm::input::turnPage(notebook, 0);
  EXPECT_THAT(driver_.journal(), Contains("beep 200 200"));
  EXPECT_STREQ(folder->wpQueryTitle(), "Renamed");

  // A class that adds its own pages: they come before the General page, with the object as
  // creation parameter.
  TestFolder* test = NewTest("Tested", Desktop());
  HWND testFrame = test->wpOpen(0, OPEN_SETTINGS, 0);
  std::vector<std::string> testTabs;
  for (const pm::NotebookPage& page : Pages(testFrame).pages)
    testTabs.push_back(page.tab + "|" + page.status);
  // Tab and status line are joined by "|", and the General page has no status text. The class's
  // own page stands in place of the folder pages seen above, and only General remains beside it.
  EXPECT_THAT(testTabs, ElementsAre("~Test|Test -- Page 1 of 1", "~General|"));
  EXPECT_THAT(TestFolder::calls(), Contains("page Tested"));

  // Deleting the object closes its views.
  EXPECT_EQ(test->wpDelete(0), ULONG(OK_DELETE));
  EXPECT_FALSE(WinIsWindow(0, testFrame));
}

TEST_F(Windowed, FilePagesShowAndSetTheAttributesAndTheIncludePageShowsHiddenFiles) {
  Start();
  WPFolder* folder = dynamic_cast<WPFolder*>(New("WPFolder", "Paged", Desktop()));
  WPObject* file = New("WPDataFile", "paper.txt", folder);
  HWND frame = file->wpOpen(0, OPEN_SETTINGS, 0);
  HWND notebook = WinWindowFromID(frame, FID_CLIENT);
  char text[CCHMAXPATH];
  WinQueryWindowText(pm::input::findShowing(frame, WPS_ID_REALNAME), sizeof text, text);
  EXPECT_STREQ(text, "C:\\DESKTOP\\Paged\\paper.txt");
  ASSERT_EQ(pm::input::turnPage(notebook, 2), pm::input::Result::Done);
  // findShowing looks for a control on the page in view, so the page must be turned first. The
  // click alone sets the attribute; no page turn or close is needed before the check below.
  ASSERT_EQ(pm::input::click(pm::input::findShowing(frame, WPS_ID_HIDDEN)),
            pm::input::Result::Done);
  EXPECT_EQ(dynamic_cast<WPFileSystem*>(file)->wpQueryAttr() & FILE_HIDDEN, ULONG(FILE_HIDDEN));
  pm::input::close(frame);

  // Hidden, it leaves the icon view until the folder's include page shows hidden files.
  HWND view = folder->wpOpen(0, OPEN_CONTENTS, 0);
  EXPECT_TRUE(ViewTitles(view).empty());
  HWND settings = folder->wpOpen(0, OPEN_SETTINGS, 0);
  ASSERT_EQ(pm::input::turnPage(WinWindowFromID(settings, FID_CLIENT), 3),
            pm::input::Result::Done);
  // Each click flips the check box, and the open icon view follows at once while the notebook
  // stays open. The second click brings back the state the next step starts from.
  pm::input::click(pm::input::findShowing(settings, WPS_ID_SHOWHIDDEN));
  EXPECT_THAT(ViewTitles(view), ElementsAre("paper.txt"));
  pm::input::click(pm::input::findShowing(settings, WPS_ID_SHOWHIDDEN));
  EXPECT_TRUE(ViewTitles(view).empty());

  // A file made visible again while the view is open comes back into it at once.
  frame = file->wpOpen(0, OPEN_SETTINGS, 0);
  ASSERT_EQ(pm::input::turnPage(WinWindowFromID(frame, FID_CLIENT), 2), pm::input::Result::Done);
  pm::input::click(pm::input::findShowing(frame, WPS_ID_HIDDEN));
  EXPECT_THAT(ViewTitles(view), ElementsAre("paper.txt"));
  pm::input::click(pm::input::findShowing(frame, WPS_ID_HIDDEN));
  EXPECT_TRUE(ViewTitles(view).empty());
}

TEST_F(Windowed, FolderViewsShowTheFoldersObjectsAndFollowChanges) {
  Start();
  WPFolder* top = dynamic_cast<WPFolder*>(New("WPFolder", "Top", Desktop()));
  WPFolder* beta = dynamic_cast<WPFolder*>(New("WPFolder", "beta", top));
  New("WPFolder", "Alpha", top);
  New("WPFolder", "Inner", beta);
  New("WPDataFile", "file.txt", top);
  std::ofstream(Host("DESKTOP/Top/hidden.txt")) << "x";
  FILESTATUS3 hidden{};
  hidden.attrFile = FILE_HIDDEN;
  DosSetPathInfo("C:\\DESKTOP\\Top\\hidden.txt", FIL_STANDARD, &hidden, sizeof hidden, 0);

  HWND icons = top->wpOpen(0, OPEN_CONTENTS, 0);
  ASSERT_NE(icons, 0u);
  EXPECT_EQ(top->wpOpen(0, OPEN_CONTENTS, 0), icons);
  EXPECT_THAT(ViewTitles(icons), ElementsAre("Alpha", "beta", "file.txt"));
  HWND tree = top->wpOpen(0, OPEN_TREE, 0);
  EXPECT_THAT(ViewTitles(tree), ElementsAre("Top", "  Alpha", "  beta", "    Inner"));

  // A new object shows in the open views; opening a record opens its default view.
  New("WPFolder", "Gamma", top);
  EXPECT_THAT(ViewTitles(icons), ElementsAre("Alpha", "beta", "file.txt", "Gamma"));
  HWND container = WinWindowFromID(icons, FID_CLIENT);
  std::vector<PRECORDCORE> roots = WpsLevelRecords(container, nullptr);
  // Each record carries its class's icon: the folder icon and the data file icon differ.
  const IconTemplate* folderIcon = PmQueryPointerIcon(roots[0]->hptrIcon);
  const IconTemplate* fileIcon = PmQueryPointerIcon(roots[2]->hptrIcon);
  ASSERT_NE(folderIcon, nullptr);
  ASSERT_NE(fileIcon, nullptr);
  EXPECT_NE(folderIcon, fileIcon);
  EXPECT_EQ(roots[0]->hptrIcon, roots[1]->hptrIcon);
  ASSERT_EQ(pm::input::openRecord(container, roots[1]), pm::input::Result::Done);
  ASSERT_NE(shell_->views().find(beta, OPEN_CONTENTS), nullptr);

  // Closing the views lets the objects inside go dormant.
  pm::input::close(icons);
  pm::input::close(tree);
  pm::input::close(shell_->views().find(beta, OPEN_CONTENTS)->frame);
  EXPECT_EQ(shell_->awakeObject("C:\\DESKTOP\\Top\\Alpha"), nullptr);
}

TEST_F(Windowed, ATreeViewOfAFolderOfFilesShowsTheFolderItself) {
  Start();
  WPFolder* papers = NewFolder("Papers", Desktop());
  New("WPDataFile", "letter.txt", papers);
  HWND tree = papers->wpOpen(0, OPEN_TREE, 0);
  EXPECT_THAT(ViewTitles(tree), ElementsAre("Papers"));
  EXPECT_THAT(ExpandedTitles(tree), ElementsAre("Papers"));
  // A folder made there shows below it.
  NewFolder("Drafts", papers);
  EXPECT_THAT(ViewTitles(tree), ElementsAre("Papers", "  Drafts"));
}

TEST_F(Windowed, ATreeViewShowsTheFoldersExpandedBeforeARestartExpandedAgain) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, bool>> expansions;  // by the person: title, expanded
    bool oldRecord;  // the folder's record was written before trees kept their expansion
    std::vector<std::string> expanded;
  };
  const Case cases[] = {
      {"as it opened", {}, false, {"Top"}},
      {"nested folders expanded", {{"beta", true}, {"Inner", true}}, false,
       {"Top", "beta", "Inner"}},
      {"the folder itself collapsed", {{"beta", true}, {"Top", false}}, false, {"beta"}},
      {"an old record opens as it always did", {{"beta", true}}, true, {"Top"}},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WPFolder* top = NewFolder("Top", Desktop());
    WPFolder* beta = NewFolder("beta", top);
    NewFolder("Alpha", top);
    NewFolder("Deep", NewFolder("Inner", beta));
    HWND tree = top->wpOpen(0, OPEN_TREE, 0);
    ASSERT_NE(tree, 0u);
    HWND container = WinWindowFromID(tree, FID_CLIENT);
    for (const auto& [title, expand] : c.expansions)
      ASSERT_EQ(pm::input::expandRecord(container, RecordOf(container, nullptr, title), expand),
                pm::input::Result::Done);
    ASSERT_EQ(pm::input::close(tree), pm::input::Result::Done);
    if (c.oldRecord)
      top->wpSaveString(const_cast<PSZ>("WPFolder"), WPS_KEY_TREEVIEWEXPANDED, nullptr);

    Restart();
    top = dynamic_cast<WPFolder*>(At("C:\\DESKTOP\\Top"));
    ASSERT_NE(top, nullptr);
    tree = top->wpOpen(0, OPEN_TREE, 0);
    EXPECT_EQ(ExpandedTitles(tree), c.expanded);
    ASSERT_EQ(top->wpDelete(0), static_cast<ULONG>(OK_DELETE));
  }
}

TEST_F(Windowed, DragAnswersAndDropsFollowTheFolderAndTheOperation) {
  Start();
  WPFolder* target = dynamic_cast<WPFolder*>(New("WPFolder", "Target", Desktop()));
  WPFolder* inner = dynamic_cast<WPFolder*>(New("WPFolder", "Inner", target));
  WPObject* file = New("WPDataFile", "file.txt", Desktop());
  std::filesystem::create_directories(Host("driveD"));
  // The host directory has to exist before it is mapped. The second drive is needed for the case
  // in which a default drag becomes a copy.
  ASSERT_EQ(DosMapDrive('D', Host("driveD").string()), NO_ERROR);
  WPObject* other = New("WPFolder", "Other", dynamic_cast<WPFolder*>(At("D:")));
  WPObject* folderTemplate = At("C:\\DESKTOP\\Templates\\Folder");
  ASSERT_NE(folderTemplate, nullptr);
  // The operation is what the drag asks for; indicator and answered are the two halves of the
  // reply, which says whether a drop is possible and which operation it would carry out.
  struct Case {
    std::vector<WPObject*> dragged;
    WPObject* over;
    USHORT operation;
    USHORT indicator;
    USHORT answered;
  };
  // DO_DEFAULT is resolved by the folder, while an explicit DO_COPY stays as it is. One object
  // that cannot go refuses the whole drag: the file alone could enter Inner, but not together with
  // Target, which contains Inner. A template dragged with an ordinary object is moved like it, not
  // used to create. DOR_NODROP still names an operation, DOR_NEVERDROP answers 0.
  const Case cases[] = {
      {{file}, target, DO_DEFAULT, DOR_DROP, DO_MOVE},
      {{file}, target, DO_COPY, DOR_DROP, DO_COPY},
      {{file}, Desktop(), DO_DEFAULT, DOR_NODROP, DO_MOVE},  // already there
      {{target}, inner, DO_DEFAULT, DOR_NODROP, DO_MOVE},    // into itself
      {{file, target}, inner, DO_DEFAULT, DOR_NODROP, DO_MOVE},
      {{target}, file, DO_DEFAULT, DOR_NEVERDROP, 0},        // a data file takes nothing
      {{file}, other, DO_DEFAULT, DOR_DROP, DO_COPY},        // to another drive
      {{folderTemplate}, target, DO_DEFAULT, DOR_DROP, DO_CREATE},  // a template makes one
      {{folderTemplate, file}, target, DO_DEFAULT, DOR_DROP, DO_MOVE},
  };
  for (const Case& c : cases) {
    PDRAGINFO drag = WpsDragObjects(c.dragged, c.operation);
    MRESULT answer = c.over->wpDragOver(0, drag);
    // The reply packs two short values: the low half is the indicator, the high half the
    // operation.
    EXPECT_EQ(SHORT1FROMMR(answer), c.indicator) << c.over->wpQueryTitle();
    EXPECT_EQ(SHORT2FROMMR(answer), c.answered) << c.over->wpQueryTitle();
    WpsFreeDrag(drag);
  }
  // An item of another rendering mechanism is never dropped on a folder.
  PDRAGINFO foreign = DrgAllocDraginfo(1);
  DRAGITEM item{};
  // The string pairs a rendering mechanism with a format. It is the only field filled in, so the
  // mechanism is what decides the refusal, even over a folder that accepts the shell's own
  // objects.
  item.hstrRMF = DrgAddStrHandle("<DRM_OS2FILE,DRF_TEXT>");
  DrgSetDragitem(foreign, &item, sizeof item, 0);
  EXPECT_EQ(SHORT1FROMMR(target->wpDragOver(0, foreign)), DOR_NEVERDROP);
  WpsFreeDrag(foreign);

  // A drop on a folder window moves the object there.
  HWND view = target->wpOpen(0, OPEN_CONTENTS, 0);
  PDRAGINFO drag = WpsDragObjects({file}, DO_DEFAULT);
  MRESULT answer = nullptr;
  EXPECT_EQ(pm::input::drop(WinWindowFromID(view, FID_CLIENT), drag, nullptr, &answer),
            pm::input::Result::Done);
  WpsFreeDrag(drag);
  // The same object pointer now reports the new folder: a move keeps the object and does not
  // replace it with a copy.
  EXPECT_EQ(file->wpQueryFolder(), target);
  EXPECT_TRUE(std::filesystem::exists(Host("DESKTOP/Target/file.txt")));
  EXPECT_THAT(ViewTitles(view), ElementsAre("file.txt", "Inner"));

  // A template dropped there makes a new object and stays a template where it was.
  drag = WpsDragObjects({folderTemplate}, DO_DEFAULT);
  EXPECT_EQ(pm::input::drop(WinWindowFromID(view, FID_CLIENT), drag, nullptr, &answer),
            pm::input::Result::Done);
  WpsFreeDrag(drag);
  // The new object takes the template's title, "Folder", and sorts between the two already there.
  EXPECT_THAT(ViewTitles(view), ElementsAre("file.txt", "Folder", "Inner"));
  EXPECT_NE(folderTemplate->wpQueryStyle() & OBJSTYLE_TEMPLATE, 0u);
  EXPECT_EQ(At("C:\\DESKTOP\\Target\\Folder")->wpQueryStyle() & OBJSTYLE_TEMPLATE, 0u);
}

TEST_F(Windowed, DeferredSavesRunAfterTheInputAndHelpGoesToTheDriver) {
  Start();
  TestFolder* test = NewTest("Later", Desktop());
  test->text = "after the input";
  test->wpSaveDeferred();
  EXPECT_TRUE(shell_->savePending(test));
  pm::Core::get().dispatchPosted();
  EXPECT_FALSE(shell_->savePending(test));
  EXPECT_NE(testsupport::StoredRecordText(Host("DESKTOP/Later")).find("after the input"),
            std::string::npos);

  driver_.clearJournal();
  EXPECT_TRUE(test->wpDisplayHelp(200, const_cast<PSZ>("WPSTEST.HLP")));
  EXPECT_FALSE(test->wpDisplayHelp(1, const_cast<PSZ>("WPSTEST.HLP")));
  EXPECT_THAT(driver_.journal(),
              ElementsAre("help 200 \"WPSTEST.HLP\"",
                          "message \"Help error.\" \"The help library \\\"WPSTEST.HLP\\\" has no "
                          "panel 1.\" -> OK"));
}

}  // namespace
