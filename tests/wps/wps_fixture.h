// Test fixture: drive C: mapped to a fresh temporary directory holding a class list of the
// test classes, a shell on it with a user interface that records every message box and help
// panel and answers from a queue, and helpers to look at the host side.
#pragma once

#include "platform/dos/dos.h"
#include "platform/pm/core.h"
#include "platform/pm/null_driver.h"
#include "platform/pm/pmdef.h"
#include "platform/pm/pmwin.h"
#include "platform/wps/shell.h"
#include "tests/wps/test_classes.h"
#include "tests/support/folder_records.h"
#include "tests/support/host_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class RecordingUi : public WpsShellUi {
 public:
  struct Box {
    std::string text, title;
    ULONG style;
  };
  ULONG messageBox(const std::string& text, const std::string& title, ULONG style) override {
    boxes.push_back({text, title, style});
    if (whileShown) whileShown();
    if (!answers.empty()) {
      ULONG answer = answers.front();
      answers.pop_front();
      return answer;
    }
    // Unanswered: the default button.
    ULONG buttons = style & 0xF;
    bool second = (style & MB_DEFBUTTON2) != 0;
    if (buttons == MB_YESNO) return second ? MBID_NO : MBID_YES;
    return MBID_OK;
  }
  void helpPanel(ULONG panel, const std::string& library, const std::string& heading,
                 const std::string& text) override {
    panels.push_back(std::to_string(panel) + " " + library + " " + heading + ": " + text);
  }
  std::vector<Box> boxes;
  std::deque<ULONG> answers;
  // What happens while a box is up, before it is answered (another program at work).
  std::function<void()> whileShown;
  std::vector<std::string> panels;
};

class WpsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pm::Core::get().reset();
    pm::Core::get().setDriver(&driver_);
    DosResetState();
    char pattern[] = "/tmp/wps-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    c_ = pattern;
    ASSERT_EQ(DosMapDrive('C', c_.string()), NO_ERROR);
    TestFolder::calls().clear();
    TestFolder::askOnDelete() = false;
    if (writeTestClassList_) {
      std::filesystem::create_directories(c_ / "OS2");
      std::ofstream(c_ / "OS2" / "CLASSES.LST") << RegisterTestClasses();
    }
  }

  void TearDown() override {
    shell_.reset();
    pm::Core::get().setDriver(nullptr);
    pm::Core::get().reset();
    SOMClassMgrObject->somClearClassModules();
    DosResetState();
    std::error_code ignored;
    std::filesystem::remove_all(c_, ignored);
  }

  void Start() {
    shell_ = std::make_unique<WpsShell>(WpsShell::Options{windowSystem_ ? nullptr : &ui_, {}});
    ASSERT_TRUE(shell_->startup());
  }
  // Shuts the shell down and starts a new one on the same drive.
  void Restart() {
    shell_.reset();
    Start();
  }

  WPFolder* Desktop() { return shell_->desktop(); }
  WPObject* At(const std::string& path) { return shell_->objectFromPath(path); }
  M_WPObject* Class(const char* name) {
    return dynamic_cast<M_WPObject*>(
        SOMClassMgrObject->somFindClass(somIdFromString(name), 0, 0));
  }
  WPObject* New(const char* cls, const char* title, WPFolder* folder, PCSZ setup = nullptr) {
    return Class(cls)->wpclsNew(const_cast<PSZ>(title), const_cast<PSZ>(setup), folder, FALSE);
  }
  TestFolder* NewTest(const char* title, WPFolder* folder) {
    return dynamic_cast<TestFolder*>(New("TestFolder", title, folder));
  }

  std::filesystem::path Host(const std::string& relative) const { return c_ / relative; }
  static std::string ReadHost(const std::filesystem::path& path) {
    return testsupport::ReadHostFile(path);
  }
  // The titles of a folder view's records, a tree's children indented by two blanks.
  static void Titles(HWND container, PRECORDCORE parent, const std::string& indent,
                     std::vector<std::string>* out) {
    for (PRECORDCORE record : WpsLevelRecords(container, parent)) {
      out->push_back(indent + OBJECT_FROM_PREC(record)->wpQueryTitle());
      Titles(container, record, indent + "  ", out);
    }
  }
  static std::vector<std::string> ViewTitles(HWND frame) {
    std::vector<std::string> titles;
    Titles(WinWindowFromID(frame, FID_CLIENT), nullptr, "", &titles);
    return titles;
  }

  // The calls of the log from position `from` on.
  static std::vector<std::string> CallsSince(std::size_t from) {
    const auto& calls = TestFolder::calls();
    return std::vector<std::string>(calls.begin() + static_cast<long>(from), calls.end());
  }

  // The calls of the log that concern the objects of one title.
  static std::vector<std::string> CallsOf(const std::string& title, std::size_t from = 0) {
    std::vector<std::string> calls;
    for (const std::string& call : CallsSince(from))
      if (call.size() > title.size() && call.compare(call.size() - title.size() - 1,
                                                     std::string::npos, " " + title) == 0)
        calls.push_back(call);
    return calls;
  }

  bool writeTestClassList_ = true;
  // The shell's message boxes and help go to the window system (the null driver's journal)
  // instead of the recording UI.
  bool windowSystem_ = false;
  pm::NullDriver driver_;
  std::filesystem::path c_;
  RecordingUi ui_;
  std::unique_ptr<WpsShell> shell_;
};
