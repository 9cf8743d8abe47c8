// Message boxes, pointers, beeps, help, sessions and direct manipulation, as the null
// driver journals them.
#include "tests/pm/pm_test_support.h"

#include "platform/dos/beep.h"
#include "platform/dos/drives.h"
#include "platform/dos/session.h"

#include <filesystem>
#include <fstream>

#include <optional>
#include <string>

namespace pmtest {
namespace {

using Journal = std::vector<std::string>;

class ServicesTest : public PmTest {};

TEST_F(ServicesTest, MessageBoxesTakeTheScriptedAnswerOrTheirDefault) {
  // An empty answer leaves the choice to the box's default button. The last field is the button
  // name that the journal shows after the arrow.
  struct Case {
    ULONG style;
    std::optional<ULONG> answer;
    ULONG result;
    const char* shown;
  };
  // MB_DEFBUTTON2 on a yes/no box makes NO the default. MB_DEFBUTTON3 on a box with two buttons
  // names a button that is not there, so the default falls back to the first, OK.
  const Case cases[] = {
      {MB_OK | MB_ERROR | MB_MOVEABLE, std::nullopt, MBID_OK, "OK"},
      {MB_YESNO | MB_WARNING | MB_DEFBUTTON2 | MB_MOVEABLE, std::nullopt, MBID_NO, "NO"},
      {MB_YESNO | MB_WARNING | MB_DEFBUTTON2 | MB_MOVEABLE, MBID_YES, MBID_YES, "YES"},
      {MB_YESNOCANCEL, MBID_CANCEL, MBID_CANCEL, "CANCEL"},
      {MB_OK, MBID_YES, MBID_OK, "OK"},  // an answer the box does not offer
      {MB_OKCANCEL | MB_DEFBUTTON3, std::nullopt, MBID_OK, "OK"},
  };
  // Pins the bit values of the flags: 0x4000 moveable, 0x0100 second button, 0x0020 warning and
  // 0x0004 yes/no add up to 0x4124.
  ASSERT_EQ(MB_YESNO | MB_WARNING | MB_DEFBUTTON2 | MB_MOVEABLE, 0x4124);
  for (const Case& c : cases) {
    driver.clearJournal();
    // The answer has to be queued before the call, because WinMessageBox returns only with a
    // result.
    if (c.answer) pm::input::answerMessageBox(*c.answer);
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "Text \"quoted\"\nnext", "Title.", 0, c.style),
              c.result);
    // Quotes and the newline are escaped in the journal, so a message of two lines stays one
    // entry.
    EXPECT_EQ(driver.journal(),
              Journal({std::string("message \"Title.\" \"Text \\\"quoted\\\"\\nnext\" -> ") + c.shown}));
  }
}

TEST_F(ServicesTest, PointersBeepsHelpAndSessionsReachTheJournal) {
  WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));  // no change
  WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_WAIT, FALSE));
  WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
  DosBeep(200, 200);
  PmDisplayHelp(10019, "Quillery.HLP");

  // A session needs its program on a drive.
  char pattern[] = "/tmp/pm-session-XXXXXX";
  // mkdtemp writes the final name over the X characters, so the array must be writable; from here
  // on it holds the path of the directory.
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  std::filesystem::create_directories(std::filesystem::path(pattern) / "OS2");
  // The stream is a temporary and closes at the end of the statement, so the file is complete
  // before the session starts.
  std::ofstream(std::filesystem::path(pattern) / "OS2" / "CMD.EXE") << "program";
  // The directory becomes drive C, so \OS2\CMD.EXE, given without a drive letter, has a file to be
  // found.
  ASSERT_EQ(DosMapDrive('C', pattern), NO_ERROR);
  STARTDATA start = {};
  start.Length = sizeof start;
  start.PgmName = const_cast<PSZ>("\\OS2\\CMD.EXE");
  start.PgmInputs = reinterpret_cast<PBYTE>(const_cast<char*>("/K SC.EXE"));
  ULONG session = 0;
  PID pid = 0;
  // A failure here is only recorded and does not leave the test, so the clean-up below still runs.
  EXPECT_EQ(DosStartSession(&start, &session, &pid), NO_ERROR);
  DosResetState();
  std::filesystem::remove_all(pattern);
  // The first arrow is missing from the list since it changed nothing. Backslashes are doubled in
  // the journal, which makes four of them in each place of this literal.
  EXPECT_EQ(driver.journal(), Journal({"pointer wait", "pointer arrow", "beep 200 200",
                                       "help 10019 \"Quillery.HLP\"",
                                       "session \"\\\\OS2\\\\CMD.EXE\" \"/K SC.EXE\""}));
}

TEST_F(ServicesTest, VerifyRmfReadsEveryFormOfTheList) {
  struct Case {
    const char* rmf;
    const char* mech;
    const char* fmt;
    BOOL expected;
  };
  // A list is either pairs in angle brackets or two groups joined by x, which stand for every
  // mechanism with every format. Mechanism and format must match in the same entry, so DRM_OBJECT
  // with DRF_TEXT fails. A null format accepts whatever format goes with the mechanism. An
  // unclosed pair or an empty list matches nothing.
  const Case cases[] = {
      {"<DRM_OBJECT,DRF_OBJECT>", "DRM_OBJECT", "DRF_OBJECT", TRUE},
      {"<DRM_OS2FILE,DRF_TEXT>", "DRM_OBJECT", "DRF_OBJECT", FALSE},
      {"<DRM_OS2FILE,DRF_TEXT>,<DRM_OBJECT,DRF_OBJECT>", "DRM_OBJECT", "DRF_OBJECT", TRUE},
      {"(DRM_OS2FILE,DRM_OBJECT)x(DRF_TEXT,DRF_OBJECT)", "DRM_OBJECT", "DRF_OBJECT", TRUE},
      {"(DRM_OS2FILE)x(DRF_TEXT)", "DRM_OS2FILE", nullptr, TRUE},
      {"<DRM_OBJECT,DRF_TEXT>", "DRM_OBJECT", "DRF_OBJECT", FALSE},
      {"<DRM_OBJECT", "DRM_OBJECT", "DRF_OBJECT", FALSE},
      {"", "DRM_OBJECT", nullptr, FALSE},
  };
  PDRAGINFO info = DrgAllocDraginfo(1);
  PDRAGITEM item = DrgQueryDragitemPtr(info, 0);
  for (const Case& c : cases) {
    // The item holds only a handle to the string, so each case adds its own and deletes it after
    // the check.
    item->hstrRMF = DrgAddStrHandle(c.rmf);
    EXPECT_EQ(DrgVerifyRMF(item, c.mech, c.fmt), c.expected) << c.rmf;
    DrgDeleteStrHandle(item->hstrRMF);
  }
  // One item was allocated, so index 0 is the last valid one and index 1 gives null.
  EXPECT_EQ(DrgQueryDragitemPtr(info, 1), nullptr);
  EXPECT_TRUE(DrgFreeDraginfo(info));
}

TEST_F(ServicesTest, DropsHappenOnlyWhereTheDragIsAccepted) {
  HWND target = open(kFormDialog);
  PDRAGINFO info = DrgAllocDraginfo(1);
  struct Case {
    MRESULT answer;
    pm::input::Result result;
    std::vector<std::string> events;
  };
  // The low short of an answer says whether a drop is allowed, the high short which operation. A
  // refusal ends after "dragover": no "drop" event may follow.
  const Case cases[] = {
      {MRFROM2SHORT(DOR_DROP, DO_MOVE), pm::input::Result::Done, {"dragover", "drop"}},
      {MRFROM2SHORT(DOR_NEVERDROP, DO_MOVE), pm::input::Result::Refused, {"dragover"}},
  };
  for (const Case& c : cases) {
    // Clears what opening the dialog or the previous case left behind, so the comparison below
    // sees this drop only.
    takeEvents();
    dragAnswer() = c.answer;
    MRESULT got = nullptr;
    EXPECT_EQ(pm::input::drop(target, info, nullptr, &got), c.result);
    // The operation comes back to the caller in both cases, the refused one included.
    EXPECT_EQ(SHORT2FROMMR(got), DO_MOVE);
    EXPECT_EQ(takeEvents(), c.events);
  }
  DrgFreeDraginfo(info);
}

}  // namespace
}  // namespace pmtest
