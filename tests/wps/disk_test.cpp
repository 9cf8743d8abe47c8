// Objects on the disk: titles and renames, copies, moves, deletes, templates, shadows and
// locks, and records that cannot be used.
#include "tests/wps/wps_fixture.h"

#include "platform/wps/wpdataf.h"
#include "platform/wps/wpshadow.h"

#include <sys/wait.h>
#include <unistd.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using OnDisk = WpsTest;

// Gives the full path of an object, because TRUE asks wpQueryRealName for the whole path and not
// just the last name. A wrong type or a refused query comes back as a readable text in angle
// brackets, so a failing comparison shows what went wrong instead of crashing on a null pointer.
std::string RealName(WPObject* object) {
  auto* fs = dynamic_cast<WPFileSystem*>(object);
  if (fs == nullptr) return "<not a file-system object>";
  char name[CCHMAXPATH];
  // The size goes in as the room in the buffer, so it has to be set before the call.
  ULONG size = sizeof name;
  return fs->wpQueryRealName(name, &size, TRUE) ? name : "<failed>";
}

TEST_F(OnDisk, ClashingTitlesGetSuffixesThatSurviveARestart) {
  Start();
  std::vector<std::string> titles;
  for (int i = 0; i < 3; ++i) titles.push_back(New("WPFolder", "New", Desktop())->wpQueryTitle());
  EXPECT_THAT(titles, ElementsAre("New", "New:1", "New:2"));
  // The title's suffix is written with a colon, which a DOS name cannot hold, so on the disk it
  // becomes an exclamation mark: title New:1, directory New!1.
  EXPECT_TRUE(std::filesystem::is_directory(Host("DESKTOP/New!1")));
  // A clash ignores letter case, as the file system does.
  EXPECT_STREQ(New("WPDataFile", "NEW", Desktop())->wpQueryTitle(), "NEW:3");
  // Objects are looked up again by path after a restart, and no pointer from before it is used.
  // Finding the disk name and reading back the colon shows that the title itself was kept.
  Restart();
  EXPECT_STREQ(At("C:\\DESKTOP\\New!2")->wpQueryTitle(), "New:2");
  EXPECT_STREQ(At("C:\\DESKTOP\\NEW!3")->wpQueryTitle(), "NEW:3");
}

TEST_F(OnDisk, AFoldersOwnFileNamesAreNeverAnObjectsNameThereYetOrNot) {
  Start();
  auto* work = dynamic_cast<WPFolder*>(New("WPFolder", "Work", Desktop()));
  ASSERT_NE(work, nullptr);
  WPObject* renamed = New("WPDataFile", "Plain", work);
  // The small letters of the last name check that case does not matter here either.
  for (const char* title : {"FOLDER.REC", "FOLDER.LOG", "folder.lck"}) {
    WPObject* made = New("WPFolder", title, work);
    ASSERT_NE(made, nullptr) << title;
    // The suffix comes even though nothing listed in Work bears the title, so the bare name counts
    // as taken from the start.
    EXPECT_EQ(made->wpQueryTitle(), std::string(title) + ":1");
    // A new object is given a suffix, but a rename to a reserved name is refused outright.
    EXPECT_FALSE(renamed->wpSetTitle(const_cast<PSZ>(title))) << title;
  }
  // Plain and the three suffixed folders make four. Listing with true includes hidden files, so
  // the count also shows that Work's own files are not taken for objects.
  EXPECT_EQ(shell_->contents(work, true).size(), 4u);
}

TEST_F(OnDisk, SetTitleRenamesOnTheDiskOrRefuses) {
  Start();
  New("WPFolder", "Other", Desktop());
  struct Case {
    const char* title;
    BOOL result;
    const char* name;  // the name on the disk afterwards
  };
  // The rows run in order on one object, so each starts from the name the row before left. The
  // second changes only the case of a letter and must not clash with the object itself. After the
  // third row each title is refused, and the name stays Two!Parts.
  const Case cases[] = {
      {"Renamed", TRUE, "Renamed"},  {"renamed", TRUE, "renamed"},  {"Two:Parts", TRUE, "Two!Parts"},
      {"a|b", FALSE, "Two!Parts"},   {"", FALSE, "Two!Parts"},      {"Other", FALSE, "Two!Parts"},
      {"OTHER", FALSE, "Two!Parts"}, {"x/y", FALSE, "Two!Parts"},   {"..", FALSE, "Two!Parts"},
  };
  for (const char* cls : {"WPFolder", "WPDataFile"}) {
    WPObject* object = New(cls, "Start", Desktop());
    for (const Case& c : cases) {
      EXPECT_EQ(object->wpSetTitle(const_cast<PSZ>(c.title)), c.result) << cls << " " << c.title;
      EXPECT_EQ(object->diskName(), c.name) << cls << " " << c.title;
      // Looks at the host's disk as well, so that diskName cannot pass by reporting a name that
      // the directory does not have.
      EXPECT_TRUE(std::filesystem::exists(Host(std::string("DESKTOP/") + c.name)));
    }
    EXPECT_STREQ(object->wpQueryTitle(), "Two:Parts");
    // The second class goes through the same titles in the same folder. Were the first object left
    // there, Two:Parts would clash and the third row would fail.
    object->wpDelete(0);
  }
  // A drive's root keeps its name.
  EXPECT_FALSE(At("C:")->wpSetTitle(const_cast<PSZ>("Root")));
}

TEST_F(OnDisk, PathsFindTheSameObjectsAndRealNamesAreFullPaths) {
  Start();
  WPObject* root = At("C:");
  // The drive is found in either letter case and with or without its backslash, and as the same
  // pointer: one place on the disk has one awake object.
  EXPECT_EQ(At("c:\\"), root);
  EXPECT_EQ(Desktop()->wpQueryFolder(), root);
  auto* filesystem = dynamic_cast<M_WPFileSystem*>(Class("WPFolder"));
  EXPECT_EQ(filesystem->wpclsQueryObjectFromPath(const_cast<PSZ>("C:\\Desktop")), Desktop());
  EXPECT_EQ(filesystem->wpclsQueryObjectFromPath(const_cast<PSZ>("C:\\nothing")), nullptr);
  EXPECT_EQ(RealName(root), "C:\\");

  WPObject* file = New("WPDataFile", "Notes.txt", Desktop());
  EXPECT_EQ(RealName(file), "C:\\DESKTOP\\Notes.txt");
  // Without a buffer the call just reports the size needed. FALSE asks for the last name alone:
  // Notes.txt is 9 characters, and the closing zero makes 10.
  ULONG size = 0;
  EXPECT_TRUE(dynamic_cast<WPFileSystem*>(file)->wpQueryRealName(nullptr, &size, FALSE));
  EXPECT_EQ(size, 10u);
  // Too small on purpose. The call fails but still sets the size needed for the full path: 11
  // characters for C:\DESKTOP\, 9 for Notes.txt and the closing zero make 21.
  char small[5];
  size = sizeof small;
  EXPECT_FALSE(dynamic_cast<WPFileSystem*>(file)->wpQueryRealName(small, &size, TRUE));
  EXPECT_EQ(size, 21u);

  // A plain file is a data file, a plain directory a folder; hidden files stay out of views.
  std::filesystem::create_directories(Host("DESKTOP/Plain"));
  // Written straight to the host after the start, so the listing has to pick up what the shell did
  // not make. Each stream is a temporary, closed at the end of its statement, so the file is
  // complete before the next step.
  std::ofstream(Host("DESKTOP/plain.dat")) << "x";
  std::ofstream(Host("DESKTOP/secret.dat")) << "x";
  FILESTATUS3 hidden{};
  hidden.attrFile = FILE_HIDDEN;
  ASSERT_EQ(DosSetPathInfo("C:\\DESKTOP\\secret.dat", FIL_STANDARD, &hidden, sizeof hidden, 0),
            NO_ERROR);
  std::vector<std::string> shown;
  for (WPObject* object : shell_->contents(Desktop(), false))
    shown.push_back(std::string(object->wpQueryTitle()) + " " + object->somGetClassName());
  // Capitals sort before small letters, which is why plain.dat comes after Templates.
  EXPECT_THAT(shown, ElementsAre("Notes.txt WPDataFile", "Plain WPFolder",
                                 "Templates WPFolder", "plain.dat WPDataFile"));
  // With hidden files included, secret.dat joins the four above.
  EXPECT_EQ(shell_->contents(Desktop(), true).size(), 5u);
  // Stepping through the content goes in the same order as the listing but takes in hidden files:
  // the last object is secret.dat, which the view left out.
  WPObject* first = Desktop()->wpQueryContent(nullptr, QC_FIRST);
  EXPECT_STREQ(first->wpQueryTitle(), "Notes.txt");
  EXPECT_STREQ(Desktop()->wpQueryContent(first, QC_NEXT)->wpQueryTitle(), "Plain");
  EXPECT_STREQ(Desktop()->wpQueryContent(nullptr, QC_LAST)->wpQueryTitle(), "secret.dat");
}

TEST_F(OnDisk, CopyCarriesContentsAndTheStateOfThatMoment) {
  Start();
  WPFolder* target = dynamic_cast<WPFolder*>(New("WPFolder", "Target", Desktop()));
  TestFolder* source = NewTest("Source", Desktop());
  New("WPDataFile", "inside.txt", source);
  TestFolder* nested = NewTest("Nested", source);
  nested->text = "nested text";
  // Nested gets its text through a save, whereas the source's text is set below and left unsaved.
  // The copy must bring both.
  nested->wpSaveDeferred();
  // Replaces what the shell made for inside.txt, so that the copy can be told from a freshly
  // created file by its bytes.
  std::ofstream(Host("DESKTOP/Source/inside.txt")) << "payload";
  source->text = "unsaved";  // the copy takes what wpSaveState writes now

  auto* copy = dynamic_cast<TestFolder*>(source->wpCopyObject(target, TRUE));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->text, "unsaved");
  // The TRUE passed to wpCopyObject asks for a locked copy, which therefore starts with a count of
  // one.
  EXPECT_EQ(copy->lockCount(), 1u);
  EXPECT_EQ(RealName(copy), "C:\\DESKTOP\\Target\\Source");
  EXPECT_EQ(ReadHost(Host("DESKTOP/Target/Source/inside.txt")), "payload");
  auto* nestedCopy = dynamic_cast<TestFolder*>(At("C:\\DESKTOP\\Target\\Source\\Nested"));
  ASSERT_NE(nestedCopy, nullptr);
  EXPECT_EQ(nestedCopy->text, "nested text");
  // The source keeps its own saved state.
  EXPECT_EQ(testsupport::StoredRecordText(Host("DESKTOP/Source")).find("unsaved"), std::string::npos);

  // A copy into the same folder gets a free title; a folder never goes into itself.
  WPObject* second = source->wpCopyObject(Desktop(), FALSE);
  // Desktop already holds Source, so this copy takes the first free suffix.
  ASSERT_NE(second, nullptr);
  EXPECT_STREQ(second->wpQueryTitle(), "Source:1");
  // Refused both for the folder itself and for one inside it, since either copy would have to
  // contain itself.
  EXPECT_EQ(source->wpCopyObject(source, FALSE), nullptr);
  EXPECT_EQ(source->wpCopyObject(nested, FALSE), nullptr);
}

TEST_F(OnDisk, MoveKeepsTheObjectAndItsRecord) {
  Start();
  WPFolder* target = dynamic_cast<WPFolder*>(New("WPFolder", "Target", Desktop()));
  WPObject* file = New("WPDataFile", "moved.txt", Desktop());
  char cls[] = "Mine";
  // A value under a class name and key of the test's own. It has to be written before the move so
  // that the check after the restart reads it from the record at the new place.
  file->wpSaveLong(cls, 5, 55);
  file->wpSaveImmediate();
  // Takes the title in the target beforehand, so the move has to find a free one instead of
  // replacing this file.
  New("WPDataFile", "moved.txt", target);
  ASSERT_TRUE(file->wpMoveObject(target));
  // The same pointer now answers for the new folder: the move changes the object in place and
  // makes no second one.
  EXPECT_EQ(file->wpQueryFolder(), target);
  EXPECT_STREQ(file->wpQueryTitle(), "moved.txt:1");
  EXPECT_FALSE(std::filesystem::exists(Host("DESKTOP/moved.txt")));
  Restart();
  // Title and disk name both took the suffix during the move, so the path is written with the
  // exclamation mark.
  WPObject* back = At("C:\\DESKTOP\\Target\\moved.txt!1");
  ASSERT_NE(back, nullptr);
  ULONG value = 0;
  EXPECT_TRUE(back->wpRestoreLong(cls, 5, &value));
  EXPECT_EQ(value, 55u);
  EXPECT_STREQ(back->wpQueryTitle(), "moved.txt:1");
}

TEST_F(OnDisk, DeletingAFolderRunsTheDeleteOfEveryObjectInIt) {
  Start();
  WPFolder* outer = dynamic_cast<WPFolder*>(New("WPFolder", "Outer", Desktop()));
  TestFolder* inner = NewTest("Inner", outer);
  NewTest("Deep", inner);
  New("WPDataFile", "file.txt", inner);
  shell_->makeDormant(inner);  // dormant objects are awakened to be deleted

  // No: everything stays.
  ui_.answers = {MBID_NO};
  // CANCEL_DELETE stands for a person's No, as distinct from NO_DELETE, which a delete that fails
  // gives. Two flags are passed, yet one question is asked for the folder.
  EXPECT_EQ(outer->wpDelete(CONFIRM_DELETE | CONFIRM_DELETEFOLDER), ULONG(CANCEL_DELETE));
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_EQ(ui_.boxes[0].text,
            "Are you sure you want to delete the folder \"Outer\" and all that it holds?");
  EXPECT_TRUE(std::filesystem::exists(Host("DESKTOP/Outer/Inner/Deep")));

  // An object inside that says No stops the delete of the folder.
  TestFolder::askOnDelete() = true;
  // Yes answers for Outer and No for Inner. Inner had to be awakened to ask, and Deep was not
  // reached, so Inner starts the next round awake and Deep dormant.
  ui_.answers = {MBID_YES, MBID_NO};
  EXPECT_EQ(outer->wpDelete(CONFIRM_DELETE), ULONG(CANCEL_DELETE));
  EXPECT_TRUE(std::filesystem::exists(Host("DESKTOP/Outer")));

  // Yes to all: each object's own delete (a dormant one awakened first), then its release,
  // objects before their folders.
  ui_.answers = {MBID_YES, MBID_YES, MBID_YES};
  // Remembers the length of the call log, so that the comparison below leaves out the calls of the
  // two refused rounds.
  std::size_t mark = TestFolder::calls().size();
  EXPECT_EQ(outer->wpDelete(CONFIRM_DELETE), ULONG(OK_DELETE));
  // Inner has no wpInitData here because the refused round already awakened it, while Deep is
  // initialised and restored before its delete. Outer and file.txt are not of the logging class
  // and leave no lines.
  EXPECT_THAT(CallsSince(mark),
              ElementsAre("wpDelete Inner", "wpInitData Deep", "wpRestoreState Deep",
                          "wpDelete Deep", "wpUnInitData Deep", "wpUnInitData Inner"));
  EXPECT_FALSE(std::filesystem::exists(Host("DESKTOP/Outer")));
  EXPECT_EQ(shell_->awakeObject("C:\\DESKTOP\\Outer"), nullptr);

  // Without confirmation flags nothing is asked.
  ui_.boxes.clear();
  WPObject* quiet = New("WPDataFile", "quiet.txt", Desktop());
  EXPECT_EQ(quiet->wpDelete(0), ULONG(OK_DELETE));
  EXPECT_THAT(ui_.boxes, IsEmpty());
  // A data file's entry lies in the record of the folder that holds it, so the delete must clean
  // Desktop's record too and not just remove the file.
  EXPECT_EQ(testsupport::StoredRecordText(Host("DESKTOP")).find("quiet.txt"), std::string::npos);
}

TEST_F(OnDisk, TemplatesMakeObjectsThatAreNoTemplates) {
  Start();
  std::vector<std::string> templates;
  for (WPObject* object : shell_->contents(shell_->templatesFolder(), false)) {
    EXPECT_TRUE(object->wpQueryStyle() & OBJSTYLE_TEMPLATE);
    templates.push_back(object->somGetClassName());
  }
  // Every class that allows templates, once; TestPlain and the abstract classes do not.
  std::sort(templates.begin(), templates.end());
  // An exact list after sorting: a class with two templates would show up twice and fail here.
  EXPECT_THAT(templates, ElementsAre("TestFolder", "WPDataFile", "WPFolder"));

  WPObject* pattern = At("C:\\DESKTOP\\Templates\\Test Folder");
  ASSERT_NE(pattern, nullptr);
  std::size_t mark = TestFolder::calls().size();
  auto* made = dynamic_cast<TestFolder*>(pattern->wpCreateFromTemplate(Desktop(), FALSE));
  ASSERT_NE(made, nullptr);
  // The new object takes over the template's state, but the template bit must not come along, or
  // it would be a template itself.
  EXPECT_EQ(made->wpQueryStyle() & OBJSTYLE_TEMPLATE, 0u);
  // The order shows how the object is made: the template saves its state, the new object is
  // initialised and restores that state, and only then is told that it came from a template. Code
  // in wpCopiedFromTemplate can therefore count on the restored state.
  EXPECT_THAT(CallsSince(mark), ElementsAre("wpSaveState Test Folder", "wpInitData Test Folder",
                                            "wpRestoreState Test Folder",
                                            "wpCopiedFromTemplate Test Folder"));
  EXPECT_EQ(made->wpQueryFolder(), Desktop());
  // Only a template makes objects this way; a later start adds no second template.
  EXPECT_EQ(made->wpCreateFromTemplate(Desktop(), FALSE), nullptr);
  Restart();
  EXPECT_EQ(shell_->contents(shell_->templatesFolder(), false).size(), 3u);
}

TEST_F(OnDisk, ShadowsLeadToTheirObjectAndLocksKeepObjectsAwake) {
  Start();
  WPObject* original = New("WPDataFile", "original.txt", Desktop());
  WPFolder* elsewhere = dynamic_cast<WPFolder*>(New("WPFolder", "Elsewhere", Desktop()));
  auto* shadow = dynamic_cast<WPShadow*>(original->wpCreateShadowObject(elsewhere, FALSE));
  ASSERT_NE(shadow, nullptr);
  // A shadow is kept on the disk as a symbolic link under its object's name.
  EXPECT_TRUE(std::filesystem::is_symlink(Host("DESKTOP/Elsewhere/original.txt")));
  // TRUE locks the object it returns, hence the count of one. While that lock is held the object
  // refuses to go dormant; one unlock frees it, and a second finds no lock and returns FALSE. Once
  // it has gone dormant the pointer is not used again.
  EXPECT_EQ(shadow->wpQueryShadowedObject(TRUE), original);
  EXPECT_EQ(original->lockCount(), 1u);
  EXPECT_FALSE(shell_->makeDormant(original));
  EXPECT_TRUE(original->wpUnlockObject());
  EXPECT_FALSE(original->wpUnlockObject());
  EXPECT_TRUE(shell_->makeDormant(original));

  // The shadow still leads there after a move and a restart, and a shadow of the shadow
  // leads to the same object.
  WPFolder* deeper = dynamic_cast<WPFolder*>(New("WPFolder", "Deeper", elsewhere));
  ASSERT_TRUE(shadow->wpMoveObject(deeper));
  Restart();
  auto* back = dynamic_cast<WPShadow*>(At("C:\\DESKTOP\\Elsewhere\\Deeper\\original.txt"));
  ASSERT_NE(back, nullptr);
  // FALSE returns the object without a lock, so no unlock is owed.
  WPObject* target = back->wpQueryShadowedObject(FALSE);
  EXPECT_EQ(target, At("C:\\DESKTOP\\original.txt"));
  auto* again = dynamic_cast<WPShadow*>(back->wpCreateShadowObject(Desktop(), FALSE));
  ASSERT_NE(again, nullptr);
  // Desktop already holds original.txt itself, so the new shadow gets the suffix, although the
  // first one could keep the plain name in its own folder.
  EXPECT_STREQ(again->wpQueryTitle(), "original.txt:1");
  EXPECT_EQ(again->wpQueryShadowedObject(FALSE), target);

  // Deleting a shadow leaves its object.
  EXPECT_EQ(back->wpDelete(0), ULONG(OK_DELETE));
  EXPECT_TRUE(std::filesystem::exists(Host("DESKTOP/original.txt")));

  // A shadow follows its object when it moves or is renamed, and goes when it is deleted.
  ASSERT_TRUE(target->wpMoveObject(dynamic_cast<WPFolder*>(At("C:\\DESKTOP\\Elsewhere"))));
  ASSERT_TRUE(target->wpSetTitle(const_cast<PSZ>("renamed.txt")));
  EXPECT_EQ(again->wpQueryShadowedObject(FALSE), target);
  // Puts a further shadow into a folder that is then made dormant, so the delete must also find
  // shadows that have no awake object.
  WPObject* dormant = New("WPFolder", "Dormant", Desktop());
  ASSERT_NE(target->wpCreateShadowObject(dynamic_cast<WPFolder*>(dormant), FALSE), nullptr);
  shell_->makeDormant(dormant);
  EXPECT_EQ(target->wpDelete(0), ULONG(OK_DELETE));
  // Asks is_symlink and not exists: exists follows a link, so a leftover one whose target is gone
  // would look as if it had been removed.
  EXPECT_FALSE(std::filesystem::is_symlink(Host("DESKTOP/original.txt!1")));
  EXPECT_FALSE(std::filesystem::is_symlink(Host("DESKTOP/Dormant/renamed.txt")));
  // The awake object of the shadow has to go together with its link.
  EXPECT_EQ(shell_->awakeObject("C:\\DESKTOP\\original.txt!1"), nullptr);
}

TEST_F(OnDisk, AFreedSuffixIsGivenAgainAndTheTitleItselfFirst) {
  Start();
  std::vector<WPObject*> made;
  // Makes Log, Log:1, Log:2 and Log:3 in that order, so the index in the vector is also the
  // suffix.
  for (int i = 0; i < 4; ++i) made.push_back(New("WPDataFile", "Log", Desktop()));
  ASSERT_EQ(made[1]->wpDelete(0), ULONG(OK_DELETE));
  ASSERT_EQ(made[2]->wpDelete(0), ULONG(OK_DELETE));
  // Deleting 1 and 2 leaves Log and Log:3. The lowest free number is given first, so the next
  // three are 1, 2 and then 4, past the 3 still in use.
  EXPECT_STREQ(New("WPDataFile", "Log", Desktop())->wpQueryTitle(), "Log:1");
  EXPECT_STREQ(New("WPDataFile", "Log", Desktop())->wpQueryTitle(), "Log:2");
  EXPECT_STREQ(New("WPDataFile", "Log", Desktop())->wpQueryTitle(), "Log:4");
  ASSERT_TRUE(made[0]->wpSetTitle(const_cast<PSZ>("Other")));
  EXPECT_STREQ(New("WPDataFile", "Log", Desktop())->wpQueryTitle(), "Log");
  // A name made by another program counts as taken.
  std::ofstream(Host("DESKTOP/Log!5")) << "theirs";
  // Suffixes 1 to 4 belong to objects and 5 to the file just written, which leaves 6. The check
  // below shows that the other program's file was not overwritten.
  EXPECT_STREQ(New("WPDataFile", "Log", Desktop())->wpQueryTitle(), "Log:6");
  EXPECT_EQ(ReadHost(Host("DESKTOP/Log!5")), "theirs");
}

TEST_F(OnDisk, AFolderTooDeepForARecordIsSaidSoAndNothingIsSetAside) {
  // C:\DESKTOP\ and 240 characters: the folder's path fits, its record file's does not.
  std::string name(240, 'd');
  // Made on the host before the start, because the shell itself refuses to make such a folder, as
  // the end of this test shows. The path is 11 + 240 = 251 characters, within the 259 of a DOS
  // path; \FOLDER.REC adds 11 and makes 262.
  std::filesystem::create_directories(Host("DESKTOP/" + name));
  Start();
  auto* deep = dynamic_cast<WPFolder*>(At("C:\\DESKTOP\\" + name));
  ASSERT_NE(deep, nullptr);
  EXPECT_STREQ(deep->somGetClassName(), "WPFolder");
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_NE(ui_.boxes[0].text.find("lies too deep for a record"), std::string::npos)
      << ui_.boxes[0].text;
  // The message must not speak of damage: there is no bad record here, just no room for one.
  EXPECT_EQ(ui_.boxes[0].text.find("damaged"), std::string::npos) << ui_.boxes[0].text;
  // The save fails, yet the flush after it succeeds, so the record that cannot be written does not
  // stay behind as pending work. Nor does a second message appear.
  EXPECT_FALSE(deep->wpSaveImmediate());
  EXPECT_TRUE(shell_->flushRecords());
  EXPECT_EQ(ui_.boxes.size(), 1u);
  // The directory is read on the host, so a record, a temporary or a file set aside would each
  // show up.
  EXPECT_THAT(std::vector<std::filesystem::directory_entry>(
                  std::filesystem::directory_iterator(Host("DESKTOP/" + name)), {}),
              IsEmpty());

  // The shell makes no new folder that deep, and says why.
  EXPECT_EQ(New("WPFolder", std::string(240, 'n').c_str(), Desktop()), nullptr);
  EXPECT_FALSE(std::filesystem::exists(Host("DESKTOP/" + std::string(240, 'n'))));
  ASSERT_EQ(ui_.boxes.size(), 2u);
  EXPECT_NE(ui_.boxes[1].text.find("lies too deep for a record"), std::string::npos)
      << ui_.boxes[1].text;
}

TEST_F(OnDisk, AFolderIsNotRenamedOrMovedWhereWhatItHoldsWouldBeOutOfReach) {
  Start();
  // C:\DESKTOP\Outer\ and 200 characters: 217 of the 259 of a DOS path.
  auto* outer = dynamic_cast<WPFolder*>(New("WPFolder", "Outer", Desktop()));
  // This folder leaves 42 characters below it, enough for a short name but not for a whole branch.
  auto* deep = dynamic_cast<WPFolder*>(New("WPFolder", std::string(200, 'd').c_str(), outer));
  ASSERT_NE(deep, nullptr);
  auto* holder = dynamic_cast<WPFolder*>(New("WPFolder", "Holder", Desktop()));
  auto* inner = dynamic_cast<WPFolder*>(New("WPFolder", "Inner", holder));
  ASSERT_NE(New("WPDataFile", std::string(30, 'f').c_str(), inner), nullptr);
  // Inner\fff... is 36 characters below Holder.
  EXPECT_FALSE(holder->wpSetTitle(const_cast<PSZ>(std::string(215, 'h').c_str())));
  // The new path would be 11 + 215 = 226 characters, which fits by itself. The file lies a
  // backslash and 36 characters further down, at 263, past the limit of 259. So the check has to
  // look at the deepest thing held, not just at the folder.
  EXPECT_EQ(holder->diskName(), "Holder");
  // Holder would end at 217 + 1 + 6 = 224 and its file at 224 + 1 + 36 = 261, two too many.
  EXPECT_FALSE(holder->wpMoveObject(deep));
  EXPECT_EQ(holder->wpQueryFolder(), Desktop());
  EXPECT_TRUE(std::filesystem::exists(Host("DESKTOP/Holder/Inner/" + std::string(30, 'f'))));
  // Where everything still has its DOS path, the folder goes.
  EXPECT_TRUE(holder->wpSetTitle(const_cast<PSZ>(std::string(200, 'h').c_str())));
  // Without Holder in between, the file ends at 217 + 1 + 5 + 1 + 30 = 254 and the move is
  // allowed. The rename above likewise ends at 11 + 200 + 1 + 36 = 248.
  EXPECT_TRUE(inner->wpMoveObject(deep));
}

TEST_F(OnDisk, TemporariesOfInterruptedSavesGoAtTheStartAndWhenTheirFolderIsListed) {
  const char* stale = ".cw-00000000deadbeef.tmp";
  // One leftover goes two folders down and one into the root of the drive, so the cleaning at the
  // start must cover the whole tree and not just Desktop.
  std::filesystem::create_directories(Host("DESKTOP/Deep/Deeper"));
  std::ofstream(Host("DESKTOP/Deep/Deeper") / stale) << "half a record";
  std::ofstream(Host(stale)) << "half a record";
  Start();
  EXPECT_FALSE(std::filesystem::exists(Host("DESKTOP/Deep/Deeper") / stale));
  EXPECT_FALSE(std::filesystem::exists(Host(stale)));

  auto* deeper = dynamic_cast<WPFolder*>(At("C:\\DESKTOP\\Deep\\Deeper"));
  ASSERT_NE(deeper, nullptr);
  // Put back while the shell runs, so this time it is the listing that has to remove it.
  std::ofstream(Host("DESKTOP/Deep/Deeper") / stale) << "half a record";
  // Hidden files are included, so an empty result means that the temporary is not listed at all.
  EXPECT_THAT(shell_->contents(deeper, true), IsEmpty());
  EXPECT_FALSE(std::filesystem::exists(Host("DESKTOP/Deep/Deeper") / stale));
}

// A staged object is out of every view until it is placed, and then appears with its record
// under a free name for its title. One left staged by a maker that is gone goes at the next
// start through its class's delete; one that a maker in another process holds stays.
TEST_F(OnDisk, AStagedObjectAppearsWhenPlacedAndGoesAtTheStartWhenLeft) {
  Start();
  // Takes the title Alpha, so that placing the staged object below has to find a free one.
  NewTest("Alpha", Desktop());
  // Taken before anything is staged, as the state that the views must still show while three
  // staged objects exist.
  std::vector<WPObject*> shown = shell_->contents(Desktop(), true);
  auto* placed =
      dynamic_cast<TestFolder*>(shell_->createStaged(Class("TestFolder"), "Alpha", Desktop()));
  ASSERT_NE(placed, nullptr);
  placed->text = "staged";
  ASSERT_TRUE(placed->wpSaveImmediate());
  WPObject* left = shell_->createStaged(Class("TestFolder"), "Left", Desktop());
  WPObject* held = shell_->createStaged(Class("TestFolder"), "Held", Desktop());
  ASSERT_NE(left, nullptr);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(shell_->contents(Desktop(), true), shown);
  // Staged objects must be missing from the stored records too, not merely filtered out of the
  // listing.
  EXPECT_THAT(shell_->storedRecords(Desktop()), ::testing::SizeIs(shown.size()));

  ASSERT_TRUE(shell_->placeStaged(placed, "Alpha"));
  // The title asked for is settled against the folder when the object is placed: Alpha is in use,
  // so it becomes Alpha:1.
  EXPECT_STREQ(placed->wpQueryTitle(), "Alpha:1");
  shown = shell_->contents(Desktop(), true);
  EXPECT_NE(std::find(shown.begin(), shown.end(), placed), shown.end());
  // The names are copied out as strings while the shell exists, because the objects cannot be
  // asked once it is gone.
  std::string leftName = WpsLastName(left->realPath());
  std::string heldPath = held->realPath();
  shell_.reset();  // the staged directories stay, their locks free

  // Another process takes up `held` until told to let go.
  int taken[2], release[2];
  ASSERT_EQ(::pipe(taken), 0);
  ASSERT_EQ(::pipe(release), 0);
  // Forked between the end of one shell and the start of the next, so the child inherits no live
  // shell. It takes the lock, reports through one pipe and waits on the other, then leaves through
  // _exit, which runs neither destructors nor the rest of the tests.
  pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    DosDirectoryLock lock;
    char byte = lock.acquire(heldPath.c_str(), 1000) == NO_ERROR ? 'y' : 'n';
    (void)!::write(taken[1], &byte, 1);
    (void)!::read(release[0], &byte, 1);
    ::_exit(0);
  }
  char byte = 0;
  // Waits for the child's report, so that the lock is surely held before the shell starts. Without
  // this the start could come first and clear the object away.
  ASSERT_EQ(::read(taken[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'y');
  std::size_t mark = TestFolder::calls().size();
  Start();
  // The title in the log is the staged directory's own name, not Left: the title given at creation
  // is not what the object answers to at this delete.
  EXPECT_THAT(CallsOf(leftName, mark), ::testing::Contains("wpDelete " + leftName));
  EXPECT_FALSE(std::filesystem::exists(Host("DESKTOP/" + leftName)));
  // The path was kept in DOS form, so it is checked through the Dos call and not through Host.
  EXPECT_TRUE(DosPathExists(heldPath.c_str()));
  auto* again = dynamic_cast<TestFolder*>(At("C:\\DESKTOP\\Alpha!1"));
  ASSERT_NE(again, nullptr);
  EXPECT_STREQ(again->wpQueryTitle(), "Alpha:1");
  EXPECT_EQ(again->text, "staged");
  (void)!::write(release[1], &byte, 1);
  int status = 0;
  // Waits for the child after it has been told to let go, so that no process outlives the test.
  EXPECT_EQ(::waitpid(holder, &status, 0), holder);
}

TEST_F(OnDisk, ARecordFileIsHiddenAfterEveryWrite) {
  Start();
  TestFolder* folder = NewTest("Shown", Desktop());
  // All zero, so setting it takes the hidden attribute off the record file. The save that follows
  // must put it back, rather than rely on the attribute from the first write.
  FILESTATUS3 visible{};
  ASSERT_EQ(DosSetPathInfo("C:\\DESKTOP\\Shown\\FOLDER.REC", FIL_STANDARD, &visible,
                           sizeof visible, 0),
            NO_ERROR);
  folder->text = "again";
  ASSERT_TRUE(folder->wpSaveImmediate());
  FILESTATUS3 info{};
  ASSERT_EQ(DosQueryPathInfo("C:\\DESKTOP\\Shown\\FOLDER.REC", FIL_STANDARD, &info,
                             sizeof info),
            NO_ERROR);
  EXPECT_TRUE(info.attrFile & FILE_HIDDEN);
}

TEST_F(OnDisk, AFolderThatCannotGoKeepsItsRecord) {
  Start();
  TestFolder* folder = NewTest("Stays", Desktop());
  folder->text = "kept";
  // Leaves a save pending when the delete begins, so a failed delete must not lose it. The text is
  // looked for after the restart.
  folder->wpSaveDeferred();
  New("WPDataFile", "inside.txt", folder);
  // A name that no DOS path reaches: the shell cannot delete it, so the directory stays.
  std::ofstream(Host("DESKTOP/Stays/a:b")) << "x";
  // NO_DELETE reports that the delete failed; nobody was asked, as no confirmation flag was
  // passed.
  EXPECT_EQ(folder->wpDelete(0), ULONG(NO_DELETE));
  EXPECT_TRUE(shell_->flushRecords());
  Restart();
  auto* back = dynamic_cast<TestFolder*>(At("C:\\DESKTOP\\Stays"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->text, "kept");
  // The contents go before their folder, so inside.txt is already deleted when the directory turns
  // out not to be removable. The failure does not bring it back.
  EXPECT_EQ(At("C:\\DESKTOP\\Stays\\inside.txt"), nullptr);
}

// One damaged record: the bytes for FOLDER.REC, and a name that becomes part of the test's name
// and so may hold just letters and digits, as the test framework demands.
struct BadRecord {
  const char* name;
  const char* bytes;
};

class DamagedRecords : public WpsTest, public ::testing::WithParamInterface<BadRecord> {};

TEST_P(DamagedRecords, AreKeptAsideAndTheFolderIsAPlainFolder) {
  std::filesystem::create_directories(Host("DESKTOP/Broken"));
  // Binary, so that the comparison with FOLDER.BAD is byte for byte. It is written before the
  // start, so the shell meets the record as left by an earlier run.
  std::ofstream(Host("DESKTOP/Broken/FOLDER.REC"), std::ios::binary) << GetParam().bytes;
  Start();
  WPObject* broken = At("C:\\DESKTOP\\Broken");
  ASSERT_NE(broken, nullptr);
  EXPECT_STREQ(broken->somGetClassName(), "WPFolder");
  EXPECT_EQ(ReadHost(Host("DESKTOP/Broken/FOLDER.BAD")), GetParam().bytes);
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_NE(ui_.boxes[0].text.find("C:\\DESKTOP\\Broken\\FOLDER.BAD"), std::string::npos)
      << ui_.boxes[0].text;
  // The next save writes a fresh record and leaves the kept one alone.
  broken->wpSaveImmediate();
  Restart();
  EXPECT_EQ(ReadHost(Host("DESKTOP/Broken/FOLDER.BAD")), GetParam().bytes);
  // Still the one message from the first start: the fresh record reads without complaint, and the
  // file set aside is not reported again.
  EXPECT_EQ(ui_.boxes.size(), 1u);
}

// The rows fail at different depths: text cut off before it is complete, valid JSON with a number
// where the class name belongs, a state value whose hex digits are none, and a well-formed record
// naming a class that is not registered.
INSTANTIATE_TEST_SUITE_P(
    Records, DamagedRecords,
    ::testing::Values(
        BadRecord{"NotJson", "{\"folder\": {\"class\": "},
        BadRecord{"WrongTypes", "{\"folder\": {\"class\": 5, \"style\": \"x\"}}"},
        BadRecord{"BadValue", "{\"folder\": {\"class\": \"WPFolder\", \"state\": {\"A\": "
                              "{\"1\": {\"hex\": \"zz\"}}}}}"},
        BadRecord{"UnknownClass", "{\"folder\": {\"class\": \"NoSuchClass\"}}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OnDisk, AClassWhoseModuleIsMissingIsReportedOnceAndKept) {
  // Appended before the start, so the class is registered although its module cannot be loaded.
  // That is the difference from the UnknownClass record above, which is set aside.
  std::ofstream(Host("OS2/CLASSES.LST"), std::ios::app) << "Ghost NoSuchModule\n";
  // Two folders of the same class, since one alone could not show that the report comes once for
  // the class and not for each object.
  for (const char* name : {"One", "Two"}) {
    std::filesystem::create_directories(Host(std::string("DESKTOP/") + name));
    std::ofstream(Host(std::string("DESKTOP/") + name + "/FOLDER.REC"))
        << R"({"folder": {"class": "Ghost", "state": {"Ghost": {"7": {"text": "kept"}}}}})";
  }
  Start();
  WPObject* one = At("C:\\DESKTOP\\One");
  WPObject* two = At("C:\\DESKTOP\\Two");
  EXPECT_STREQ(one->somGetClassName(), "WPFolder");
  EXPECT_STREQ(two->somGetClassName(), "WPFolder");
  std::size_t reports = 0;
  // Adds one for each box that names the class. Other messages may appear without disturbing the
  // count.
  for (const auto& box : ui_.boxes) reports += box.text.find("\"Ghost\"") != std::string::npos;
  EXPECT_EQ(reports, 1u);
  // Saving the stand-in keeps the class and the state it cannot read.
  one->wpSaveImmediate();
  std::string record = testsupport::StoredRecordText(Host("DESKTOP/One"));
  EXPECT_NE(record.find("\"class\": \"Ghost\""), std::string::npos) << record;
  EXPECT_NE(record.find("kept"), std::string::npos) << record;
  // The record is sound and merely cannot be used now, so it stays in place and nothing is set
  // aside.
  EXPECT_FALSE(std::filesystem::exists(Host("DESKTOP/One/FOLDER.BAD")));
}

}  // namespace
