// The three Compiler Options pages, used as a person uses them: directories are checked by
// making them current, the OIDL file name gets ".csc", buffer sizes take digits only, the SOM
// version chosen on page 1 opens its emitter group on page 2, a group keeps one emitter, and
// a new output directory takes the page set along, under a new ID when another notebook's
// files of the same ID lie there.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/dos/dos.h"
#include "quillery/pages/compopt1_ids.h"
#include "quillery/pages/compopt2_ids.h"
#include "quillery/pages/compopt3_ids.h"
#include "quillery/pages/pagedialog.h"
#include "quillery/records/compopt.h"
#include "quillery/records/pagestore.h"
#include "tests/quillery/pages/page_fixture.h"
#include "tests/support/host_files.h"

namespace {

using namespace compopt1_ids;
using namespace compopt2_ids;
using namespace compopt3_ids;

using Texts = std::vector<std::string>;

const Texts kBeep = {"beep 200 200"};

// Page file lines as the disk holds them.
std::string Lines(const Texts& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// The P01 of a new notebook, with some lines replaced (line number from 1, new text).
std::string SetupLines(const std::vector<std::pair<int, std::string>>& changes = {}) {
  Texts lines = {"c:\\", "1", "0", "c:\\", "c:\\", "", "32767", "32767"};
  for (const auto& [line, text] : changes) lines[line - 1] = text;
  return Lines(lines);
}

ULONG Attributes(const std::string& dosPath) {
  FILESTATUS3 status = {};
  if (DosQueryPathInfo(dosPath.c_str(), FIL_STANDARD, &status, sizeof status) != NO_ERROR)
    return ~0u;
  return status.attrFile;
}

class CompilerOptionsPageTest : public PageTest {
 protected:
  // The live compiler setup record, as a compile would see it.
  const CompilerSetupRecord& Setup(WPObject* notebook) {
    return *Data(notebook)->slots.compilerSetup;
  }
  std::string NotebookId(WPObject* notebook) {
    return std::string(DataText(Data(notebook)->notebookId));
  }
  std::string NotebookDirectory(WPObject* notebook) {
    return std::string(DataText(Data(notebook)->notebookDirectory));
  }
  // A page file of a notebook ID in a directory.
  static std::string PageFile(const std::string& directory, const std::string& id, int page) {
    char name[16];
    std::snprintf(name, sizeof name, "P%02d.NBK", page);
    return (directory.size() == 3 ? directory : directory + "\\") + id + name;
  }
  // A hidden page file with this content, written as its page would leave it.
  void WritePageFile(WPObject* notebook, int page, const std::string& content) {
    ASSERT_TRUE(testsupport::WriteHostFile(Host(PageFilePath(notebook, page)), content));
    FILESTATUS3 status = {};
    status.attrFile = FILE_HIDDEN;
    ASSERT_EQ(DosSetPathInfo(PageFilePath(notebook, page).c_str(), FIL_STANDARD, &status,
                             sizeof status, 0),
              NO_ERROR);
  }
  // Shows the three pages once and closes, so that their page files exist.
  void WriteCompilerPages(WPObject* notebook) {
    Open(notebook, 1);
    Turn(2);
    Turn(3);
    Close();
  }
};

TEST_F(CompilerOptionsPageTest, NewNotebookShowsTheDefaultsAndWritesThemOnClose) {
  WPObject* notebook = NewNotebook();
  Data(notebook)->somVersionFlag = 0;
  Open(notebook, 1);
  EXPECT_EQ(Text(kCompilerField), "c:\\");
  EXPECT_EQ(Text(kIncludeField), "c:\\");
  EXPECT_EQ(Text(kOutputField), "c:\\");
  EXPECT_EQ(Text(kOidlFileField), "");
  EXPECT_EQ(Text(kCommentBufferField), "32767");
  EXPECT_EQ(Text(kStringSpaceField), "32767");
  EXPECT_EQ(Checked(kV10Button), 1);
  EXPECT_EQ(Checked(kV20Button), 0);
  EXPECT_EQ(Data(notebook)->somVersionFlag, 1);  // follows the V1.0 flag from the start
  Turn(2);
  const LONG v10[8] = {1, 1, 1, 0, 1, 0, 0, 0};  // C, H, IH, DEF
  const LONG v20[8] = {1, 1, 1, 0, 0, 0, 1, 0};  // C, H, IH, DEF
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(Checked(kV10Boxes[i]), v10[i]) << kV10Boxes[i];
    EXPECT_EQ(Checked(kV20Boxes[i]), v20[i]) << kV20Boxes[i];
  }
  Turn(3);
  const USHORT switches[4] = {kSuppressWarnings, kVerifyReleaseOrder, kDisplayVersion, kPragmas};
  const LONG misc[4] = {0, 0, 0, 1};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Checked(switches[i]), misc[i]) << switches[i];
  Close();
  EXPECT_EQ(PageFileText(notebook, 1), SetupLines());
  EXPECT_EQ(PageFileText(notebook, 2),
            Lines({"1", "1", "1", "0", "1", "0", "0", "0",    // V1.0
                   "1", "1", "1", "0", "0", "0", "1", "0"}));  // V2.0
  EXPECT_EQ(PageFileText(notebook, 3), Lines({"0", "0", "0", "1"}));
  EXPECT_EQ(Journal("message"), Texts{});
}

TEST_F(CompilerOptionsPageTest, OidlFileNameWithoutPeriodGetsCsc) {
  WPObject* notebook = NewNotebook();
  Open(notebook, 1);
  struct Case {
    const char* typed;
    const char* stored;  // also what the field shows afterwards
  } cases[] = {
      {"myclass", "myclass.csc"},
      {"myclass.oidl", "myclass.oidl"},
      {".", "."},
      {"", "."},  // empty keeps the stored name
  };
  for (const Case& c : cases) {
    ASSERT_EQ(TypeAndLeave(kOidlFileField, c.typed), Result::Done);
    if (c.typed[0] != '\0') {
      EXPECT_EQ(Text(kOidlFileField), c.stored) << c.typed;
    }
    EXPECT_STREQ(Setup(notebook).oidlFileName, c.stored) << c.typed;
  }
  ASSERT_EQ(TypeAndLeave(kOidlFileField, "myclass"), Result::Done);
  Close();
  EXPECT_EQ(PageFileText(notebook, 1), SetupLines({{6, "myclass.csc"}}));
  EXPECT_EQ(Journal("beep"), Texts{});
}

TEST_F(CompilerOptionsPageTest, DirectoriesMustExistAndEmptyFieldsKeepTheirValues) {
  ASSERT_EQ(DosCreateDir("D:\\SOM", nullptr), NO_ERROR);
  WPObject* notebook = NewNotebook();
  Open(notebook, 1);
  for (USHORT field : {kCompilerField, kOutputField}) {
    ASSERT_EQ(TypeAndLeave(field, "D:\\MISSING"), Result::Done);
    EXPECT_EQ(Journal("beep"), kBeep) << field;
    EXPECT_EQ(Text(field), "c:\\") << field;  // shows the stored directory again
  }
  EXPECT_STREQ(Setup(notebook).outputDirectory, "c:\\");
  EXPECT_EQ(NotebookDirectory(notebook), "C:\\");

  ASSERT_EQ(TypeAndLeave(kCompilerField, "D:\\SOM"), Result::Done);
  EXPECT_STREQ(Setup(notebook).compilerDirectory, "D:\\SOM");  // a compile sees it at once
  // Left empty, the compiler directory keeps its value; the field stays empty.
  ASSERT_EQ(TypeAndLeave(kCompilerField, ""), Result::Done);
  EXPECT_EQ(Text(kCompilerField), "");
  EXPECT_STREQ(Setup(notebook).compilerDirectory, "D:\\SOM");
  // The include path is not checked, and left empty it is emptied.
  ASSERT_EQ(TypeAndLeave(kIncludeField, "X:\\NOWHERE"), Result::Done);
  EXPECT_STREQ(Setup(notebook).includePath, "X:\\NOWHERE");
  ASSERT_EQ(TypeAndLeave(kIncludeField, ""), Result::Done);
  EXPECT_STREQ(Setup(notebook).includePath, "");
  EXPECT_EQ(Journal("beep"), Texts{});
  EXPECT_EQ(Journal("message"), Texts{});
  Close();
  EXPECT_EQ(PageFileText(notebook, 1), SetupLines({{1, "D:\\SOM"}, {4, ""}}));

  // Open again, the page shows what was stored.
  Open(notebook, 1);
  EXPECT_EQ(Text(kCompilerField), "D:\\SOM");
}

TEST_F(CompilerOptionsPageTest, BufferSizesTakeDigitsOnly) {
  struct Case {
    const char* typed;
    bool refused;
    const char* stored;  // what the record holds afterwards
    const char* shown;
  } cases[] = {
      {"32767a", true, "32767", "32767"},
      {"4096", false, "4096", "4096"},
      {"", false, "4096", ""},  // empty keeps the stored value
      {"-1", true, "4096", "4096"},
      {" 12", true, "4096", "4096"},
      {"0", false, "0", "0"},
  };
  WPObject* notebook = NewNotebook();
  Open(notebook, 1);
  for (USHORT field : {kCommentBufferField, kStringSpaceField}) {
    for (const Case& c : cases) {
      ASSERT_EQ(TypeAndLeave(field, c.typed), Result::Done);
      EXPECT_EQ(Journal("beep"), c.refused ? kBeep : Texts{}) << field << " " << c.typed;
      EXPECT_EQ(Text(field), c.shown) << field << " " << c.typed;
      const CompilerSetupRecord& setup = Setup(notebook);
      EXPECT_STREQ(field == kCommentBufferField ? setup.commentBufferSize : setup.stringSpace,
                   c.stored)
          << field << " " << c.typed;
    }
  }
  Close();
  EXPECT_EQ(PageFileText(notebook, 1), SetupLines({{7, "0"}, {8, "0"}}));
}

TEST_F(CompilerOptionsPageTest, NewOutputDirectoryMovesTheTwentyPageFilesHidden) {
  ASSERT_EQ(DosCreateDir("D:\\WORK", nullptr), NO_ERROR);
  WPObject* notebook = NewNotebook({"WPObject"}, "Mover");
  WriteCompilerPages(notebook);
  for (int page = 4; page <= kLastPage; ++page)
    WritePageFile(notebook, page, Lines({"page " + std::to_string(page)}));
  std::string id = NotebookId(notebook);
  Texts contents;
  for (int page = kFirstPage; page <= kLastPage; ++page) {
    ASSERT_TRUE(PageFileExists(notebook, page)) << page;
    contents.push_back(PageFileText(notebook, page));
  }
  Open(notebook, 1);
  Journal();
  ASSERT_EQ(TypeAndLeave(kOutputField, "D:\\WORK"), Result::Done);
  EXPECT_EQ(Journal("pointer"), (Texts{"pointer wait", "pointer arrow"}));
  EXPECT_EQ(NotebookDirectory(notebook), "D:\\WORK");
  EXPECT_EQ(NotebookId(notebook), id);
  for (int page = kFirstPage; page <= kLastPage; ++page) {
    EXPECT_FALSE(DosPathExists(PageFile("C:\\", id, page).c_str())) << page;
    EXPECT_EQ(ReadDosFile(PageFile("D:\\WORK", id, page)), contents[page - 1]) << page;
    EXPECT_EQ(Attributes(PageFile("D:\\WORK", id, page)), ULONG(FILE_HIDDEN)) << page;
  }
  // The same directory in other letters moves nothing; the record takes the text as typed.
  ASSERT_EQ(TypeAndLeave(kOutputField, "D:\\work"), Result::Done);
  EXPECT_EQ(Journal("pointer"), Texts{});
  EXPECT_EQ(NotebookDirectory(notebook), "D:\\WORK");
  EXPECT_STREQ(Setup(notebook).outputDirectory, "D:\\work");
  Close();
  EXPECT_EQ(ReadDosFile(PageFile("D:\\WORK", id, 1)), SetupLines({{5, "D:\\work"}}));
  EXPECT_EQ(Journal("message"), Texts{});

  // The new notebook directory was saved with the object.
  Restart();
  WPObject* again = At("C:\\DESKTOP\\WPObject\\Mover");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(NotebookDirectory(again), "D:\\WORK");
  Open(again, 1);
  EXPECT_EQ(Text(kOutputField), "D:\\work");
}

TEST_F(CompilerOptionsPageTest, MoveOntoAnotherNotebooksIdTakesANewIdAndLeavesTheirFiles) {
  ASSERT_EQ(DosCreateDir("D:\\WORK", nullptr), NO_ERROR);
  WPObject* notebook = NewNotebook({"WPObject"}, "Mover");
  WriteCompilerPages(notebook);
  std::string oldId = NotebookId(notebook);
  Texts contents;
  for (int page = 1; page <= 3; ++page) contents.push_back(PageFileText(notebook, page));
  // Another notebook, its ID drawn free in D:\WORK, holds the same ID there.
  WPObject* other = NewNotebook({"WPObject"}, "Other");
  SetDataText(Data(other)->notebookId, oldId);
  SetDataText(Data(other)->notebookDirectory, "D:\\WORK");
  Open(other, 1);
  ASSERT_EQ(TypeAndLeave(kOidlFileField, "other"), Result::Done);
  Turn(3);
  Close();
  std::string theirs1 = ReadDosFile(PageFile("D:\\WORK", oldId, 1));
  std::string theirs3 = ReadDosFile(PageFile("D:\\WORK", oldId, 3));
  ASSERT_EQ(theirs1, SetupLines({{6, "other.csc"}}));
  ASSERT_NE(theirs3, "");

  Open(notebook, 1);
  ASSERT_EQ(TypeAndLeave(kOutputField, "D:\\WORK"), Result::Done);
  std::string newId = NotebookId(notebook);
  EXPECT_NE(newId, oldId);
  EXPECT_EQ(NotebookDirectory(notebook), "D:\\WORK");
  for (int page = 1; page <= 3; ++page) {
    EXPECT_FALSE(DosPathExists(PageFile("C:\\", oldId, page).c_str())) << page;
    EXPECT_EQ(ReadDosFile(PageFile("D:\\WORK", newId, page)), contents[page - 1]) << page;
    EXPECT_EQ(Attributes(PageFile("D:\\WORK", newId, page)), ULONG(FILE_HIDDEN)) << page;
  }
  Close();
  EXPECT_EQ(ReadDosFile(PageFile("D:\\WORK", newId, 1)), SetupLines({{5, "D:\\WORK"}}));
  EXPECT_EQ(ReadDosFile(PageFile("D:\\WORK", oldId, 1)), theirs1);
  EXPECT_EQ(ReadDosFile(PageFile("D:\\WORK", oldId, 3)), theirs3);
  EXPECT_FALSE(DosPathExists(PageFile("D:\\WORK", oldId, 2).c_str()));

  // The new ID was saved with the object.
  Restart();
  WPObject* again = At("C:\\DESKTOP\\WPObject\\Mover");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(NotebookId(again), newId);
  EXPECT_EQ(NotebookDirectory(again), "D:\\WORK");
}

TEST_F(CompilerOptionsPageTest, VersionChosenOnPageOneOpensItsEmitterGroupOnPageTwo) {
  WPObject* notebook = NewNotebook();
  Open(notebook, 1);
  ASSERT_EQ(Click(kV20Button), Result::Done);
  EXPECT_EQ(Checked(kV10Button), 0);
  EXPECT_EQ(Data(notebook)->somVersionFlag, 0);
  Turn(2);
  for (USHORT box : kV10Boxes) EXPECT_FALSE(Enabled(box)) << box;
  for (USHORT box : kV20Boxes) EXPECT_TRUE(Enabled(box)) << box;
  EXPECT_EQ(Click(kV10Boxes[0]), Result::Disabled);
  Turn(1);
  ASSERT_EQ(Click(kV10Button), Result::Done);
  EXPECT_EQ(Data(notebook)->somVersionFlag, 1);
  Turn(2);
  for (USHORT box : kV10Boxes) EXPECT_TRUE(Enabled(box)) << box;
  for (USHORT box : kV20Boxes) EXPECT_FALSE(Enabled(box)) << box;
  Turn(1);
  ASSERT_EQ(Click(kV20Button), Result::Done);
  Close();
  EXPECT_EQ(PageFileText(notebook, 1), SetupLines({{2, "0"}, {3, "1"}}));
}

TEST_F(CompilerOptionsPageTest, EachGroupKeepsOneEmitter) {
  WPObject* notebook = NewNotebook();
  Open(notebook, 2);
  // V1.0: clearing down to *.DEF is taken; clearing *.DEF is not, although V2.0 has some.
  for (USHORT box : {kV10Boxes[0], kV10Boxes[1], kV10Boxes[2]}) ASSERT_EQ(Click(box), Result::Done);
  EXPECT_EQ(Journal("beep"), Texts{});
  ASSERT_EQ(Click(kV10Boxes[4]), Result::Done);
  EXPECT_EQ(Journal("beep"), kBeep);
  EXPECT_EQ(Checked(kV10Boxes[4]), 1);
  // Choosing another emitter first lets *.DEF go.
  ASSERT_EQ(Click(kV10Boxes[5]), Result::Done);
  ASSERT_EQ(Click(kV10Boxes[4]), Result::Done);
  EXPECT_EQ(Journal("beep"), Texts{});
  EXPECT_EQ(Checked(kV10Boxes[4]), 0);

  Turn(1);
  ASSERT_EQ(Click(kV20Button), Result::Done);
  Turn(2);
  for (USHORT box : {kV20Boxes[0], kV20Boxes[1], kV20Boxes[2]}) ASSERT_EQ(Click(box), Result::Done);
  ASSERT_EQ(Click(kV20Boxes[6]), Result::Done);  // *.DEF, the last V2.0 emitter
  EXPECT_EQ(Journal("beep"), kBeep);
  EXPECT_EQ(Checked(kV20Boxes[6]), 1);
  EXPECT_EQ(Data(notebook)->slots.emitters->flags[14], 1);
  Close();
  EXPECT_EQ(PageFileText(notebook, 2),
            Lines({"0", "0", "0", "0", "0", "1", "0", "0",    // V1.0: *.SC
                   "0", "0", "0", "0", "0", "0", "1", "0"}));  // V2.0: *.DEF
}

TEST_F(CompilerOptionsPageTest, PageThreeStoresItsSwitchesOnEveryClick) {
  WPObject* notebook = NewNotebook();
  Open(notebook, 3);
  ASSERT_EQ(Click(kSuppressWarnings), Result::Done);
  ASSERT_EQ(Click(kPragmas), Result::Done);
  ASSERT_EQ(Click(kDisplayVersion), Result::Done);
  const MiscOptionsRecord& misc = *Data(notebook)->slots.miscOptions;
  EXPECT_EQ((Texts{std::to_string(misc.flags[0]), std::to_string(misc.flags[1]),
                   std::to_string(misc.flags[2]), std::to_string(misc.flags[3])}),
            (Texts{"1", "0", "1", "0"}));
  Close();
  EXPECT_EQ(PageFileText(notebook, 3), Lines({"1", "0", "1", "0"}));
  Open(notebook, 3);
  EXPECT_EQ(Checked(kSuppressWarnings), 1);
  EXPECT_EQ(Checked(kPragmas), 0);
}

TEST_F(CompilerOptionsPageTest, HelpShowsThePagesPanel) {
  WPObject* notebook = NewNotebook();
  Open(notebook, 1);
  for (int page = 1; page <= 3; ++page) {
    Turn(page);
    ASSERT_EQ(Click(kHelpButton), Result::Done);
    EXPECT_EQ(Journal("help"), Texts{"help 1000" + std::to_string(page) + " \"Quillery.HLP\""});
  }
}

TEST_F(CompilerOptionsPageTest, UnwritablePageFileGivesOneMessageAndTheNotebookCloses) {
  WPObject* notebook = NewNotebook();
  std::filesystem::create_directories(Host(PageFilePath(notebook, 1)));
  Open(notebook, 1);
  ASSERT_EQ(TypeAndLeave(kOidlFileField, "myclass"), Result::Done);
  Turn(2);
  Close();
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Journal("message"),
            Texts{"message \"Disk error.\" \"Unable to write Compiler Options Page 1 to disk.\" "
                  "-> OK"});
  EXPECT_TRUE(PageFileExists(notebook, 2));
  EXPECT_EQ(Data(notebook)->slots.compilerSetup, nullptr);
}

}  // namespace
