// The system classes' data that the desktop installs into C:\SOM: a method-list file for
// every class of the class tree, each in the layout of the new-methods page, and the include
// table with each class under its full name and its stem.
#include <set>

#include "quillery/records/include.h"
#include "quillery/records/methods.h"
#include "quillery/records/stem.h"
#include "tests/quillery/notebook_fixture.h"

namespace {

// The classes of the class tree, with methods that each file must list.
struct TreeClass {
  const char* name;
  std::vector<const char*> methods;
};
const TreeClass kTree[] = {
    {"SOMObject", {"somInit", "somUninit", "somFree", "somGetClass", "somIsA", "somRespondsTo"}},
    {"SOMClass", {"somNew", "somGetName", "somGetParent", "somDescendedFrom"}},
    {"SOMClassMgr", {"somFindClass", "somRegisterClass"}},
    {"WPObject", {"wpInitData", "wpUnInitData", "wpSaveState", "wpRestoreState",
                  "wpSaveDeferred", "wpAllocMem", "wpFreeMem", "wpQueryTitle", "wpOpen",
                  "wpDelete", "wpclsNew", "wpclsQueryTitle"}},
    {"WPAbstract", {}},
    {"WPFileSystem", {"wpQueryRealName", "wpQueryAttr", "wpSetAttr",
                      "wpclsQueryObjectFromPath"}},
    {"WPTransient", {}},
    {"WPClock", {}},
    {"WPCountry", {}},
    {"WPDisk", {}},
    {"WPKeyboard", {}},
    {"WPMouse", {}},
    {"WPPalette", {}},
    {"WPColorPalette", {}},
    {"WPFontPalette", {}},
    {"WPSchemePalette", {}},
    {"WPPrinter", {}},
    {"WPProgram", {}},
    {"WPShadow", {}},
    {"WPShredder", {}},
    {"WPSound", {}},
    {"WPSpecialNeeds", {}},
    {"WPSpool", {}},
    {"WPSystem", {}},
    {"WPDataFile", {}},
    {"WPBitmap", {}},
    {"WPIcon", {}},
    {"WPPointer", {}},
    {"WPFolder", {"wpQueryContent", "wpAddToContent", "wpDeleteContents", "wpPopulate"}},
    {"WPDesktop", {}},
    {"WPDrives", {}},
    {"WPStartup", {}},
    {"WPTemplates", {}},
    {"WPRootFolder", {}},
    {"WPProgramFile", {}},
    {"WPCommandFile", {}},
    {"JO", {}},
    {"PORT", {}},
    {"PDR", {}},
    {"QDR", {}},
};

class DataFilesTest : public NotebookTest {};

TEST_F(DataFilesTest, EveryTreeClassHasItsMethodListFileInThePageLayout) {
  ASSERT_EQ(std::size(kTree), 40u);
  TestNotebook* notebook = Notebook();
  for (const TreeClass& tree : kTree) {
    SCOPED_TRACE(tree.name);
    std::string file = "C:\\SOM\\" + MethodListFileName(tree.name);
    std::filesystem::path host;
    {
      std::string hostPath;
      ASSERT_EQ(DosPathToHost(file.c_str(), &hostPath), NO_ERROR);
      host = hostPath;
    }
    std::string bytes = ReadHost(host);
    ASSERT_FALSE(bytes.empty()) << file;
    // Loaded as the new-methods page and written again, it gives the same bytes.
    WriteHost(PageHost(19), bytes);
    auto* record = NewCleared<NewMethodsRecord>(notebook);
    getmeth1(notebook, record);
    ULONG n = ColumnEntries(record->typeNames);
    EXPECT_GE(n, 1u);
    std::set<std::string> names;
    for (ULONG i = 0; i < n; ++i) {
      std::string name = ColumnAt(record->typeNames, i);
      names.insert(name);
      if (name.rfind("wpcls", 0) == 0) {
        EXPECT_EQ(ColumnAt(record->flags[kNewClass], i), 1) << name;
      }
      if (name.rfind("--", 0) != 0) {  // a method name alone, fit for an override line
        EXPECT_EQ(name.find_first_of(" \t("), std::string::npos) << name;
      }
    }
    for (const char* method : tree.methods) EXPECT_TRUE(names.count(method)) << method;
    ASSERT_TRUE(putmeth1(notebook, record));
    EXPECT_EQ(ReadHost(PageHost(19)), bytes);
    Release(notebook, record);
  }
}

TEST_F(DataFilesTest, IncludeTableNamesEveryClassByFullNameAndStem) {
  TestNotebook* notebook = Notebook();
  for (const TreeClass& tree : kTree) {
    std::string byName = findincl(notebook, tree.name);
    EXPECT_FALSE(byName.empty()) << tree.name;
    EXPECT_EQ(findincl(notebook, MethodListStem(tree.name)), byName) << tree.name;
  }
}

}  // namespace
