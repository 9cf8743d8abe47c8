// Classes of the tests, built on the shell's classes as a class library builds its own, and
// held by the built-in module "WPSTEST":
//   TestFolder      a folder that saves a text (key 1) and a number (key 2) under
//                   "TestFolder", records every call of the shell in the call log, holds a
//                   block of its memory while awake, asks its own question on wpDelete when
//                   `askOnDelete` is set, offers no sort or arrange items, takes item 503 out
//                   of its menu and puts its item 1 "~Test item" (module WPSTEST, menu 1) in
//                   front, and shows its page (dialog 1 of WPSTEST) before the General page.
//   TestPlain       a folder class that never makes templates.
#pragma once

#include "platform/wps/wpfolder.h"

#include <string>
#include <vector>

class TestFolder : public WPFolder {
 public:
  void wpInitData() override;
  void wpUnInitData() override;
  BOOL wpSaveState() override;
  BOOL wpRestoreState(ULONG ulReserved) override;
  void wpCopiedFromTemplate() override;
  ULONG wpDelete(ULONG fConfirmations) override;
  ULONG wpFilterPopupMenu(ULONG ulFlags, HWND hwndCnr, BOOL fMultiSelect) override;
  BOOL wpModifyPopupMenu(HWND hwndMenu, HWND hwndCnr, ULONG iPosition) override;
  BOOL wpMenuItemSelected(HWND hwndFrame, ULONG ulMenuId) override;
  BOOL wpAddSettingsPages(HWND hwndNotebook) override;

  std::string text;
  ULONG number = 0;
  PBYTE block = nullptr;
  bool keepBlock = false;  // wpUnInitData leaves the block, to see the leak report

  // Calls as "<method> <title>", in order, for every TestFolder.
  static std::vector<std::string>& calls();
  // Whether wpDelete asks its own Yes/No question, whatever the flags.
  static bool& askOnDelete();
};

class M_TestFolder : public M_WPFolder {
 public:
  PSZ wpclsQueryTitle() override;
  void wpclsInitData() override;
  void wpclsUnInitData() override;
};

class M_TestPlain : public M_WPFolder {
 public:
  PSZ wpclsQueryTitle() override;
  ULONG wpclsQueryStyle() override;
};

// The ids of the test module's resources.
#define TEST_MENU_ITEMS 1
#define TEST_ITEM 1
#define TEST_DLG_PAGE 1
#define TEST_ID_FIELD 10

// Registers the module "WPSTEST" (once) and gives the lines of a class list that name its
// classes.
std::string RegisterTestClasses();
