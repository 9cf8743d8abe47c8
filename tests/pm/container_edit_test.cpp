// The container's direct editing of a record's title (CM_OPENEDIT: an editor over the record,
// Enter offers its text to the owner with CN_REALLOCPSZ, Escape puts it away) and the
// columns of its details view (FIELDINFOs allocated, inserted in order, removed, freed).
#include "tests/pm/pm_test_support.h"

#include "platform/pm/container.h"

#include <cstring>
#include <string>

namespace pmtest {
namespace {

using Events = std::vector<std::string>;

// The owner of the container: logs the editing notifications and answers CN_REALLOCPSZ.
struct Owner {
  bool grant = true;     // answer TRUE and give a buffer of the size asked for
  std::string buffer;    // the buffer given
  std::string offered;   // the editor's text while CN_REALLOCPSZ was sent
};
Owner& owner() {
  static Owner o;
  return o;
}

MRESULT OwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg != WM_CONTROL) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  auto* edit = static_cast<PCNREDITDATA>(PVOIDFROMMP(mp2));
  switch (SHORT2FROMMP(mp1)) {
    case CN_BEGINEDIT:
      events().push_back(std::string("begin ") + edit->pRecord->pszIcon);
      return nullptr;
    case CN_REALLOCPSZ: {
      char text[CCHMAXPATH] = "";
      WinQueryWindowText(WinWindowFromID(edit->hwndCnr, CID_CNREDIT), sizeof text, text);
      owner().offered = text;
      events().push_back("realloc " + std::to_string(edit->cbText));
      if (!owner().grant) return MRFROMSHORT(FALSE);
      owner().buffer.assign(edit->cbText, '\0');
      *edit->ppszText = owner().buffer.data();
      return MRFROMSHORT(TRUE);
    }
    case CN_ENDEDIT:
      events().push_back(std::string("end ") + edit->pRecord->pszIcon);
      return nullptr;
    default:
      return nullptr;
  }
}

class ContainerEditTest : public PmTest {
protected:
  void SetUp() override {
    PmTest::SetUp();
    owner() = Owner{};
    WinRegisterClass(0, "EditOwner", &OwnerProc, 0, 0);
    frame = WinCreateWindow(HWND_DESKTOP, "EditOwner", "", WS_VISIBLE, 0, 0, 300, 200, 0,
                            HWND_TOP, 1, nullptr, nullptr);
    cnr = WinCreateWindow(frame, WC_CONTAINER, nullptr, WS_VISIBLE, 0, 0, 300, 200, frame,
                          HWND_TOP, FID_CLIENT, nullptr, nullptr);
    record = add("Notes");
    other = add("Plans");
    pm::input::focus(cnr);
  }
  PRECORDCORE add(const char* title) {
    auto* r = static_cast<PRECORDCORE>(
        PVOIDFROMMR(WinSendMsg(cnr, CM_ALLOCRECORD, MPFROMLONG(0), MPFROMSHORT(1))));
    r->pszIcon = const_cast<PSZ>(title);
    RECORDINSERT ri{sizeof(RECORDINSERT), reinterpret_cast<PRECORDCORE>(CMA_END), nullptr,
                    TRUE, CMA_TOP, 1};
    WinSendMsg(cnr, CM_INSERTRECORD, MPFROMP(r), MPFROMP(&ri));
    return r;
  }
  HWND openEditor(PRECORDCORE r) {
    CNREDITDATA edit{sizeof edit, cnr, r, nullptr, nullptr, 0, 0};
    EXPECT_TRUE(WinSendMsg(cnr, CM_OPENEDIT, MPFROMP(&edit), MPVOID) != nullptr);
    return WinWindowFromID(cnr, CID_CNREDIT);
  }

  HWND frame = 0;
  HWND cnr = 0;
  PRECORDCORE record = nullptr;
  PRECORDCORE other = nullptr;
};

TEST_F(ContainerEditTest, EnterOffersTheEditorsTextAndTheRecordTakesIt) {
  HWND editor = openEditor(record);
  ASSERT_NE(editor, NULLHANDLE);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), editor);
  EXPECT_EQ(pm::Core::get().window(editor)->text, "Notes");
  EXPECT_EQ(takeEvents(), Events({"begin Notes"}));
  // One editor at a time.
  CNREDITDATA again{sizeof again, cnr, other, nullptr, nullptr, 0, 0};
  EXPECT_EQ(WinSendMsg(cnr, CM_OPENEDIT, MPFROMP(&again), MPVOID), nullptr);

  pm::input::type(editor, "Notes 2024");
  pm::input::enter(editor);
  EXPECT_EQ(takeEvents(), Events({"realloc 11", "end Notes 2024"}));
  EXPECT_EQ(owner().offered, "Notes 2024");
  EXPECT_STREQ(record->pszIcon, "Notes 2024");
  EXPECT_EQ(WinWindowFromID(cnr, CID_CNREDIT), NULLHANDLE);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), cnr);
}

TEST_F(ContainerEditTest, ARefusedOrUnchangedTextLeavesTheRecordAsItWas) {
  struct Case {
    const char* what;
    const char* typed;
    bool grant;
    Events expected;
  };
  const Case cases[] = {
      {"the owner refuses", "Other", false, {"begin Notes", "realloc 6", "end Notes"}},
      {"the text did not change", "Notes", true, {"begin Notes", "end Notes"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    owner().grant = c.grant;
    HWND editor = openEditor(record);
    pm::input::type(editor, c.typed);
    pm::input::enter(editor);
    EXPECT_EQ(takeEvents(), c.expected);
    EXPECT_STREQ(record->pszIcon, "Notes");
  }
}

TEST_F(ContainerEditTest, EscapeALostFocusOrAGoingRecordPutTheEditorAway) {
  // Escape: nothing is offered.
  HWND editor = openEditor(record);
  pm::input::type(editor, "Escaped");
  pm::input::escape();
  EXPECT_EQ(takeEvents(), Events({"begin Notes", "end Notes"}));

  // The focus moving on within the window takes the text.
  editor = openEditor(record);
  pm::input::type(editor, "Clicked");
  pm::input::focus(cnr);
  EXPECT_EQ(takeEvents(), Events({"begin Notes", "realloc 8", "end Clicked"}));

  // The focus going to another window puts the editor away.
  HWND elsewhere = WinCreateWindow(HWND_DESKTOP, WC_ENTRYFIELD, "", WS_VISIBLE, 0, 0, 50, 10, 0,
                                   HWND_TOP, 9, nullptr, nullptr);
  editor = openEditor(other);
  pm::input::type(editor, "Gone");
  pm::input::focus(elsewhere);
  EXPECT_EQ(takeEvents(), Events({"begin Plans", "end Plans"}));

  // The record leaves while it is edited.
  openEditor(other);
  WinSendMsg(cnr, CM_REMOVERECORD, MPFROMP(&other), MPFROM2SHORT(1, 0));
  EXPECT_EQ(takeEvents(), Events({"begin Plans", "end Plans"}));
  EXPECT_EQ(WinWindowFromID(cnr, CID_CNREDIT), NULLHANDLE);
  EXPECT_STREQ(other->pszIcon, "Plans");
}

TEST_F(ContainerEditTest, DetailsColumnsKeepTheOrderTheyAreInsertedIn) {
  auto* first = static_cast<PFIELDINFO>(
      PVOIDFROMMR(WinSendMsg(cnr, CM_ALLOCDETAILFIELDINFO, MPFROMSHORT(3), MPVOID)));
  ASSERT_NE(first, nullptr);
  PFIELDINFO a = first, b = a->pNextFieldInfo, c = b->pNextFieldInfo;
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(a->cb, sizeof(FIELDINFO));
  auto insert = [&](PFIELDINFO list, PFIELDINFO order, ULONG count) {
    FIELDINFOINSERT where{sizeof where, order, TRUE, count};
    return SHORT1FROMMR(WinSendMsg(cnr, CM_INSERTDETAILFIELDINFO, MPFROMP(list), MPFROMP(&where)));
  };
  auto next = [&](PFIELDINFO field, USHORT cmd) {
    return static_cast<PFIELDINFO>(
        PVOIDFROMMR(WinSendMsg(cnr, CM_QUERYDETAILFIELDINFO, MPFROMP(field), MPFROMSHORT(cmd))));
  };
  // b and c at the end, then a in front of them.
  EXPECT_EQ(insert(b, reinterpret_cast<PFIELDINFO>(CMA_END), 2), 2);
  EXPECT_EQ(insert(a, reinterpret_cast<PFIELDINFO>(CMA_FIRST), 1), 3);
  EXPECT_EQ(next(nullptr, CMA_FIRST), a);
  EXPECT_EQ(next(a, CMA_NEXT), b);
  EXPECT_EQ(next(c, CMA_PREV), b);
  EXPECT_EQ(next(nullptr, CMA_LAST), c);
  EXPECT_EQ(a->pNextFieldInfo, b);
  EXPECT_EQ(c->pNextFieldInfo, nullptr);
  // A column is inserted once; an inserted one cannot be freed.
  EXPECT_EQ(insert(a, reinterpret_cast<PFIELDINFO>(CMA_END), 1), 0);
  EXPECT_EQ(WinSendMsg(cnr, CM_FREEDETAILFIELDINFO, MPFROMP(&a), MPFROMSHORT(1)), nullptr);

  PFIELDINFO middle[] = {b};
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(cnr, CM_REMOVEDETAILFIELDINFO, MPFROMP(middle),
                                    MPFROM2SHORT(1, CMA_FREE))),
            2);
  EXPECT_EQ(next(a, CMA_NEXT), c);
  EXPECT_EQ(a->pNextFieldInfo, c);
  // All of them go with a count of 0.
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(cnr, CM_REMOVEDETAILFIELDINFO, MPVOID, MPFROM2SHORT(0, 0))),
            0);
  EXPECT_EQ(next(nullptr, CMA_FIRST), nullptr);
  PFIELDINFO both[] = {a, c};
  EXPECT_NE(WinSendMsg(cnr, CM_FREEDETAILFIELDINFO, MPFROMP(both), MPFROMSHORT(2)), nullptr);
}

}  // namespace
}  // namespace pmtest
