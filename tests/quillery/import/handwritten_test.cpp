// A class definition written by hand, as a developer keeps one: a WPFolder subclass with
// comments of all three kinds, tabs, runs of blanks, statements across lines, CR LF line ends
// and a few constructs that no page holds. Imported into the class folder WPFolder, it gives
// the page files that the pages would write for the class, and the warnings for what was left
// out.
#include "tests/quillery/import/import_fixture.h"

namespace {

const char* const kMyFolder =
    "/*\r\n"
    " * MyFolder: a folder that counts the objects dropped on it.\r\n"
    " */\r\n"
    "#  Interface files\r\n"
    "include   <wpfolder.sc>   // the parent's\r\n"
    "include <mfolder.sc>\r\n"
    "\r\n"
    "class : MyFolder ,\r\n"
    "\tfile stem = myfolder,\r\n"
    "\texternal prefix = myf_,\r\n"
    "\tmajor version = 1,   minor   version = 2,\r\n"
    "\tclassinit=MyFolderInit, dll name = myfolder,\r\n"
    "\tlocal ;\r\n"
    "/* A folder that counts\r\n"
    "   what is dropped on it. */\r\n"
    "\r\n"
    "metaclass: M_MyFolder;\r\n"
    "parent:   WPFolder ;\r\n"
    "/*\r\n"
    "The folder class of the shell.\r\n"
    "*/\r\n"
    "\r\n"
    "release order:\r\n"
    "    QueryDrops, dropCount,\r\n"
    "    ResetDrops ;\r\n"
    "\r\n"
    "passthru: C.h, before;\r\n"
    "#include <os2.h>\r\n"
    "#define MYFOLDER_MAX 100\r\n"
    "endpassthru;\r\n"
    "\r\n"
    "passthru:C.xh;\r\n"
    "#include <os2.h>\r\n"
    "endpassthru;\r\n"
    "\r\n"
    "data:\r\n"
    "   ULONG   dropCount, private;\r\n"
    "   /* How many objects were dropped. */\r\n"
    "   char *lastTitle;     // The title of the last one.\r\n"
    "\r\n"
    "methods:\r\n"
    "   ULONG QueryDrops ( ), public, method;\r\n"
    "   /* The number of drops. */\r\n"
    "\r\n"
    "   void\tResetDrops(ULONG start,\r\n"
    "                    BOOL notify), public, offset, init;\r\n"
    "\r\n"
    "   override wpDrop, public;\r\n"
    "   /* Counts the drop. */\r\n"
    "   override   wpInitData;\r\n";

// The page files, as their writers write them (text mode: "\n" is CR LF on the disk).
struct Page {
  int number;
  std::string text;
};
const Page kPages[] = {
    {1, "c:\\\n1\n0\nc:\\\nc:\\\nmyfolder.csc\n32767\n32767\n"},
    {4, "wpfolder.sc\nmfolder.sc\n\n"},
    {5, "MyFolder\nmyfolder\n\n\nmyf_\n0\n0\n1\n"},
    {6, "1\n2\nMyFolderInit\n0\n1\n"},
    {7, "A folder that counts\n   what is dropped on it."},
    {8, "(Method) QueryDrops\n(Data) dropCount\n(Method) ResetDrops\n\n"},
    {9, "M_MyFolder\n"},
    {10, "WPFolder\nThe folder class of the shell."},
    {11, "1\n0\n#include <os2.h>\n#define MYFOLDER_MAX 100"},
    {12, "1\n0\n"}, {13, "1\n0\n"}, {14, "1\n0\n"}, {15, "1\n0\n"}, {16, "1\n0\n"},
    {17, "1\n0\n"},
    {18, "ULONG dropCount\nchar *lastTitle\n\n"
         "1\n0\n" "0\n0\n" "0\n0\n" "0\n0\n"
         "How many objects were dropped.\n\x01\n" "The title of the last one.\n\x01\n"},
    {19, "ULONG QueryDrops\nvoid ResetDrops\n\n"
         "1\n1\n" "0\n0\n" "1\n0\n" "0\n0\n" "0\n1\n" "0\n0\n" "0\n0\n"
         " \n\x01\n" "ULONG start,\n                    BOOL notify\n\x01\n"
         "The number of drops.\n\x01\n" "\n\x01\n"},
    {20, "wpDrop\nwpInitData\n\n" "1\n0\n" "0\n0\n" "0\n0\n" "Counts the drop.\n\x01\n" "\n\x01\n"},
};

using HandWrittenTest = ImportTest;

TEST_F(HandWrittenTest, AFolderSubclassGivesThePagesOfItsClass) {
  WPFolder* folder =
      Folders(shell_->desktop(), {"SOMObject", "WPObject", "WPFileSystem", "WPFolder"});
  ASSERT_NE(folder, nullptr);
  testsupport::WriteHostFile(Host("myfolder.csc"), kMyFolder);
  ImportProblems problems;
  WPObject* notebook = Import("C:\\myfolder.csc", folder, &problems);
  ASSERT_NE(notebook, nullptr) << testing::PrintToString(ProblemLines(problems));

  EXPECT_EQ(ProblemLines(problems),
            (std::vector<std::string>{
                "f.csc:1: warning: a comment where no page keeps one: left out",
                "f.csc:5: warning: a comment where no page keeps one: left out",
                "f.csc:12: warning: the class attribute \"dll name\" has no place on the Class "
                "pages: left out",
                "f.csc:32: warning: no Passthru page holds lines for \"C.xh\": left out",
                "f.csc:46: warning: the method modifier \"init\" has no place on the New "
                "Methods page: left out",
            }));
  for (const Page& page : kPages)
    EXPECT_EQ(PageText(notebook, page.number), Dos(page.text)) << page.number;
  // Pages 2 and 3 keep their defaults: no page files.
  EXPECT_EQ(PageText(notebook, 2), "");
  EXPECT_EQ(PageText(notebook, 3), "");

  // The notebook as the Class page leaves it: titled with the class, its own method-list
  // file, a copy of its new-methods page, in the method-list directory.
  const ClassNotebookData& data = Data(notebook);
  EXPECT_STREQ(notebook->wpQueryTitle(), "MyFolder");
  EXPECT_EQ(DataText(data.ownMethodListFile), "MyFolder.MTH");
  EXPECT_EQ(ReadDos(JoinPath(std::string(DataText(data.methodListDirectory)), "MyFolder.MTH")),
            PageText(notebook, 19));
  EXPECT_EQ(data.somVersionFlag, 1);
  EXPECT_EQ(DataText(data.classPrefix), "");
  EXPECT_TRUE(AllSlotsEmpty(static_cast<TestNotebook*>(notebook)));
}

}  // namespace
