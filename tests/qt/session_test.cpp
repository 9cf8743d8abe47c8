// Sessions, help and the pointer: the terminal's command keeps the session's texts as
// arguments, the help window shows a panel, and the pointer is the core's.
#include "tests/qt/qt_test_support.h"

#include "platform/dos/dos.h"
#include "platform/dos/session.h"
#include "platform/qt/help_window.h"
#include "platform/qt/terminal.h"

#include <QCursor>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace qttest {
namespace {

class SessionTest : public QtDriverTest {
protected:
  void SetUp() override {
    QtDriverTest::SetUp();
    DosResetState();
    char pattern[] = "/tmp/qt-session-XXXXXX";
    // mkdtemp writes the final name into the array, so pattern must be writable and base is set
    // only afterwards.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    base = pattern;
    std::filesystem::create_directories(base / "OS2");
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // drive is mapped.
    std::ofstream(base / "OS2" / "CMD.EXE") << "#!/bin/sh\n";
    ASSERT_EQ(DosMapDrive('C', base.string()), NO_ERROR);
    setenv("CLASSWRIGHT_TERMINAL", "sh", 1);
  }
  void TearDown() override {
    unsetenv("CLASSWRIGHT_TERMINAL");
    DosResetState();
    std::filesystem::remove_all(base);
    QtDriverTest::TearDown();
  }
  std::filesystem::path base;
};

TEST_F(SessionTest, TheTerminalRunsTheProgramWithTheInputsAsOneArgument) {
  // The quotes, semicolon and $( ) would mean something to a shell; the text must arrive unsplit
  // and unchanged as the last argument.
  const std::string inputs = "/K SC.EXE \"x; rm -rf ~\" $(reboot)";
  qtdriver::TerminalCommand command;
  std::string error;
  ASSERT_TRUE(qtdriver::terminalCommand("\\OS2\\CMD.EXE", inputs, &command, &error)) << error;
  EXPECT_TRUE(command.program.endsWith(QStringLiteral("/sh")));
  // Guards the front, back and size() - 2 accesses below, which need enough elements.
  ASSERT_GE(command.arguments.size(), 3);
  EXPECT_EQ(command.arguments.front(), QStringLiteral("-e"));
  EXPECT_EQ(command.arguments.back(), QString::fromStdString(inputs));
  // The program path has no drive letter, yet it must come out as the host file under the
  // directory mapped as C:.
  EXPECT_EQ(command.arguments[command.arguments.size() - 2],
            QString::fromStdString((base / "OS2" / "CMD.EXE").string()));
  EXPECT_TRUE(command.arguments.contains(QStringLiteral("CLASSWRIGHT_DOS_ENVIRONMENT=1")));

  EXPECT_FALSE(qtdriver::terminalCommand("\\OS2\\NONE.EXE", "", &command, &error));
  EXPECT_NE(error.find("NONE.EXE"), std::string::npos);
  // CMD.EXE exists on the drive, so this second failure comes from the terminal's name and not
  // from the program.
  setenv("CLASSWRIGHT_TERMINAL", "no-such-terminal-program", 1);
  EXPECT_FALSE(qtdriver::terminalCommand("\\OS2\\CMD.EXE", "", &command, &error));
}

TEST_F(SessionTest, DosStartSessionReachesTheDriversLauncher) {
  std::vector<std::string> started;
  // Records what reaches the driver and refuses only "/K FAIL", so one launcher serves both the
  // successful and the failing start.
  driver->setSessionLauncher([&](const std::string& program, const std::string& inputs) {
    started = {program, inputs};
    return started[1] == "/K FAIL" ? ERROR_FILE_NOT_FOUND : NO_ERROR;
  });
  STARTDATA data{};
  data.Length = sizeof data;
  data.PgmName = const_cast<PSZ>("\\OS2\\CMD.EXE");
  data.PgmInputs = reinterpret_cast<PBYTE>(const_cast<char*>("/K SC.EXE"));
  data.PgmControl = SSF_CONTROL_MAXIMIZE | SSF_CONTROL_NOAUTOCLOSE;
  ULONG id = 0;
  PID pid = 0;
  ASSERT_EQ(DosStartSession(&data, &id, &pid), NO_ERROR);
  EXPECT_EQ(started, std::vector<std::string>({"\\OS2\\CMD.EXE", "/K SC.EXE"}));
  // A window that cannot open (no terminal) fails the start, so that the caller tells.
  data.PgmInputs = reinterpret_cast<PBYTE>(const_cast<char*>("/K FAIL"));
  EXPECT_EQ(DosStartSession(&data, &id, &pid), ERROR_FILE_NOT_FOUND);
}

TEST_F(SessionTest, TheHelpWindowShowsThePanelAndCloses) {
  PmDisplayHelp(10019, "Quillery.HLP", "New Methods", "The methods that the class introduces.");
  auto* help = qobject_cast<qtdriver::HelpWindow*>(driver->helpWindow());
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->title(), QStringLiteral("New Methods - Quillery.HLP"));
  EXPECT_TRUE(help->text().contains(QStringLiteral("The methods that the class introduces.")));
  // The pointer is used again after close(), so closing must hide the window without deleting it
  // at once.
  help->close();
  EXPECT_FALSE(help->isVisible());
}

TEST_F(SessionTest, ThePointerIsTheCores) {
  WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_WAIT, FALSE));
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  // The arrow is shown by having no override cursor at all, which also leaves the application's
  // cursor clear for later tests.
  WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace qttest
