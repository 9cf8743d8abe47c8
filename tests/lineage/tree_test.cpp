// The tree of class folders: built once, into an empty class tree, when its tree view first
// opens; sorted by title without regard to letter case and shown in "8.Helv" at every opening.
#include <algorithm>
#include <cstring>

#include "platform/dos/dos.h"
#include "platform/pm/pmwin.h"
#include "platform/wps/views.h"
#include "tests/lineage/tree_fixture.h"

namespace {

// What a person sees below the class tree itself in its tree view, every level sorted by
// title.
const std::vector<std::string> kTreeFolders = {
    "SOMObject",
    "  SOMClass",
    "  SOMClassMgr",
    "  WPObject",
    "    WPAbstract",
    "      WPClock",
    "      WPCountry",
    "      WPDisk",
    "      WPKeyboard",
    "      WPMouse",
    "      WPPalette",
    "        WPColorPalette",
    "        WPFontPalette",
    "        WPSchemePalette",
    "      WPPrinter",
    "      WPProgram",
    "      WPShadow",
    "      WPShredder",
    "      WPSound",
    "      WPSpecialNeeds",
    "      WPSpool",
    "      WPSystem",
    "    WPFileSystem",
    "      WPDataFile",
    "        WPBitmap",
    "        WPIcon",
    "        WPPointer",
    "      WPFolder",
    "        WPDesktop",
    "        WPDrives",
    "        WPRootFolder",
    "        WPStartup",
    "        WPTemplates",
    "      WPProgramFile",
    "        WPCommandFile",
    "    WPTransient",
    "      JO",
    "      PDR",
    "      PORT",
    "      QDR",
};

// The tree view of a new class tree of that title: the tree itself, the folders below it.
std::vector<std::string> TreeView(const std::string& title) {
  // The tree itself stands at level 0, so the folders move one level in: "  SOMClass" becomes "
  // SOMClass", as ViewLines() indents it.
  std::vector<std::string> lines{title};
  for (const std::string& line : kTreeFolders) lines.push_back("  " + line);
  return lines;
}

// Takes a copy, so the caller's list keeps its order. Sorting both sides makes a comparison of
// Inside() lists independent of sibling order, which the ViewLines() checks cover instead.
std::vector<std::string> Sorted(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

// The folders of the table as Inside() gives them.
std::vector<std::string> ExpectedFolders() {
  std::vector<std::string> lines;
  // A class without a holder lies directly in the class tree and gets "-", the mark Inside() uses
  // for the starting folder.
  for (const ExpectedFolder& f : kExpectedTree)
    lines.push_back(std::string(f.title) + " Lorebook in " + (f.holder ? f.holder : "-"));
  return Sorted(lines);
}

std::string FontOf(HWND frame) {
  char font[64] = {};
  ULONG found = 0;
  // The size returned counts the terminating zero, and the string keeps it. Without a font set the
  // size is 0 and the string empty.
  ULONG size = WinQueryPresParam(frame, PP_FONTNAMESIZE, 0, &found, sizeof font, font, 0);
  return std::string(font, size);
}

// The frame's client window is the container, which fills in its current settings. A null result
// means that no sort function is set.
PFNCNRSORT SortOf(HWND frame) {
  CNRINFO info{};
  WinSendMsg(WinWindowFromID(frame, FID_CLIENT), CM_QUERYCNRINFO, MPFROMP(&info),
             MPFROMSHORT(sizeof info));
  return reinterpret_cast<PFNCNRSORT>(info.pSortRecord);
}

// The record of the object with that title anywhere in the view.
PRECORDCORE RecordOf(HWND container, PRECORDCORE parent, const std::string& title) {
  // Depth first: a record is tested before its children, and its children before its next sibling,
  // so the first of several equal titles wins. A null parent starts at the top level. Titles must
  // match in letter case, which keeps "somclass" and "SOMClass" apart in the comparison test
  // below.
  for (PRECORDCORE record : WpsLevelRecords(container, parent)) {
    if (title == OBJECT_FROM_PREC(record)->wpQueryTitle()) return record;
    if (PRECORDCORE inner = RecordOf(container, record, title)) return inner;
  }
  return nullptr;
}

TEST_F(TreeTest, FirstOpeningOfTheDesktopsTreeBuildsTheFortyClassFolders) {
  WPFolder* tree = DesktopTree();
  ASSERT_NE(tree, nullptr);
  EXPECT_STREQ(tree->somGetClassName(), "ClassTree");
  EXPECT_EQ(tree->wpQueryContent(nullptr, QC_FIRST), nullptr);
  // Drops what was journaled up to here, so that the next reading holds only the opening.
  Journal();
  // Its default view is the tree view.
  HWND frame = OpenView(tree, OPEN_DEFAULT);
  ASSERT_NE(frame, NULLHANDLE);
  // The change to the wait pointer and back marks a build. Later tests take the absence of pointer
  // lines as the sign that nothing was built.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"pointer wait", "pointer arrow"}));
  EXPECT_EQ(ViewLines(frame), TreeView("Class Tree"));
  // The view shows only titles; this also checks the class and the holder of each folder in the
  // tree.
  EXPECT_EQ(Sorted(Inside(tree)), ExpectedFolders());
  // Each folder is a class folder that shows the help of its class.
  WPFolder* folder = Below(tree, PathTo("WPFolder"));
  ASSERT_NE(folder, nullptr);
  folder->wpOpen(NULLHANDLE, OPEN_DEFAULT, 0);
  EXPECT_EQ(Journal("help"), (std::vector<std::string>{"help 20026 \"Lore.HLP\""}));
}

TEST_F(TreeTest, F1InTheTreeViewShowsTheHelpOfTheSelectedRecordsClass) {
  WPFolder* tree = DesktopTree();
  HWND container = Container(OpenView(tree, OPEN_TREE));
  // Filed while the view is open, so its record has to join the open container for RecordOf() to
  // find it.
  ASSERT_NE(Class("ClassNotebook")->wpclsNew(const_cast<PSZ>("Counter"), nullptr,
                                             Below(tree, PathTo("WPFolder")), FALSE),
            nullptr);
  struct Case {
    const char* title;
    const char* shown;
  };
  // One object of each kind in the view, the tree, a class folder and a notebook, each with a help
  // file of its own.
  const Case cases[] = {
      {"Class Tree", "help 40001 \"Lineage.HLP\""},
      {"WPFolder", "help 20026 \"Lore.HLP\""},
      {"Counter", "help 10000 \"Quillery.HLP\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    PRECORDCORE record = RecordOf(container, nullptr, c.title);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(pm::input::selectRecord(container, record, false), pm::input::Result::Done);
    // Emptied after the selection, so that only what F1 causes is compared.
    Journal();
    pm::input::help();
    EXPECT_EQ(Journal("help"), std::vector<std::string>{c.shown});
  }
}

TEST_F(TreeTest, ReopeningBuildsNoSecondTree) {
  WPFolder* tree = DesktopTree();
  ASSERT_NE(OpenView(tree, OPEN_TREE), NULLHANDLE);
  struct Reopen {
    const char* how;
    bool close;
    bool restart;
  };
  // The passes build on each other: the first finds the view open and leaves it so, the second
  // closes it first, and the third closes it and restarts the shell as well.
  for (const Reopen& reopen : {Reopen{"while open", false, false},
                               Reopen{"after closing", true, false},
                               Reopen{"after a restart", true, true}}) {
    SCOPED_TRACE(reopen.how);
    // Opening a view that is already open gives its existing frame, which is then closed.
    if (reopen.close) pm::input::close(OpenView(tree, OPEN_TREE));
    if (reopen.restart) {
      Restart();
      // The old pointer belongs to the shell before the restart, so the tree has to be looked up
      // again.
      tree = DesktopTree();
      ASSERT_NE(tree, nullptr);
    }
    Journal();
    HWND frame = OpenView(tree, OPEN_TREE);
    EXPECT_TRUE(Journal("pointer").empty());
    EXPECT_EQ(ViewLines(frame), TreeView("Class Tree"));
    EXPECT_EQ(Sorted(Inside(tree)), ExpectedFolders());
  }
}

TEST_F(TreeTest, ClassTreeThatHoldsAnythingIsNotFilled) {
  struct Held {
    const char* className;
    const char* title;
    bool hidden;
  };
  // A folder, a file, a hidden file and a notebook: any one object, shown or not, is enough to
  // keep the tree from being filled.
  for (const Held& held : {Held{"WPFolder", "Mine", false}, Held{"WPDataFile", "notes.txt", false},
                           Held{"WPDataFile", "secret.txt", true},
                           Held{"ClassNotebook", "Counter", false}}) {
    SCOPED_TRACE(held.title);
    // Naming each tree after its content gives every pass a tree with a title of its own on the
    // same desktop.
    WPFolder* tree = NewTree(held.title);
    ASSERT_NE(tree, nullptr);
    WPObject* object =
        Class(held.className)->wpclsNew(const_cast<PSZ>(held.title), nullptr, tree, FALSE);
    ASSERT_NE(object, nullptr);
    if (held.hidden) {
      ASSERT_TRUE(dynamic_cast<WPFileSystem*>(object)->wpSetAttr(FILE_HIDDEN));
    }
    Journal();
    ASSERT_NE(OpenView(tree, OPEN_TREE), NULLHANDLE);
    EXPECT_TRUE(Journal("pointer").empty());
    // The whole list is compared, so one added class folder would fail it. The first pass expects
    // just "Mine WPFolder in -".
    EXPECT_EQ(Inside(tree), (std::vector<std::string>{std::string(held.title) + " " +
                                                      held.className + " in -"}));
  }
}

TEST_F(TreeTest, OnlyTheTreeViewBuildsAndTemplatesAndTheIconViewOpenNothing) {
  WPFolder* tree = NewTree();
  // The icon view is refused; the details view is the folder's, and builds nothing.
  EXPECT_EQ(OpenView(tree, OPEN_CONTENTS), NULLHANDLE);
  HWND details = OpenView(tree, OPEN_DETAILS);
  EXPECT_NE(details, NULLHANDLE);
  // The details view did open, yet the tree is still empty: opening a view is not enough to start
  // the build.
  EXPECT_EQ(tree->wpQueryContent(nullptr, QC_FIRST), nullptr);
  pm::input::close(details);

  WPObject* classTemplate = At("C:\\DESKTOP\\Templates\\Class Tree");
  ASSERT_NE(classTemplate, nullptr);
  // Makes sure that this is really a template, as the refusals below would otherwise prove nothing
  // about templates.
  ASSERT_NE(classTemplate->wpQueryStyle() & OBJSTYLE_TEMPLATE, 0u);
  for (ULONG view : {ULONG(OPEN_DEFAULT), ULONG(OPEN_TREE), ULONG(OPEN_CONTENTS),
                     ULONG(OPEN_DETAILS), ULONG(OPEN_SETTINGS)}) {
    SCOPED_TRACE(view);
    EXPECT_EQ(OpenView(classTemplate, view), NULLHANDLE);
  }
  EXPECT_EQ(dynamic_cast<WPFolder*>(classTemplate)->wpQueryContent(nullptr, QC_FIRST), nullptr);
  // A class tree made from the template fills itself like any other.
  auto* made =
      dynamic_cast<WPFolder*>(classTemplate->wpCreateFromTemplate(Shell().desktop(), FALSE));
  ASSERT_NE(made, nullptr);
  // The title is read from the object because the desktop already holds a "Class Tree" and the new
  // one may be renamed.
  EXPECT_EQ(ViewLines(OpenView(made, OPEN_DEFAULT)), TreeView(made->wpQueryTitle()));
}

TEST_F(TreeTest, FontAndTitleSortAreSetAtEveryOpening) {
  WPFolder* tree = DesktopTree();
  HWND frame = OpenView(tree, OPEN_TREE);
  // The length is given so that the terminating zero becomes part of the string, as in FontOf():
  // six characters and the zero make 7.
  const std::string kFont("8.Helv\0", 7);
  EXPECT_EQ(FontOf(frame), kFont);
  ASSERT_NE(SortOf(frame), nullptr);
  // The sort must be the class tree's own function and not the shell's title comparison.
  EXPECT_NE(SortOf(frame), &WpsCompareTitles);

  // Taken away, then opened again while open and after closing.
  auto takeAway = [&](HWND shown) {
    WinRemovePresParam(shown, PP_FONTNAMESIZE);
    CNRINFO none{};
    WinSendMsg(Container(shown), CM_SETCNRINFO, MPFROMP(&none), MPFROMLONG(CMA_PSORTRECORD));
  };
  takeAway(frame);
  // The same frame comes back, so font and sort must be set again on the existing window and not
  // only when one is created.
  EXPECT_EQ(OpenView(tree, OPEN_TREE), frame);
  EXPECT_EQ(FontOf(frame), kFont);
  EXPECT_NE(SortOf(frame), nullptr);
  // Taken away before the close, so that the new view cannot get them from the state of the old
  // one.
  takeAway(frame);
  pm::input::close(frame);
  frame = OpenView(tree, OPEN_TREE);
  EXPECT_EQ(FontOf(frame), kFont);
  EXPECT_NE(SortOf(frame), nullptr);
}

TEST_F(TreeTest, RecordsCompareByTitleWithoutLetterCase) {
  WPFolder* tree = DesktopTree();
  HWND frame = OpenView(tree, OPEN_TREE);
  // Filed after the build: placed by the same comparison, notebooks and folders alike.
  WPFolder* somObject = Below(tree, {"SOMObject"});
  ASSERT_NE(Class("ClassNotebook")->wpclsNew(const_cast<PSZ>("a notebook"), nullptr, somObject,
                                             FALSE),
            nullptr);
  ASSERT_NE(NewFolder("zz", somObject), nullptr);
  // Filed under WPObject and not beside SOMClass, so it stays out of the level checked next. It
  // serves the pair below that must compare as equal.
  ASSERT_NE(NewFolder("somclass", Below(tree, PathTo("WPObject"))), nullptr);
  std::vector<std::string> level;
  for (PRECORDCORE record : WpsLevelRecords(Container(frame), RecordOf(Container(frame), nullptr,
                                                                         "SOMObject")))
    level.push_back(OBJECT_FROM_PREC(record)->wpQueryTitle());
  // "a notebook" comes first because it is compared as 'A' (65), below 'S' (83); by its own code,
  // 97, it would follow "WPObject".
  EXPECT_EQ(level, (std::vector<std::string>{"a notebook", "SOMClass", "SOMClassMgr", "WPObject",
                                             "zz"}));

  // The comparison itself: the difference of the first characters that differ, upper case.
  PFNCNRSORT compare = SortOf(frame);
  ASSERT_NE(compare, nullptr);
  struct Pair {
    const char* first;
    const char* second;
    SHORT result;
  };
  // A shorter title ends in a zero, which counts as its next character: "SOMClass" against
  // "SOMClassMgr" gives 0 - 77 = -77, and swapped 77. "a notebook" against "SOMClass" gives 65 -
  // 83 = -18. Titles that differ only in letter case give 0.
  const Pair pairs[] = {
      {"SOMClass", "SOMClassMgr", -'M'},
      {"SOMClassMgr", "SOMClass", 'M'},
      {"WPObject", "SOMClass", 'W' - 'S'},
      {"a notebook", "SOMClass", 'A' - 'S'},
      {"zz", "WPObject", 'Z' - 'W'},
      {"somclass", "SOMClass", 0},
      {"WPFolder", "WPFolder", 0},
  };
  HWND container = Container(frame);
  for (const Pair& pair : pairs) {
    SCOPED_TRACE(std::string(pair.first) + " " + pair.second);
    PRECORDCORE first = RecordOf(container, nullptr, pair.first);
    PRECORDCORE second = RecordOf(container, nullptr, pair.second);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(compare(first, second, nullptr), pair.result);
  }
  PRECORDCORE any = RecordOf(container, nullptr, "SOMObject");
  // A missing record on either side compares as equal, so the function has to test both pointers
  // before it reads a title.
  EXPECT_EQ(compare(nullptr, any, nullptr), 0);
  EXPECT_EQ(compare(any, nullptr, nullptr), 0);
}

}  // namespace
