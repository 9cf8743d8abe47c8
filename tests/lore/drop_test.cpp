// The drop filter of a class folder: only class notebooks and shadows of them are taken, with
// the operation that the folder would perform; any other object refuses the whole drag.
#include <string>
#include <vector>

#include "platform/pm/core.h"
#include "platform/pm/input.h"
#include "platform/pm/pmwin.h"
#include "platform/wps/dragdrop.h"
#include "tests/lore/lore_fixture.h"

namespace {

// Each test starts with one class folder and five objects to drag: a notebook, a data file, a
// plain folder, and shadows of the first two. None of them lies in the class folder yet, so a move
// into it is a real change.
class LorebookDropTest : public LoreTest {
 public:
  void SetUp() override {
    LoreTest::SetUp();
    lorebook_ = NewLorebook("WPFolder");
    notebook_ = NewClassNotebook();
    dataFile_ = NewDataFile();
    plainFolder_ = Make("WPFolder", "Plain");
    ASSERT_NE(lorebook_, nullptr);
    ASSERT_NE(notebook_, nullptr);
    ASSERT_NE(dataFile_, nullptr);
    ASSERT_NE(plainFolder_, nullptr);
    // The shadows get a folder of their own, apart from their originals on the desktop. They are
    // made last because Shadow needs an object that exists.
    auto* shadows = dynamic_cast<WPFolder*>(Make("WPFolder", "Shadows"));
    ASSERT_NE(shadows, nullptr);
    notebookShadow_ = Shadow(notebook_, shadows);
    dataFileShadow_ = Shadow(dataFile_, shadows);
    ASSERT_NE(notebookShadow_, nullptr);
    ASSERT_NE(dataFileShadow_, nullptr);
  }

  // Public, so that the tables of drags can name them.
  WPObject* lorebook_ = nullptr;
  WPObject* notebook_ = nullptr;
  WPObject* dataFile_ = nullptr;
  WPObject* plainFolder_ = nullptr;
  WPObject* notebookShadow_ = nullptr;
  WPObject* dataFileShadow_ = nullptr;
};

struct DragCase {
  const char* what;
  // Pointers to members, not to objects: each is resolved against the running fixture when its
  // case is played.
  std::vector<WPObject* LorebookDropTest::*> dragged;
  USHORT operation;
  USHORT indicator;
  USHORT answeredOperation;
};

TEST_F(LorebookDropTest, OnlyClassNotebooksAndTheirShadowsAreTakenAndAnyOtherRefusesTheDrag) {
  using T = LorebookDropTest;
  // Mixed drags appear in both orders, so a check of just the first or just the last object would
  // fail. The answered operation is DO_MOVE for DO_DEFAULT, also when the drag is refused.
  const DragCase cases[] = {
      {"a notebook", {&T::notebook_}, DO_DEFAULT, DOR_DROP, DO_MOVE},
      {"a notebook copied", {&T::notebook_}, DO_COPY, DOR_DROP, DO_COPY},
      {"a shadow of a notebook", {&T::notebookShadow_}, DO_DEFAULT, DOR_DROP, DO_MOVE},
      {"a notebook and its shadow", {&T::notebook_, &T::notebookShadow_}, DO_DEFAULT, DOR_DROP,
       DO_MOVE},
      {"a data file", {&T::dataFile_}, DO_DEFAULT, DOR_NEVERDROP, DO_MOVE},
      {"a shadow of a data file", {&T::dataFileShadow_}, DO_DEFAULT, DOR_NEVERDROP, DO_MOVE},
      {"a plain folder", {&T::plainFolder_}, DO_DEFAULT, DOR_NEVERDROP, DO_MOVE},
      {"a notebook and a data file", {&T::notebook_, &T::dataFile_}, DO_DEFAULT, DOR_NEVERDROP,
       DO_MOVE},
      {"a data file and a notebook", {&T::dataFile_, &T::notebook_}, DO_DEFAULT, DOR_NEVERDROP,
       DO_MOVE},
      {"a notebook and a shadow of a data file", {&T::notebook_, &T::dataFileShadow_},
       DO_DEFAULT, DOR_NEVERDROP, DO_MOVE},
      // The folder's own answer stands when it is not a drop: the folder itself.
      {"the class folder itself", {&T::lorebook_}, DO_DEFAULT, DOR_NODROP, DO_MOVE},
  };
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<WPObject*> dragged;
    for (auto member : c.dragged) dragged.push_back(this->*member);
    MRESULT answer = DragOver(lorebook_, dragged, c.operation);
    // The answer packs two values: the indicator in the low half and the operation in the high
    // half.
    EXPECT_EQ(SHORT1FROMMR(answer), c.indicator);
    EXPECT_EQ(SHORT2FROMMR(answer), c.answeredOperation);
  }
}

TEST_F(LorebookDropTest, TheFoldersRefusalStandsUnchanged) {
  // A move into the folder that holds the notebook already is no drop for a folder.
  ASSERT_TRUE(notebook_->wpMoveObject(dynamic_cast<WPFolder*>(lorebook_)));
  // The notebook would pass the class check, so DOR_NODROP can come from the folder's own answer
  // alone and must not be raised to a drop.
  MRESULT answer = DragOver(lorebook_, {notebook_}, DO_MOVE);
  EXPECT_EQ(SHORT1FROMMR(answer), DOR_NODROP);
  EXPECT_EQ(SHORT2FROMMR(answer), DO_MOVE);

  // An item of another rendering mechanism: refused by the folder already.
  PDRAGINFO drag = WpsDragObjects({notebook_}, DO_DEFAULT);
  ASSERT_NE(drag, nullptr);
  PDRAGITEM item = DrgQueryDragitemPtr(drag, 0);
  // The item owns its string handle, so the old one is deleted before the field is overwritten;
  // otherwise it would be lost.
  DrgDeleteStrHandle(item->hstrRMF);
  item->hstrRMF = DrgAddStrHandle("<DRM_OS2FILE,DRF_TEXT>");
  // Called directly, because the fixture's DragOver builds its own drag and would not use the
  // changed item.
  answer = lorebook_->wpDragOver(NULLHANDLE, drag);
  WpsFreeDrag(drag);
  EXPECT_EQ(SHORT1FROMMR(answer), DOR_NEVERDROP);
}

TEST_F(LorebookDropTest, ADroppedNotebookOrShadowMovesIntoTheFolder) {
  PDRAGINFO drag = WpsDragObjects({notebook_, notebookShadow_}, DO_DEFAULT);
  ASSERT_NE(drag, nullptr);
  MRESULT answer = WpsDropOn(lorebook_, NULLHANDLE, drag);
  WpsFreeDrag(drag);
  EXPECT_EQ(SHORT1FROMMR(answer), DOR_DROP);
  EXPECT_EQ(notebook_->wpQueryFolder(), lorebook_);
  // The shadow itself moves; it is not replaced by the notebook it stands for.
  EXPECT_EQ(notebookShadow_->wpQueryFolder(), lorebook_);
  EXPECT_EQ(At("C:\\DESKTOP\\WPFolder\\Class Notebook"), notebook_);
}

TEST_F(LorebookDropTest, ARefusedDragMovesNothing) {
  // The notebook alone would be taken. With the data file beside it the whole drag is refused, so
  // both must stay on the desktop.
  PDRAGINFO drag = WpsDragObjects({notebook_, dataFile_}, DO_DEFAULT);
  ASSERT_NE(drag, nullptr);
  MRESULT answer = WpsDropOn(lorebook_, NULLHANDLE, drag);
  WpsFreeDrag(drag);
  EXPECT_EQ(SHORT1FROMMR(answer), DOR_NEVERDROP);
  EXPECT_EQ(notebook_->wpQueryFolder(), Shell().desktop());
  EXPECT_EQ(dataFile_->wpQueryFolder(), Shell().desktop());
  EXPECT_EQ(dynamic_cast<WPFolder*>(lorebook_)->wpQueryContent(nullptr, QC_FIRST), nullptr);
}

TEST_F(LorebookDropTest, APersonDropsANotebookIntoTheFoldersDetailsView) {
  // The details view is named because the default opening of a class folder shows help and returns
  // no window to drop on.
  HWND frame = lorebook_->wpOpen(NULLHANDLE, OPEN_DETAILS, 0);
  ASSERT_NE(frame, NULLHANDLE);
  HWND container = WinWindowFromID(frame, FID_CLIENT);
  PDRAGINFO refused = WpsDragObjects({dataFile_}, DO_DEFAULT);
  MRESULT answer = nullptr;
  // The answer comes back through the last argument, so the result of the drop and the indicator
  // can be checked separately.
  EXPECT_EQ(pm::input::drop(container, refused, nullptr, &answer), pm::input::Result::Refused);
  EXPECT_EQ(SHORT1FROMMR(answer), DOR_NEVERDROP);
  WpsFreeDrag(refused);
  PDRAGINFO taken = WpsDragObjects({notebook_}, DO_DEFAULT);
  EXPECT_EQ(pm::input::drop(container, taken, nullptr, &answer), pm::input::Result::Done);
  WpsFreeDrag(taken);
  EXPECT_EQ(notebook_->wpQueryFolder(), lorebook_);
  EXPECT_EQ(dataFile_->wpQueryFolder(), Shell().desktop());
}

TEST_F(LorebookDropTest, ValidationFollowsShadowsAndReleasesTheLockItTook) {
  struct Case {
    const char* what;
    WPObject* object;
    WPObject* expected;
    WPObject* shadowed;  // whose lock count must come back to what it was
  };
  const Case cases[] = {
      {"a notebook", notebook_, notebook_, notebook_},
      {"a shadow of a notebook", notebookShadow_, notebook_, notebook_},
      {"a data file", dataFile_, nullptr, dataFile_},
      {"a shadow of a data file", dataFileShadow_, nullptr, dataFile_},
      {"a class folder", lorebook_, nullptr, lorebook_},
      {"nothing", nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Read just before the call and compared after it, so what counts is the change and not the
    // number. For a shadow the lock of the object behind it is watched, also when that object is
    // rejected.
    ULONG locks = c.shadowed != nullptr ? c.shadowed->lockCount() : 0;
    // An accepted shadow gives the notebook behind it, not the shadow; a rejected object and null
    // both give null.
    EXPECT_EQ(Validate(c.object), c.expected);
    if (c.shadowed != nullptr) {
      EXPECT_EQ(c.shadowed->lockCount(), locks);
    }
  }
}

}  // namespace
