// Deleting a class tree asks first, whatever the shell asks for; nothing is dropped on a class
// tree itself.
#include "platform/pm/pmwin.h"
#include "platform/wps/dragdrop.h"
#include "tests/lineage/tree_fixture.h"

namespace {

const std::string kQuestion =
    "message \"CONFIRM CLASS TREE DELETE\" \"This will delete ALL classes within this class "
    "tree.  This will destroy ALL custom classes you have added. Be very sure that the ENTIRE "
    "tree has been searched for any custom classes which you want to keep!  \\n\\nSelect YES "
    "to destroy the class tree, NO to keep the tree intact.\"";

TEST_F(TreeTest, DeleteAsksWhateverTheFlagsNoKeepsAndYesDeletesWithoutAFurtherQuestion) {
  struct Case {
    ULONG flags;
    ULONG answer;  // 0: unanswered, the default button
    ULONG result;
  };
  const Case cases[] = {
      {0, 0, CANCEL_DELETE},
      {CONFIRM_DELETE | CONFIRM_DELETEFOLDER, 0, CANCEL_DELETE},
      {CONFIRM_DELETE, MBID_NO, CANCEL_DELETE},
      {0, MBID_YES, OK_DELETE},
      {CONFIRM_DELETE | CONFIRM_DELETEFOLDER, MBID_YES, OK_DELETE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.flags) + " " + std::to_string(c.answer));
    WPFolder* tree = NewTree("Doomed");
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(OpenView(tree, OPEN_TREE), NULLHANDLE);
    WPFolder* folder = Below(tree, PathTo("WPFolder"));
    ASSERT_NE(Class("ClassNotebook")->wpclsNew(const_cast<PSZ>("Mine"), nullptr, folder, FALSE),
              nullptr);
    std::filesystem::path host = Host("C:\\DESKTOP\\Doomed");
    Journal();
    if (c.answer != 0) Answer(c.answer);
    // Stops at a wrong result: a tree deleted unasked is gone.
    ASSERT_EQ(tree->wpDelete(c.flags), c.result);
    std::string answered = c.result == OK_DELETE ? " -> YES" : " -> NO";
    EXPECT_EQ(Journal("message"), (std::vector<std::string>{kQuestion + answered}));
    if (c.result == OK_DELETE) {
      EXPECT_FALSE(std::filesystem::exists(host));
      EXPECT_EQ(At("C:\\DESKTOP\\Doomed"), nullptr);
    } else {
      EXPECT_EQ(Inside(tree).size(), 41u);  // the 40 folders and the notebook
      // Out of the way of the next case.
      Answer(MBID_YES);
      ASSERT_EQ(tree->wpDelete(0), ULONG(OK_DELETE));
    }
  }
}

TEST_F(TreeTest, NothingIsDroppedOnTheClassTreeItself) {
  WPFolder* tree = DesktopTree();
  HWND frame = OpenView(tree, OPEN_TREE);
  WPFolder* desktop = Shell().desktop();
  WPObject* notebook = NewNotebook({}, "Loose");
  WPObject* file = Class("WPDataFile")->wpclsNew(const_cast<PSZ>("notes.txt"), nullptr, desktop,
                                                 FALSE);
  WPFolder* folder = NewFolder("Plain", desktop);
  WPFolder* other = NewFolder("Other", desktop);
  struct Dragged {
    const char* what;
    std::vector<WPObject*> objects;
  };
  for (const Dragged& dragged : {Dragged{"a class notebook", {notebook}},
                                 Dragged{"a data file", {file}}, Dragged{"a folder", {folder}},
                                 Dragged{"several", {notebook, file}}}) {
    SCOPED_TRACE(dragged.what);
    PDRAGINFO drag = WpsDragObjects(dragged.objects, DO_DEFAULT);
    ASSERT_NE(drag, nullptr);
    // A plain folder would take it with a move: the tree keeps the operation and refuses.
    MRESULT plain = other->wpDragOver(NULLHANDLE, drag);
    ASSERT_EQ(SHORT1FROMMR(plain), DOR_DROP);
    MRESULT answer = tree->wpDragOver(NULLHANDLE, drag);
    EXPECT_EQ(SHORT1FROMMR(answer), DOR_NEVERDROP);
    EXPECT_EQ(SHORT2FROMMR(answer), SHORT2FROMMR(plain));
    // Dropped on the tree view's background, as a person drops it.
    MRESULT dropped = 0;
    EXPECT_EQ(pm::input::drop(Container(frame), drag, nullptr, &dropped),
              pm::input::Result::Refused);
    EXPECT_EQ(SHORT1FROMMR(dropped), DOR_NEVERDROP);
    WpsFreeDrag(drag);
    for (WPObject* object : dragged.objects) EXPECT_EQ(object->wpQueryFolder(), desktop);
  }
  EXPECT_EQ(Inside(tree).size(), 40u);
}

}  // namespace
