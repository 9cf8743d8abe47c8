// The container: records in a tree, kept sorted on every level by the sort function that
// CM_SETCNRINFO sets, expansion, and the owner slot of each record.
#include "tests/pm/pm_test_support.h"

#include <strings.h>

#include <string>

namespace pmtest {
namespace {

SHORT byTitle(PRECORDCORE a, PRECORDCORE b, PVOID) {
  return static_cast<SHORT>(strcasecmp(a->pszIcon, b->pszIcon));
}

class ContainerTest : public PmTest {
protected:
  void SetUp() override {
    PmTest::SetUp();
    frame = open(kFormDialog);
    cnr = WinCreateWindow(frame, WC_CONTAINER, nullptr, WS_VISIBLE | CCS_MINIRECORDCORE, 0, 0,
                          100, 100, frame, HWND_TOP, FID_CLIENT, nullptr, nullptr);
  }
  PRECORDCORE add(const char* title, PRECORDCORE parent) {
    auto* r = static_cast<PRECORDCORE>(
        PVOIDFROMMR(WinSendMsg(cnr, CM_ALLOCRECORD, MPFROMLONG(sizeof(void*)), MPFROMSHORT(1))));
    r->pszIcon = const_cast<PSZ>(title);
    PREC_OWNERSLOT(r) = const_cast<char*>(title);
    RECORDINSERT ri{sizeof(RECORDINSERT), reinterpret_cast<PRECORDCORE>(CMA_END), parent, TRUE,
                    CMA_TOP, 1};
    WinSendMsg(cnr, CM_INSERTRECORD, MPFROMP(r), MPFROMP(&ri));
    return r;
  }
  PRECORDCORE query(PRECORDCORE r, USHORT cmd) {
    return static_cast<PRECORDCORE>(
        PVOIDFROMMR(WinSendMsg(cnr, CM_QUERYRECORD, MPFROMP(r), MPFROM2SHORT(cmd, CMA_ITEMORDER))));
  }
  // The titles of one level, in order.
  std::string level(PRECORDCORE parent) {
    std::string titles;
    PRECORDCORE r = parent == nullptr ? query(nullptr, CMA_FIRST) : query(parent, CMA_FIRSTCHILD);
    for (; r != nullptr; r = query(r, CMA_NEXT)) titles += std::string(titles.empty() ? "" : " ") + r->pszIcon;
    return titles;
  }
  void setSort() {
    CNRINFO info{};
    info.cb = sizeof info;
    info.pSortRecord = reinterpret_cast<PVOID>(&byTitle);
    WinSendMsg(cnr, CM_SETCNRINFO, MPFROMP(&info), MPFROMLONG(CMA_PSORTRECORD));
  }

  HWND frame = 0;
  HWND cnr = 0;
};

TEST_F(ContainerTest, TheSortFunctionOrdersEveryLevel) {
  PRECORDCORE root = add("SOMObject", nullptr);
  add("WPObject", root);
  add("SOMClassMgr", root);
  PRECORDCORE cls = add("somclass", root);
  add("Zeta", cls);
  add("alpha", cls);
  add("Other", nullptr);
  EXPECT_EQ(level(root), "WPObject SOMClassMgr somclass");  // insertion order before
  setSort();
  EXPECT_EQ(level(nullptr), "Other SOMObject");
  EXPECT_EQ(level(root), "somclass SOMClassMgr WPObject");
  EXPECT_EQ(level(cls), "alpha Zeta");
  add("SOMA", root);  // later records land in their place
  EXPECT_EQ(level(root), "SOMA somclass SOMClassMgr WPObject");
  EXPECT_EQ(query(cls, CMA_PARENT), root);
}

TEST_F(ContainerTest, RecordsCarryTheirOwnerSlotAndExpansion) {
  PRECORDCORE root = add("Tree", nullptr);
  PRECORDCORE child = add("Leaf", root);
  EXPECT_STREQ(static_cast<const char*>(PREC_OWNERSLOT(child)), "Leaf");
  takeEvents();
  EXPECT_EQ(pm::input::expandRecord(cnr, root, true), pm::input::Result::Done);
  EXPECT_TRUE(root->flRecordAttr & CRA_EXPANDED);
  pm::input::expandRecord(cnr, root, false);
  EXPECT_TRUE(root->flRecordAttr & CRA_COLLAPSED);
  pm::input::openRecord(cnr, child);
  std::vector<std::string> expected = {"control 32776 110", "control 32776 116",
                                       "control 32776 115", "control 32776 106"};
  EXPECT_EQ(takeEvents(), expected);  // CN_SETFOCUS, CN_EXPANDTREE, CN_COLLAPSETREE, CN_ENTER

  // Removing a parent takes its children with it.
  PRECORDCORE records[] = {root};
  EXPECT_EQ(LONGFROMMR(WinSendMsg(cnr, CM_REMOVERECORD, MPFROMP(records),
                                  MPFROM2SHORT(1, CMA_FREE | CMA_INVALIDATE))),
            0u);
  EXPECT_EQ(query(nullptr, CMA_FIRST), nullptr);
}

}  // namespace
}  // namespace pmtest
