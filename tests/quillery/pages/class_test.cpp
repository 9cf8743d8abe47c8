// The Class Section pages (pages 5, 6 and 7), used as a person uses them: naming the class
// retitles the notebook and gives the class its method-list file, which follows renames; the
// stems are proposed from the OIDL file name; the prefix buttons open and empty the prefix
// fields; version numbers take digits only; the description keeps its lines.
#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "platform/dos/dos.h"
#include "platform/wps/wpobject.h"
#include "quillery/pages/class1_ids.h"
#include "quillery/pages/class2_ids.h"
#include "quillery/pages/class3_ids.h"
#include "tests/quillery/pages/page_fixture.h"
#include "tests/support/host_files.h"

namespace {

namespace fs = std::filesystem;

using namespace class1_ids;
using namespace class2_ids;
using namespace class3_ids;

const std::string kBeep = "beep 200 200";
const std::string kMethodListDirectory = "C:\\SOM";

class ClassPageTest : public PageTest {
 protected:
  // A notebook whose new-methods page was shown once, so that its P19.NBK exists.
  WPObject* NotebookWithNewMethodsPage() {
    WPObject* notebook = NewNotebook();
    Open(notebook, 19);
    Close();
    EXPECT_TRUE(PageFileExists(notebook, 19));
    return notebook;
  }

  // Names the class on page 5 of an open notebook: types the name and leaves the field.
  void NameClass(std::string_view name) {
    Turn(5);
    ASSERT_EQ(TypeAndLeave(kClassNameField, name), Result::Done);
  }

  // The names of the method-list files in the method-list directory, as the disk spells them.
  std::set<std::string> MethodListFiles() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(Host(kMethodListDirectory))) {
      std::string name = entry.path().filename().string();
      if (name.size() > 4 && name.substr(name.size() - 4) == ".MTH") names.insert(name);
    }
    return names;
  }

  std::string MethodList(const std::string& name) {
    return ReadDosFile(kMethodListDirectory + "\\" + name);
  }

  ULONG Attributes(const std::string& dosPath) {
    FILESTATUS3 status{};
    EXPECT_EQ(DosQueryPathInfo(dosPath.c_str(), FIL_STANDARD, &status, sizeof status),
              NO_ERROR)
        << dosPath;
    return status.attrFile;
  }

  // A page 1 file of a notebook that names its OIDL file: only that line differs from the
  // defaults.
  void WriteCompilerSetup(WPObject* notebook, const std::string& oidlFile) {
    testsupport::WriteHostFile(
        Host(PageFilePath(notebook, 1)),
        Dos("c:\\\n1\n0\nc:\\\nc:\\\n" + oidlFile + "\n32767\n32767\n"));
  }
};

// Naming and renaming the class: the title and the class's own method-list file.

TEST_F(ClassPageTest, NamingTheClassRetitlesTheNotebookAndCopiesP19AsItsMethodList) {
  WPObject* notebook = NotebookWithNewMethodsPage();
  std::set<std::string> before = MethodListFiles();
  Open(notebook);
  NameClass("MyFolder");
  EXPECT_STREQ(notebook->wpQueryTitle(), "MyFolder");
  EXPECT_EQ(DataText(Data(notebook)->ownMethodListFile), "MyFolder.MTH");
  std::set<std::string> after = MethodListFiles();
  EXPECT_EQ(after.size(), before.size() + 1);
  EXPECT_TRUE(after.contains("MyFolder.MTH"));
  EXPECT_EQ(MethodList("MyFolder.MTH"), PageFileText(notebook, 19));
  EXPECT_EQ(Attributes(kMethodListDirectory + "\\MyFolder.MTH"), ULONG(FILE_NORMAL));
  EXPECT_EQ(Attributes(PageFilePath(notebook, 19)), ULONG(FILE_HIDDEN));
  Close();
  EXPECT_EQ(PageFileText(notebook, 5), Dos("MyFolder\n\n\n\n\n1\n0\n0\n"));
  // The own method-list file name is saved with the object.
  Restart();
  WPObject* again = At("C:\\DESKTOP\\SOMObject\\WPObject\\MyFolder");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(DataText(Data(again)->ownMethodListFile), "MyFolder.MTH");
}

TEST_F(ClassPageTest, RenamingMovesTheMethodListToTheNewStemAndCaseAloneTouchesNoFile) {
  WPObject* notebook = NotebookWithNewMethodsPage();
  std::set<std::string> before = MethodListFiles();
  Open(notebook);
  NameClass("MyFolder");
  std::string content = MethodList("MyFolder.MTH");

  ASSERT_EQ(TypeAndLeave(kClassNameField, "MyFancyFolder"), Result::Done);
  EXPECT_STREQ(notebook->wpQueryTitle(), "MyFancyFolder");
  EXPECT_EQ(DataText(Data(notebook)->ownMethodListFile), "MyFalder.MTH");
  std::set<std::string> expected = before;
  expected.insert("MyFalder.MTH");
  EXPECT_EQ(MethodListFiles(), expected);
  EXPECT_EQ(MethodList("MyFalder.MTH"), content);

  // Back to the first name, then the same name in capitals: the title follows, the file only
  // the first time.
  ASSERT_EQ(TypeAndLeave(kClassNameField, "MyFolder"), Result::Done);
  ASSERT_EQ(TypeAndLeave(kClassNameField, "MYFOLDER"), Result::Done);
  EXPECT_STREQ(notebook->wpQueryTitle(), "MYFOLDER");
  EXPECT_EQ(DataText(Data(notebook)->ownMethodListFile), "MyFolder.MTH");
  expected = before;
  expected.insert("MyFolder.MTH");
  EXPECT_EQ(MethodListFiles(), expected);
  Close();
}

TEST_F(ClassPageTest, AnEmptyClassNameIsStoredAndChangesNeitherTitleNorFiles) {
  WPObject* notebook = NotebookWithNewMethodsPage();
  std::set<std::string> before = MethodListFiles();
  Open(notebook);
  NameClass("");
  EXPECT_STRNE(notebook->wpQueryTitle(), "");
  EXPECT_EQ(DataText(Data(notebook)->ownMethodListFile), "");
  EXPECT_EQ(MethodListFiles(), before);

  ASSERT_EQ(TypeAndLeave(kClassNameField, "MyFolder"), Result::Done);
  before = MethodListFiles();
  ASSERT_EQ(TypeAndLeave(kClassNameField, ""), Result::Done);
  EXPECT_STREQ(notebook->wpQueryTitle(), "MyFolder");
  EXPECT_EQ(DataText(Data(notebook)->ownMethodListFile), "MyFolder.MTH");
  EXPECT_EQ(MethodListFiles(), before);
  Close();
  EXPECT_EQ(PageFileText(notebook, 5), Dos("\n\n\n\n\n1\n0\n0\n"));
}

TEST_F(ClassPageTest, NamingWithoutP19MakesNoFileAndTheNameIsKeptForLater) {
  WPObject* notebook = NewNotebook();
  std::set<std::string> before = MethodListFiles();
  Open(notebook, 5);
  ASSERT_EQ(TypeAndLeave(kClassNameField, "Geometry"), Result::Done);
  EXPECT_EQ(DataText(Data(notebook)->ownMethodListFile), "Geometry.MTH");
  EXPECT_EQ(MethodListFiles(), before);
  // The new-methods page, once written, makes the file under that name.
  Turn(19);
  Close();
  EXPECT_EQ(MethodList("Geometry.MTH"), PageFileText(notebook, 19));
}

// The stems proposed from the OIDL file name of page 1.

TEST_F(ClassPageTest, EnteringTheClassNameProposesStemsFromTheOidlFileName) {
  struct Case {
    const char* oidlFile;
    const char* typedFileStem;  // typed before entering the class name; null for none
    const char* fileStem;
    const char* externalStem;
  };
  const Case cases[] = {
      {"geo.csc", nullptr, "geo", "geo"},
      {"geo", nullptr, "geo", "geo"},
      {"geo.v2.csc", nullptr, "geo", "geo"},
      {"geo.csc", "own", "own", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.oidlFile);
    WPObject* notebook = NewNotebook();
    WriteCompilerSetup(notebook, c.oidlFile);
    Open(notebook, 1);
    Turn(5);
    if (c.typedFileStem != nullptr) {
      ASSERT_EQ(TypeAndLeave(kFileStemField, c.typedFileStem), Result::Done);
    }
    ASSERT_EQ(Focus(kClassNameField), Result::Done);
    EXPECT_EQ(Text(kFileStemField), c.fileStem);
    EXPECT_EQ(Text(kExternalStemField), c.externalStem);
    Close();
    EXPECT_EQ(PageFileText(notebook, 5),
              Dos(std::string("\n") + c.fileStem + "\n" + c.externalStem + "\n\n\n1\n0\n0\n"));
  }
}

TEST_F(ClassPageTest, WithoutTheCompilerSetupRecordInItsSlotNoStemsAreProposed) {
  WPObject* notebook = NewNotebook();
  WriteCompilerSetup(notebook, "geo.csc");
  Open(notebook, 5);
  // The settings notebook always opens on page 1; with its record out of the slot, page 5
  // stands as when page 1 was never created.
  ClassNotebookData* data = Data(notebook);
  CompilerSetupRecord* setup = std::exchange(data->slots.compilerSetup, nullptr);
  ASSERT_NE(setup, nullptr);
  ASSERT_EQ(Focus(kClassNameField), Result::Done);
  EXPECT_EQ(Text(kFileStemField), "");
  EXPECT_EQ(Text(kExternalStemField), "");
  data->slots.compilerSetup = setup;
  Close();
}

// The prefix radio buttons.

TEST_F(ClassPageTest, PrefixButtonsOpenTheirFieldsAndNoneEmptiesBoth) {
  WPObject* notebook = NewNotebook();
  Open(notebook, 5);
  EXPECT_EQ(Checked(kNoPrefixButton), 1);
  EXPECT_FALSE(Enabled(kFunctionPrefixField));
  EXPECT_FALSE(Enabled(kExternalPrefixField));

  ASSERT_EQ(Click(kFunctionPrefixButton), Result::Done);
  EXPECT_TRUE(Enabled(kFunctionPrefixField));
  EXPECT_FALSE(Enabled(kExternalPrefixField));
  ASSERT_EQ(TypeAndLeave(kFunctionPrefixField, "geo_"), Result::Done);
  // The other prefix keeps the text, in its disabled field.
  ASSERT_EQ(Click(kExternalPrefixButton), Result::Done);
  EXPECT_FALSE(Enabled(kFunctionPrefixField));
  EXPECT_TRUE(Enabled(kExternalPrefixField));
  EXPECT_EQ(Text(kFunctionPrefixField), "geo_");
  ASSERT_EQ(TypeAndLeave(kExternalPrefixField, "geox_"), Result::Done);
  Close();
  EXPECT_EQ(PageFileText(notebook, 5), Dos("\n\n\ngeo_\ngeox_\n0\n0\n1\n"));

  Open(notebook, 5);
  EXPECT_EQ(Checked(kExternalPrefixButton), 1);
  EXPECT_EQ(Text(kFunctionPrefixField), "geo_");
  EXPECT_EQ(Text(kExternalPrefixField), "geox_");
  EXPECT_FALSE(Enabled(kFunctionPrefixField));
  EXPECT_TRUE(Enabled(kExternalPrefixField));
  ASSERT_EQ(Click(kNoPrefixButton), Result::Done);
  EXPECT_EQ(Text(kFunctionPrefixField), "");
  EXPECT_EQ(Text(kExternalPrefixField), "");
  EXPECT_FALSE(Enabled(kFunctionPrefixField));
  EXPECT_FALSE(Enabled(kExternalPrefixField));
  ASSERT_EQ(Click(kFunctionPrefixButton), Result::Done);
  EXPECT_TRUE(Enabled(kFunctionPrefixField));
  EXPECT_EQ(Text(kFunctionPrefixField), "");
  Close();
  EXPECT_EQ(PageFileText(notebook, 5), Dos("\n\n\n\n\n0\n1\n0\n"));
}

TEST_F(ClassPageTest, EntryFieldsTake511Characters) {
  const std::pair<int, USHORT> fields[] = {
      {5, kFileStemField},     {5, kExternalStemField}, {6, kMajorVersionField},
      {6, kMinorVersionField}, {6, kInitFunctionField}};
  WPObject* notebook = NewNotebook();
  Open(notebook, 5);
  for (auto [page, field] : fields) {
    SCOPED_TRACE(field);
    Turn(page);
    ASSERT_EQ(Type(field, std::string(600, '7')), Result::Done);
    EXPECT_EQ(Text(field).size(), 511u);
  }
  Close();
}

// Page 6: version numbers and the link bindings context.

TEST_F(ClassPageTest, VersionNumbersTakeDigitsOnly) {
  struct Case {
    const char* typed;
    const char* shown;  // after leaving the field
    bool beep;
  };
  const Case cases[] = {
      {"1a", "1", true}, {"-2", "1", true}, {"2 ", "1", true},
      {"", "", false},   {"20", "20", false},
  };
  for (USHORT field : {kMajorVersionField, kMinorVersionField}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(field) + " \"" + c.typed + "\"");
      WPObject* notebook = NewNotebook();
      Open(notebook, 6);
      Journal();
      ASSERT_EQ(TypeAndLeave(field, c.typed), Result::Done);
      EXPECT_EQ(Text(field), c.shown);
      EXPECT_EQ(Journal("beep").size(), c.beep ? 1u : 0u);
      EXPECT_TRUE(Journal("message").empty());
      Close();
      // An empty field stores nothing: the default version stays.
      std::string stored = c.beep || c.typed[0] == '\0' ? "1" : c.typed;
      std::string major = field == kMajorVersionField ? stored : "1";
      std::string minor = field == kMinorVersionField ? stored : "1";
      EXPECT_EQ(PageFileText(notebook, 6), Dos(major + "\n" + minor + "\n\n1\n0\n"));
    }
  }
}

TEST_F(ClassPageTest, RefusalShowsTheStoredVersionNotTheDefault) {
  WPObject* notebook = NewNotebook();
  Open(notebook, 6);
  ASSERT_EQ(TypeAndLeave(kMajorVersionField, "3"), Result::Done);
  Journal();
  ASSERT_EQ(TypeAndLeave(kMajorVersionField, "3.1"), Result::Done);
  EXPECT_EQ(Journal("beep"), std::vector<std::string>{kBeep});
  EXPECT_EQ(Text(kMajorVersionField), "3");
  Close();
}

TEST_F(ClassPageTest, BindingContextAndInitFunctionSurviveReopening) {
  WPObject* notebook = NewNotebook();
  Open(notebook, 6);
  EXPECT_EQ(Checked(kGlobalButton), 1);
  EXPECT_EQ(Checked(kLocalButton), 0);
  ASSERT_EQ(Click(kLocalButton), Result::Done);
  ASSERT_EQ(TypeAndLeave(kInitFunctionField, "GeoInit"), Result::Done);
  Close();
  EXPECT_EQ(PageFileText(notebook, 6), Dos("1\n1\nGeoInit\n0\n1\n"));

  Open(notebook, 6);
  EXPECT_EQ(Checked(kGlobalButton), 0);
  EXPECT_EQ(Checked(kLocalButton), 1);
  EXPECT_EQ(Text(kInitFunctionField), "GeoInit");
  // The init function is stored also when emptied.
  ASSERT_EQ(TypeAndLeave(kInitFunctionField, ""), Result::Done);
  ASSERT_EQ(Click(kGlobalButton), Result::Done);
  Close();
  EXPECT_EQ(PageFileText(notebook, 6), Dos("1\n1\n\n1\n0\n"));
}

// Page 7: the description.

TEST_F(ClassPageTest, DescriptionKeepsItsLinesAcrossReopening) {
  WPObject* notebook = NewNotebook();
  Open(notebook, 7);
  const std::string description = "A class of shapes.\n\nIt draws them\nand fills them.";
  ASSERT_EQ(TypeAndLeave(kDescriptionField, description), Result::Done);
  Close();
  EXPECT_EQ(PageFileText(notebook, 7), Dos(description));
  Open(notebook, 7);
  EXPECT_EQ(Text(kDescriptionField), description);
  Close();
}

TEST_F(ClassPageTest, DescriptionIsCutAt4095Characters) {
  WPObject* notebook = NewNotebook();
  Open(notebook, 7);
  std::string text;
  while (text.size() < 5000) text += "line of text\n";
  ASSERT_EQ(TypeAndLeave(kDescriptionField, text), Result::Done);
  EXPECT_EQ(Text(kDescriptionField).size(), 4095u);
  Close();
  Open(notebook, 7);
  EXPECT_EQ(Text(kDescriptionField), text.substr(0, 4095));
  Close();
}

}  // namespace
