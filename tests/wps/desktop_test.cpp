// The desktop of a new drive, the class list, the shell's classes, help libraries and the
// record encoding.
#include "tests/wps/wps_fixture.h"

#include <algorithm>

#include "platform/pm/input.h"
#include "platform/som/module.h"
#include "platform/wps/classes.h"
#include "platform/wps/help.h"
#include "platform/wps/record.h"

using ::testing::ElementsAre;

namespace {

class FirstStart : public WpsTest {
 protected:
  FirstStart() { writeTestClassList_ = false; }
};

TEST_F(FirstStart, LaysOutANewDriveAndALaterStartKeepsIt) {
  Start();
  EXPECT_EQ(ReadHost(Host("CONFIG.SYS")), "SET PATH=C:\\SOM;C:\\OS2\r\n");
  EXPECT_EQ(ReadHost(Host("OS2/CLASSES.LST")),
            "ClassNotebook Quillery\r\nClassTree Lineage\r\nLorebook Lore\r\n");
  EXPECT_EQ(ReadHost(Host("SOM/WPOBJECT.MTH")),
            ReadHost(WpsInstallationDirectory() + "/SOM/WPOBJECT.MTH"));
  EXPECT_FALSE(ReadHost(Host("SOM/INCLUDE.WPS")).empty());
  PCSZ path = nullptr;
  ASSERT_EQ(DosScanEnv("PATH", &path), NO_ERROR);
  EXPECT_STREQ(path, "C:\\SOM;C:\\OS2");
  EXPECT_STREQ(Desktop()->somGetClassName(), "WPFolder");
  EXPECT_EQ(shell_->templatesFolder()->wpQueryFolder(), Desktop());
  // Every class of the class list that allows templates has one (the class folders of Lore
  // allow none), and nothing is shown.
  EXPECT_TRUE(ui_.boxes.empty());
  std::vector<std::string> templates;
  for (WPObject* object : shell_->contents(shell_->templatesFolder(), false))
    templates.push_back(object->wpQueryTitle());
  EXPECT_THAT(templates, ElementsAre("Class Notebook", "Class Tree", "Data File", "Folder"));
  // The new desktop holds a class tree, ready to be opened, beside the Templates folder.
  std::vector<std::string> onDesktop;
  for (WPObject* object : shell_->contents(Desktop(), false))
    onDesktop.push_back(std::string(object->wpQueryTitle()) + " " + object->somGetClassName());
  EXPECT_THAT(onDesktop, ElementsAre("Class Tree ClassTree", "Templates WPFolder"));

  std::ofstream(Host("CONFIG.SYS"), std::ios::binary) << "SET PATH=C:\\MINE\r\n";
  // An interrupted first start leaves files missing or empty: every start puts those back,
  // and keeps a file that holds anything else.
  std::filesystem::remove(Host("SOM/JO.MTH"));
  std::ofstream(Host("SOM/WPOBJECT.MTH"), std::ios::binary | std::ios::trunc).flush();
  std::ofstream(Host("SOM/WPFOLDER.MTH"), std::ios::binary | std::ios::trunc) << "mine\r\n";
  At("C:\\DESKTOP\\Templates\\Folder")->wpDelete(0);
  // Answered Yes: the class tree asks in a message box of its own before every delete.
  pm::input::answerMessageBox(MBID_YES);
  EXPECT_EQ(At("C:\\DESKTOP\\Class Tree")->wpDelete(0), ULONG(OK_DELETE));
  Restart();
  EXPECT_EQ(ReadHost(Host("CONFIG.SYS")), "SET PATH=C:\\MINE\r\n");
  EXPECT_EQ(ReadHost(Host("SOM/JO.MTH")), ReadHost(WpsInstallationDirectory() + "/SOM/JO.MTH"));
  EXPECT_EQ(ReadHost(Host("SOM/WPOBJECT.MTH")),
            ReadHost(WpsInstallationDirectory() + "/SOM/WPOBJECT.MTH"));
  EXPECT_EQ(ReadHost(Host("SOM/WPFOLDER.MTH")), "mine\r\n");
  // The Templates folder gets back the template of a class it lacks.
  EXPECT_NE(At("C:\\DESKTOP\\Templates\\Folder"), nullptr);
  EXPECT_EQ(shell_->contents(shell_->templatesFolder(), false).size(), 4u);
  // Only a new desktop gets its objects: the class tree deleted stays deleted.
  EXPECT_EQ(At("C:\\DESKTOP\\Class Tree"), nullptr);
}

// The Templates folder remembers the classes that take no template with their module file, so
// that a start does not load those modules to ask again; a module file that changed is asked.
TEST_F(FirstStart, RemembersTheClassesThatTakeNoTemplate) {
  char folderClass[] = "WPFolder";
  auto remembered = [&] {
    ULONG size = 0;
    WPFolder* templates = shell_->templatesFolder();
    if (!templates->wpRestoreString(folderClass, WPS_KEY_NOTEMPLATECLASSES, nullptr, &size))
      return std::string();
    std::string text(size, '\0');
    templates->wpRestoreString(folderClass, WPS_KEY_NOTEMPLATECLASSES, text.data(), &size);
    return std::string(text.c_str());
  };
  Start();
  std::string first = remembered();
  EXPECT_THAT(first, ::testing::StartsWith("Lorebook "));
  EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 1);
  Restart();
  EXPECT_EQ(remembered(), first);

  // A class remembered with another module file is asked again and gets its template.
  char stale[] = "ClassTree 1 2 3\n";
  shell_->templatesFolder()->wpSaveString(folderClass, WPS_KEY_NOTEMPLATECLASSES, stale);
  ASSERT_TRUE(shell_->saveNow(shell_->templatesFolder()));
  pm::input::answerMessageBox(MBID_YES);
  ASSERT_EQ(At("C:\\DESKTOP\\Templates\\Class Tree")->wpDelete(0), ULONG(OK_DELETE));
  Restart();
  EXPECT_NE(At("C:\\DESKTOP\\Templates\\Class Tree"), nullptr);
  EXPECT_EQ(remembered(), first);
}

TEST_F(FirstStart, FailsWithoutDriveC) {
  DosResetState();
  shell_ = std::make_unique<WpsShell>(WpsShell::Options{&ui_, {}});
  EXPECT_FALSE(shell_->startup());
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_EQ(ui_.boxes[0].text, "Drive C: is not mapped; the shell has no desktop.");
}

class ShellClasses : public WpsTest {
 protected:
  static void Record(int code, const char*, int) { errors().push_back(code); }
  static std::vector<int>& errors() {
    static std::vector<int> codes;
    return codes;
  }
};

TEST_F(ShellClasses, AreBuiltOnceWithTheirTokensInReleaseOrder) {
  Start();
  errors().clear();
  somErrorHandler previous = somSetErrorHandler(&Record);
  struct Version {
    LONG major, minor;
    bool good;
  };
  for (Version v : {Version{0, 0, true}, Version{1, 0, true}, Version{1, 1, true},
                    Version{2, 0, false}, Version{1, 2, false}}) {
    errors().clear();
    SOMClass* folder = WPFolderNewClass(v.major, v.minor);
    EXPECT_EQ(folder != nullptr, v.good) << v.major << "." << v.minor;
    EXPECT_EQ(errors().size(), v.good ? 0u : 1u);
    if (v.good) {
      EXPECT_EQ(folder, _WPFolderClassData.classObject);
    }
  }
  somSetErrorHandler(previous);

  SOMClass* object = WPObjectNewClass(1, 1);
  const auto& tokens = object->somGetIntroducedMethods();
  ASSERT_FALSE(tokens.empty());
  EXPECT_EQ(tokens.front(), _WPObjectClassData.wpInitData);
  EXPECT_EQ(tokens.back(), _WPObjectClassData.wpQueryDefaultHelp);
  EXPECT_STREQ(somStringFromId(_WPObjectClassData.wpQueryTitle->methodId), "wpQueryTitle");
  EXPECT_STREQ(SOMClassMgrObject->somLocateClassFile(somIdFromString("WPFolder"), 0, 0), "PMWP");

  // A token reaches the override of a subclass, as the class's own code would.
  M_WPObject* testClass = Class("TestFolder");
  EXPECT_STREQ(somCall<PSZ>(testClass, _M_WPObjectClassData.wpclsQueryTitle), "Test Folder");
  WPObject* made = somCall<WPObject*>(testClass, _M_WPObjectClassData.wpclsNew,
                                      const_cast<PSZ>("By Token"), PSZ(nullptr),
                                      Desktop(), BOOL(FALSE));
  ASSERT_NE(dynamic_cast<TestFolder*>(made), nullptr);
  EXPECT_EQ(somCall<ULONG>(made, _WPObjectClassData.wpFilterPopupMenu, ULONG(0), HWND(0),
                           BOOL(FALSE)) &
                CTXT_PRINT,
            0u);
  ICONINFO icon{};
  EXPECT_EQ(Class("WPFolder")->wpclsQueryIconData(nullptr), 28u);
  EXPECT_EQ(Class("WPFolder")->wpclsQueryIconData(&icon), 28u);
  EXPECT_EQ(icon.fFormat, ULONG(ICON_RESOURCE));
  HMODULE shellModule = 0;
  ASSERT_EQ(DosQueryModuleHandle("PMWP", &shellModule), NO_ERROR);
  EXPECT_EQ(icon.hmod, shellModule);
  const void* data = nullptr;
  EXPECT_EQ(DosGetResource(icon.hmod, RT_POINTER, icon.resid, &data), NO_ERROR);
}

TEST_F(WpsTest, HelpPanelsComeFromTheInstallationsLibraries) {
  Start();
  char library[] = "wpstest.hlp";
  EXPECT_TRUE(Desktop()->wpDisplayHelp(100, library));
  EXPECT_THAT(ui_.panels, ElementsAre("100 wpstest.hlp First panel: The first panel of the "
                                      "tests.\nIt has two lines."));
  struct Case {
    ULONG panel;
    const char* library;
    const char* message;
  };
  const Case missing[] = {
      {300, "WPSTEST.HLP", "The help library \"WPSTEST.HLP\" has no panel 300."},
      {100, "Absent.HLP", "The help library \"Absent.HLP\" could not be found."},
      {100, "..\\SOM\\x", "The help library \"..\\SOM\\x\" could not be found."},
  };
  for (const Case& c : missing) {
    ui_.boxes.clear();
    EXPECT_FALSE(Desktop()->wpDisplayHelp(c.panel, const_cast<PSZ>(c.library)));
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, c.message);
    EXPECT_EQ(ui_.boxes[0].title, "Help error.");
  }
  WpsHelpLibrary parsed = WpsParseHelpLibrary(
      ":userdoc.\r\n:h1 res=7.Seven\r\n.* a comment\r\n:p.\r\nText\r\n:h1 res=x.Bad\r\nmore\r\n");
  ASSERT_EQ(parsed.panels.count(7), 1u);
  EXPECT_EQ(parsed.panels[7].heading, "Seven");
  EXPECT_EQ(parsed.panels[7].text, "Text\nmore");
}

TEST(RecordEncoding, KeepsEveryByteAndRejectsWrongShapes) {
  WpsRecordFile records;
  WpsObjectRecord record;
  record.className = "X";
  std::string all;
  for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
  for (const std::string& bytes :
       {std::string("plain"), std::string("\xc3\xa9t\xc3\xa9"), std::string("\xed\xa0\x80"),
        std::string("\xc0\xaf"), std::string("\xf4\x90\x80\x80"), std::string("end\xe2\x82"),
        all}) {
    record.state["X"][1].bytes = bytes;
    records.folder = record;
    WpsRecordFile back;
    ASSERT_EQ(WpsParseRecordFile(WpsRecordFileText(records), &back, nullptr),
              WpsRecordStatus::Good);
    EXPECT_EQ(back.folder->state["X"][1].bytes, bytes);
  }
  for (const char* bad : {"[]", "{\"objects\": []}", "{\"folder\": {\"class\": \"\"}}",
                          "{\"folder\": {\"class\": \"X\", \"state\": {\"X\": {\"k\": {\"long\": 1}}}}}",
                          "{\"folder\": {\"class\": \"X\", \"state\": {\"X\": {\"1\": {\"long\": -1}}}}}"}) {
    WpsRecordFile back;
    std::string problem;
    EXPECT_EQ(WpsParseRecordFile(bad, &back, &problem), WpsRecordStatus::Damaged) << bad;
    EXPECT_FALSE(problem.empty());
  }
}

}  // namespace
