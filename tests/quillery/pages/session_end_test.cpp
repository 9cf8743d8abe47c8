// The end of a session (SIGTERM, SIGHUP, SIGINT) with a notebook's settings open: what was
// typed on its pages reaches the page files, as closing the notebook writes it, also when a
// modal dialog is up; `classwright run` does the same, and a second signal ends at once.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/pm/core.h"
#include "platform/pm/pmwin.h"
#include "platform/wps/sessionend.h"
#include "quillery/object/resources.h"
#include "tests/quillery/pages/page_fixture.h"
#include "tests/support/host_files.h"

namespace {

namespace fs = std::filesystem;

class SessionEndTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    ending_ = std::make_unique<WpsSessionEnd>(Shell());
    Shell().setEndHandler([this] { ++ended_; });
  }
  void TearDown() override {
    ending_.reset();
    PageTest::TearDown();
  }
  // What the loop between inputs does: the watched descriptors, the pipe of the signals
  // among them.
  static void BetweenInputs() { pm::Core::get().pollDescriptors(); }

  std::unique_ptr<WpsSessionEnd> ending_;
  int ended_ = 0;
};

TEST_F(SessionEndTest, EachSignalWritesWhatWasTypedAndEndsTheProgram) {
  for (int signo : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signo);
    ended_ = 0;
    ending_.reset();
    ending_ = std::make_unique<WpsSessionEnd>(Shell());
    WPObject* notebook = NewNotebook({"SOMObject", "WPObject"},
                                     ("Notebook " + std::to_string(signo)).c_str());
    Open(notebook, 1);
    // Typed, the field not left yet.
    ASSERT_EQ(Type(17, "counter"), Result::Done);
    ::raise(signo);
    EXPECT_EQ(ended_, 0);  // nothing in the handler itself
    BetweenInputs();
    EXPECT_EQ(ended_, 1);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Shell().views().find(notebook, OPEN_SETTINGS), nullptr);
    EXPECT_NE(PageFileText(notebook, 1).find("counter"), std::string::npos);
    EXPECT_EQ(ending_->signal(), signo);
    EXPECT_EQ(ending_->exitStatus(), 128 + signo);
    settings_ = NULLHANDLE;
  }
}

TEST_F(SessionEndTest, ASignalWhileAModalDialogIsUpEndsTheDialogThenTheSession) {
  WPObject* notebook = NewNotebook();
  Open(notebook, 5);
  ASSERT_EQ(Type(108, "Counter"), Result::Done);
  // The product information dialog is up when the signal comes.
  driver_.queueInput([] { ::raise(SIGTERM); });
  notebook->wpMenuItemSelected(settings_, kProductInfoItem);
  std::vector<std::string> journal = Journal("dialog");
  ASSERT_EQ(journal.size(), 3u);
  EXPECT_EQ(journal[1], "dialog 999 has no more input -> escape");
  // A message box after the signal answers as its Escape would, unseen.
  EXPECT_EQ(WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "Go on?", "Question", 0,
                          MB_YESNOCANCEL | MB_DEFBUTTON1),
            static_cast<ULONG>(MBID_CANCEL));
  EXPECT_EQ(ended_, 0);
  BetweenInputs();
  EXPECT_EQ(ended_, 1);
  EXPECT_FALSE(IsOpen());
  EXPECT_NE(PageFileText(notebook, 5).find("Counter"), std::string::npos);
  settings_ = NULLHANDLE;
}

TEST_F(SessionEndTest, ASecondSignalEndsTheProgramAtOnce) {
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::raise(SIGTERM);  // caught: the end waits for the loop
    ::raise(SIGTERM);  // the end is under way: the signal ends the program
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

// `classwright run -` reading its script from a pipe that stays open, as from a terminal:
// the signal comes while the program waits for the next line.
class RunSessionEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char drive[] = "/tmp/quillery-session-XXXXXX";
    ASSERT_NE(::mkdtemp(drive), nullptr);
    drive_ = drive;
  }
  void TearDown() override {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (script_ != nullptr) std::fclose(script_);
    if (journal_ != nullptr) std::fclose(journal_);
    std::error_code ignored;
    fs::remove_all(drive_, ignored);
  }

  void Start() {
    int in[2], out[2];
    ASSERT_EQ(::pipe2(in, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
    pid_ = ::fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::dup2(out[1], 2);
      std::string option = "C=" + drive_.string();
      ::execl(CLASSWRIGHT_PROGRAM, CLASSWRIGHT_PROGRAM, "--drive", option.c_str(), "run", "-",
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    script_ = ::fdopen(in[1], "w");
    journal_ = ::fdopen(out[0], "r");
  }
  void Say(const std::string& line) {
    std::fputs((line + "\n").c_str(), script_);
    std::fflush(script_);
  }
  // The journal's lines up to the first that starts with the prefix (the program has done
  // what came before it); empty when the journal ended first.
  std::string Until(const std::string& prefix) {
    std::string seen;
    char line[4096];
    while (std::fgets(line, sizeof line, journal_) != nullptr) {
      seen += line;
      if (std::string(line).rfind(prefix, 0) == 0) return seen;
    }
    ADD_FAILURE() << "no line \"" << prefix << "\" in:\n" << seen;
    return seen;
  }
  int Status() {
    int status = 0;
    EXPECT_EQ(::waitpid(pid_, &status, 0), pid_);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }
  // The page file of page n of the one notebook on the drive (in C:\), or "".
  std::string PageFile(int page) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "P%02d.NBK", page);
    for (const auto& entry : fs::directory_iterator(drive_)) {
      std::string name = entry.path().filename().string();
      if (name.size() == 12 && name.substr(5) == suffix)
        return testsupport::ReadHostFile(entry.path());
    }
    return {};
  }

  fs::path drive_;
  pid_t pid_ = -1;
  FILE* script_ = nullptr;
  FILE* journal_ = nullptr;
};

TEST_F(RunSessionEndTest, TypedAndThenSignalledTheRunWritesThePagesAndSaysHowItEnded) {
  Start();
  Say("create WPFolder \"WPObject\" in C:\\DESKTOP");
  Say("create ClassNotebook \"Class Notebook\" in C:\\DESKTOP\\WPObject");
  Say("open \"C:\\\\DESKTOP\\\\WPObject\\\\Class Notebook\"");
  Say("type 17 \"counter\"");
  Say("show 17");
  Until("control 17 ");
  ASSERT_EQ(::kill(pid_, SIGTERM), 0);
  EXPECT_EQ(Status(), 128 + SIGTERM);
  EXPECT_NE(PageFile(1).find("counter"), std::string::npos);
}

TEST_F(RunSessionEndTest, ASignalWhileTheScriptsModalDialogWaitsForInputEndsItToo) {
  Start();
  Say("create ClassNotebook \"Class Notebook\" in C:\\DESKTOP");
  Say("open \"C:\\\\DESKTOP\\\\Class Notebook\"");
  Say("page 5");
  Say("type 108 \"Counter\"");
  Say("menu \"C:\\\\DESKTOP\\\\Class Notebook\"");
  Say("choose \"C:\\\\DESKTOP\\\\Class Notebook\" 2");
  Until("dialog 999 opened");
  ASSERT_EQ(::kill(pid_, SIGHUP), 0);
  Until("dialog 999 has no more input -> escape");
  EXPECT_EQ(Status(), 128 + SIGHUP);
  EXPECT_NE(PageFile(5).find("Counter"), std::string::npos);
}

}  // namespace
