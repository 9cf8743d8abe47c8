// What a person does every day with open windows: deleting folders whose views are open,
// several selected objects at once, and the folders the shell stands on.
#include "tests/wps/wps_fixture.h"

#include "platform/pm/input.h"
#include "platform/pm/pmwin.h"
#include "platform/wps/dragdrop.h"
#include "platform/wps/menus.h"
#include "platform/wps/resources.h"
#include "platform/wps/views.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// Drives the shell as a person would, through open views, pop-up menus, message boxes and drops,
// then checks the host files, the records in the views and the driver's journal. The window system
// is switched on in the constructor because each test body calls Start() itself. The helpers look
// records up by title on every call, since a delete or move changes what a view holds.
class OrdinaryUse : public WpsTest {
 protected:
  OrdinaryUse() { windowSystem_ = true; }

  // Null when New fails or makes something other than a folder; the tests use the result without
  // checking it.
  WPFolder* NewFolder(const char* title, WPFolder* in) {
    return dynamic_cast<WPFolder*>(New("WPFolder", title, in));
  }
  static HWND Container(HWND frame) { return WinWindowFromID(frame, FID_CLIENT); }
  static std::vector<std::string> Titles(HWND frame) {
    std::vector<std::string> titles;
    for (PRECORDCORE record : WpsLevelRecords(Container(frame), nullptr))
      titles.push_back(OBJECT_FROM_PREC(record)->wpQueryTitle());
    return titles;
  }
  // Takes the first record whose title matches exactly, case included, or null when the view has
  // none.
  static PRECORDCORE RecordOf(HWND frame, const std::string& title) {
    for (PRECORDCORE record : WpsLevelRecords(Container(frame), nullptr))
      if (title == OBJECT_FROM_PREC(record)->wpQueryTitle()) return record;
    return nullptr;
  }
  // The pop-up menu a person gets with a right click on the record.
  HWND ContextMenu(HWND frame, const std::string& title) {
    // EXPECT rather than ASSERT: gtest's ASSERT macros return without a value, so they only
    // compile in functions returning void.
    EXPECT_EQ(pm::input::contextMenu(Container(frame), RecordOf(frame, title)),
              pm::input::Result::Done);
    return shell_->popupMenuWindow();
  }
  // Keeps only the journal lines that begin with "message ", in order. The journal grows through a
  // test, so a test that checks exact messages clears it first.
  std::vector<std::string> Messages() {
    std::vector<std::string> lines;
    for (const std::string& line : driver_.journal())
      if (line.rfind("message ", 0) == 0) lines.push_back(line);
    return lines;
  }
};

TEST_F(OrdinaryUse, DeletingAFolderWhoseViewIsOpenClosesTheViews) {
  // Every kind of view gets a shell of its own. The folder "Open" is gone from the drive at the
  // end of a round, so the next one can use the name again.
  for (ULONG view : {OPEN_CONTENTS, OPEN_TREE, OPEN_DETAILS}) {
    SCOPED_TRACE(view);
    Start();
    WPFolder* folder = NewFolder("Open", Desktop());
    NewFolder("Inside", folder);
    New("WPDataFile", "note.txt", folder);
    HWND desktopView = Desktop()->wpOpen(0, OPEN_CONTENTS, 0);
    ASSERT_NE(folder->wpOpen(0, view, 0), 0u);
    // The answer is set before the item is chosen, because the question comes up while the choice
    // is still being carried out.
    pm::input::answerMessageBox(MBID_YES);
    ASSERT_EQ(pm::input::chooseMenuItem(ContextMenu(desktopView, "Open"), WPMENUID_DELETE),
              pm::input::Result::Done);
    // Delivers what the delete posted, so that the views are checked in their settled state.
    pm::Core::get().dispatchPosted();
    EXPECT_FALSE(std::filesystem::exists(Host("DESKTOP/Open")));
    EXPECT_EQ(shell_->awakeObject("C:\\DESKTOP\\Open"), nullptr);
    EXPECT_THAT(Titles(desktopView), Not(Contains("Open")));
    // A view left behind by the deleted folder would show up here without an object, or in the
    // count below, where only the Desktop's own view may remain.
    for (WpsView* open : shell_->views().all()) EXPECT_NE(open->object, nullptr);
    EXPECT_EQ(shell_->views().all().size(), 1u);
    // Starting again after the delete shows that the saved state still loads without the folder.
    // The reset then drops that shell, so the next round's Start() begins with none.
    Restart();
    shell_.reset();
  }
}

// The shadow lies in the same folder as its object, so deleting the object removes an entry that
// the folder's walk still has ahead of it.
TEST_F(OrdinaryUse, DeletingAFolderTakesObjectsWhoseShadowsItAlsoHolds) {
  Start();
  WPFolder* folder = NewFolder("Holder", Desktop());
  WPObject* file = New("WPDataFile", "a.txt", folder);
  ASSERT_NE(file->wpCreateShadowObject(folder, FALSE), nullptr);
  // The shadow goes with its object, before the folder's own walk reaches it.
  EXPECT_EQ(folder->wpDelete(0), OK_DELETE);
  EXPECT_FALSE(std::filesystem::exists(Host("DESKTOP/Holder")));
}

TEST_F(OrdinaryUse, TheShellsOwnFoldersAreNeverDeletedMovedOrRenamed) {
  Start();
  WPFolder* elsewhere = NewFolder("Elsewhere", Desktop());
  for (const char* path : {"C:\\", "C:\\DESKTOP", "C:\\DESKTOP\\Templates"}) {
    SCOPED_TRACE(path);
    WPObject* folder = At(path);
    ASSERT_NE(folder, nullptr);
    std::vector<std::string> menu = WpsMenuLines(shell_->popupMenu(folder, 0, 0));
    EXPECT_THAT(menu, Not(Contains(HasSubstr("~Delete"))));
    EXPECT_THAT(menu, Not(Contains(HasSubstr("~Move"))));
    // A delete that does not come from the menu is refused with a message, before anything
    // inside is touched.
    driver_.clearJournal();
    // Confirmations are requested, yet the journal must hold the refusal alone: a question put
    // first would be a second message and fail the match.
    EXPECT_EQ(folder->wpDelete(CONFIRM_DELETE | CONFIRM_DELETEFOLDER), NO_DELETE);
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("cannot be deleted.")));
    EXPECT_FALSE(folder->wpMoveObject(elsewhere));
    EXPECT_FALSE(folder->wpSetTitle(const_cast<PSZ>("Renamed")));
  }
  // CONFIG.SYS and SOM lie in the root and Templates on the Desktop, so a refusal that came only
  // after part of the contents had been deleted would show here.
  EXPECT_TRUE(std::filesystem::exists(Host("DESKTOP/Templates")));
  EXPECT_TRUE(std::filesystem::exists(Host("CONFIG.SYS")));
  EXPECT_TRUE(std::filesystem::exists(Host("SOM")));
  // A folder of the same name elsewhere is an ordinary folder.
  WPFolder* lookalike = NewFolder("Templates", elsewhere);
  // The protection follows the folder's place, not its title: this Templates lacks the no-delete
  // style and can go.
  EXPECT_EQ(lookalike->wpQueryStyle() & OBJSTYLE_NODELETE, 0u);
  EXPECT_EQ(lookalike->wpDelete(0), OK_DELETE);
}

TEST_F(OrdinaryUse, AMenuOfSeveralSelectedObjectsIsForAllOfThem) {
  Start();
  NewFolder("One", Desktop());
  New("WPDataFile", "two.txt", Desktop());
  NewFolder("Three", Desktop());
  HWND view = Desktop()->wpOpen(0, OPEN_CONTENTS, 0);
  HWND container = Container(view);
  // The last argument tells whether the record joins the selection: false starts a new one with
  // "One", true then adds "two.txt".
  ASSERT_EQ(pm::input::selectRecord(container, RecordOf(view, "One"), false),
            pm::input::Result::Done);
  ASSERT_EQ(pm::input::selectRecord(container, RecordOf(view, "two.txt"), true),
            pm::input::Result::Done);

  // One question for both; No keeps both, Yes deletes both and nothing else.
  driver_.clearJournal();
  pm::input::answerMessageBox(MBID_NO);
  pm::input::chooseMenuItem(ContextMenu(view, "two.txt"), WPMENUID_DELETE);
  EXPECT_THAT(Messages(), ElementsAre(HasSubstr("delete the 2 selected objects")));
  EXPECT_TRUE(std::filesystem::exists(Host("DESKTOP/One")));
  EXPECT_TRUE(std::filesystem::exists(Host("DESKTOP/two.txt")));

  driver_.clearJournal();
  pm::input::answerMessageBox(MBID_YES);
  // The menu is opened on one record of the selection, and that is enough for it to act on both.
  HWND menu = ContextMenu(view, "two.txt");
  // Items for a single object (its views, its settings) are not offered for several.
  EXPECT_THAT(WpsMenuLines(menu),
              ElementsAre("item 111 \"~Copy...\"", "item 112 \"~Move...\"",
                          "item 113 \"Create s~hadow...\"", "item 114 \"~Delete...\""));
  pm::input::chooseMenuItem(menu, WPMENUID_DELETE);
  pm::Core::get().dispatchPosted();
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(Host("DESKTOP/One")));
  EXPECT_FALSE(std::filesystem::exists(Host("DESKTOP/two.txt")));
  EXPECT_TRUE(std::filesystem::exists(Host("DESKTOP/Three")));
  EXPECT_THAT(Titles(view), Not(Contains("One")));

  // A menu on a record that is not selected is for that record alone.
  driver_.clearJournal();
  pm::input::answerMessageBox(MBID_NO);
  pm::input::chooseMenuItem(ContextMenu(view, "Three"), WPMENUID_DELETE);
  // The journal escapes quotes, so the text matched here is \"Three\" with its backslashes.
  EXPECT_THAT(Messages(), ElementsAre(HasSubstr("the folder \\\"Three\\\"")));
}

TEST_F(OrdinaryUse, SelectedObjectsThatCannotGoAreToldInOneMessage) {
  Start();
  // The file that can be deleted is selected between the two that cannot, so a delete that stopped
  // at the first failure would leave w.txt behind.
  for (const char* title : {"r1.txt", "w.txt", "r2.txt"}) New("WPDataFile", title, Desktop());
  for (const char* path : {"C:\\DESKTOP\\r1.txt", "C:\\DESKTOP\\r2.txt"}) {
    // The status is read first and written back with one more bit, so the file's other attributes
    // and times stay as they were.
    FILESTATUS3 info{};
    ASSERT_EQ(DosQueryPathInfo(path, FIL_STANDARD, &info, sizeof info), NO_ERROR);
    info.attrFile |= FILE_READONLY;
    ASSERT_EQ(DosSetPathInfo(path, FIL_STANDARD, &info, sizeof info, 0), NO_ERROR);
  }
  HWND view = Desktop()->wpOpen(0, OPEN_CONTENTS, 0);
  // False for the first title only, so r1.txt starts the selection and the other two extend it.
  bool more = false;
  for (const char* title : {"r1.txt", "w.txt", "r2.txt"}) {
    ASSERT_EQ(pm::input::selectRecord(Container(view), RecordOf(view, title), more),
              pm::input::Result::Done);
    more = true;
  }
  driver_.clearJournal();
  pm::input::answerMessageBox(MBID_YES);
  pm::input::chooseMenuItem(ContextMenu(view, "w.txt"), WPMENUID_DELETE);
  pm::Core::get().dispatchPosted();
  // Exactly two messages: the question, then one list of both failures. The journal keeps a
  // message on one line, with a line break as \n and each backslash doubled, hence C:\\DESKTOP in
  // the matched text.
  EXPECT_THAT(Messages(),
              ElementsAre(HasSubstr("delete the 3 selected objects"),
                          "message \"Delete\" \"These objects could not be deleted:\\n"
                          "\\\"C:\\\\DESKTOP\\\\r1.txt\\\": it is read-only.\\n"
                          "\\\"C:\\\\DESKTOP\\\\r2.txt\\\": it is read-only.\" -> OK"));
  EXPECT_FALSE(std::filesystem::exists(Host("DESKTOP/w.txt")));
  EXPECT_THAT(Titles(view), Contains("r1.txt"));
  EXPECT_THAT(Titles(view), Contains("r2.txt"));
  EXPECT_THAT(Titles(view), Not(Contains("w.txt")));
}

TEST_F(OrdinaryUse, DroppingSeveralRecordsOfAViewMovesEveryOne) {
  Start();
  WPFolder* source = NewFolder("Source", Desktop());
  WPFolder* target = NewFolder("Target", Desktop());
  for (const char* title : {"a.txt", "b.txt", "c.txt"}) New("WPDataFile", title, source);
  HWND from = source->wpOpen(0, OPEN_CONTENTS, 0);
  HWND to = target->wpOpen(0, OPEN_CONTENTS, 0);
  // As a driver drags them: the items carry the source view's records, which the first move
  // takes out of that view.
  std::vector<PRECORDCORE> records = WpsLevelRecords(Container(from), nullptr);
  // Stops here on any other count, as the loop below reads records 0 to 2.
  ASSERT_EQ(records.size(), 3u);
  PDRAGINFO drag = DrgAllocDraginfo(3);
  // No operation is forced; the expectations below show that a plain drop between two folders
  // moves.
  drag->usOperation = DO_DEFAULT;
  for (ULONG i = 0; i < 3; ++i) {
    DRAGITEM item{};
    // The item's ID is the record's address. All three are stored before the drop, so the target
    // has to cope with records whose view changes as the earlier items move.
    item.ulItemID = reinterpret_cast<std::uintptr_t>(records[i]);
    item.hstrRMF = DrgAddStrHandle("<DRM_OBJECT,DRF_OBJECT>");
    DrgSetDragitem(drag, &item, sizeof item, i);
  }
  MRESULT answer = nullptr;
  EXPECT_EQ(pm::input::drop(Container(to), drag, nullptr, &answer), pm::input::Result::Done);
  // The drag information still belongs to the test after the drop, and is freed here once.
  WpsFreeDrag(drag);
  EXPECT_THAT(Titles(to), ElementsAre("a.txt", "b.txt", "c.txt"));
  EXPECT_THAT(Titles(from), IsEmpty());
  for (const char* name : {"a.txt", "b.txt", "c.txt"})
    EXPECT_TRUE(std::filesystem::exists(Host(std::string("DESKTOP/Target/") + name))) << name;
}

}  // namespace
