// Class notebooks filed in the tree: their parent and ancestors come from the class folders
// that hold them, so the Overridden Methods page offers the ancestors' methods and a compile
// names the folder's class as the parent.
#include <algorithm>

#include "platform/dos/cmd/install.h"
#include "platform/pm/text.h"
#include "tests/lineage/tree_fixture.h"
#include "tests/quillery/generate/counter_oidl.h"
#include "tests/support/host_files.h"

namespace {

class FiledNotebook : public TreeTest {
 protected:
  // A new class notebook in the class folder of the built desktop tree.
  WPObject* FileNotebook(const std::string& classFolder) {
    WPFolder* tree = DesktopTree();
    if (tree == nullptr || OpenView(tree, OPEN_TREE) == NULLHANDLE) return nullptr;
    WPFolder* folder = Below(tree, PathTo(classFolder));
    if (folder == nullptr) return nullptr;
    return Class("ClassNotebook")->wpclsNew(nullptr, nullptr, folder, FALSE);
  }
  // The method names of a system method-list file, in file order.
  std::vector<std::string> MethodNames(const std::string& file) {
    std::string text = ReadDosFile("C:\\SOM\\" + file);
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    std::vector<std::string> names;
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos && end > at;
         at = end + 1)
      names.push_back(text.substr(at, end - at));
    return names;
  }
};

TEST_F(FiledNotebook, UnderWPFolderOffersWPFoldersMethodsThenItsAncestorsUpToSomObject) {
  WPObject* notebook = FileNotebook("WPFolder");
  ASSERT_NE(notebook, nullptr);
  Open(notebook, 20);
  std::vector<std::string> expected;
  for (const char* file : {"WPFOLDER.MTH", "WPFISTEM.MTH", "WPOBJECT.MTH", "SOMOJECT.MTH"})
    for (std::string& name : MethodNames(file)) expected.push_back(std::move(name));
  ASSERT_GT(expected.size(), 100u);
  EXPECT_EQ(Items(855), expected);
  EXPECT_EQ(Items(855).front(), MethodNames("WPFOLDER.MTH").front());
  EXPECT_EQ(Items(855).back(), MethodNames("SOMOJECT.MTH").back());
}

TEST_F(FiledNotebook, UnderWPObjectTheCounterExampleCompilesFromTheMenu) {
  WPObject* notebook = FileNotebook("WPObject");
  ASSERT_NE(notebook, nullptr);
  EnterCounter(notebook);
  Close();
  EXPECT_STREQ(notebook->wpQueryTitle(), "Counter");

  // A SOM compiler where page 1 says it is, and the command processor that the program puts in
  // place when it starts: the compile starts the compiler in a session of its own.
  ASSERT_TRUE(testsupport::WriteHostFile(Host("C:\\SC.EXE"), "compiler"));
  ASSERT_EQ(DosInstallCommandProcessor(CMD_PROGRAM), NO_ERROR);
  Journal();
  HWND menu = Shell().popupMenu(notebook, 0, 0);
  ASSERT_NE(menu, NULLHANDLE);
  ASSERT_EQ(pm::input::chooseMenuItem(menu, 1), Result::Done);  // "Com~pile"
  EXPECT_EQ(ReadDosFile("C:\\counter.csc"), Dos(kCounterOidl));
  const std::string command =
      "/c SET SMINCLUDE=c:\\ & c:\\SC.EXE  -C 32767 -S 32767 -s \"C;H;IH;DEF;\" -a ibmc -d c: "
      "-i c:\\counter.csc & echo Compilation complete.";
  std::string session = "session " + pm::quoted("\\os2\\cmd.exe") + " " + pm::quoted(command);
  EXPECT_EQ(Journal("session"), std::vector<std::string>{session});
}

}  // namespace
