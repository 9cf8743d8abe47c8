// The test classes and their creation functions.
#include "tests/wps/test_classes.h"

#include "platform/pm/pmdef.h"
#include "platform/pm/pmwin.h"
#include "platform/pm/resources.h"
#include "platform/som/module.h"
#include "platform/wps/classes.h"
#include "platform/wps/shell.h"

namespace {

// Supplies two folder classes to the shell the way a class library does, with a log that lets
// tests see which methods were called. RegisterTestClasses registers the module, whose exported
// functions build the class objects on first use and return the same ones afterwards. TestFolder's
// overrides do their own small part and rely on WPFolder for the rest, and its menu item and
// settings page come from the module's resources. The log and the delete question's switch are
// static, so they are shared by all objects and outlast each of them.
char kClassName[] = "TestFolder";

// The title is read at the time of the call, so an object renamed in between appears under both
// titles. An entry looks like "item Test Folder".
void Log(WPObject* object, const char* method) {
  TestFolder::calls().push_back(std::string(method) + " " + object->wpQueryTitle());
}

// Null until Build fills a slot. Nothing here empties one again, so a class object is kept for the
// life of the process.
struct {
  SOMClass* classObject;
} TestFolderClassData, M_TestFolderClassData, TestPlainClassData, M_TestPlainClassData;

// The order matters: the class gets its parent and factory first, then its overrides, and only
// then is it declared ready. The names in the list must match the methods that the C++ class
// overrides.
SOMClass* Build(SOMClass** slot, const char* name, SOMClass* parent, SOMClass* metaclass,
                somInstanceFactory factory, std::initializer_list<const char*> overrides) {
  if (*slot != nullptr) return *slot;
  auto* c = static_cast<SOMClass*>(metaclass->somNew());
  c->somInitClass(name, parent, 1, 1, factory);
  for (const char* method : overrides) c->somOverrideSMethod(somIdFromString(method));
  c->somClassReady();
  *slot = c;
  return c;
}

// The parent's own class serves as metaclass here, and the factory makes an M_TestFolder because
// instances of this class are themselves class objects.
SOMClass* M_TestFolderNewClass(LONG, LONG) {
  SOMClass* parent = M_WPFolderNewClass(1, 1);
  return Build(&M_TestFolderClassData.classObject, "M_TestFolder", parent, parent->somGetClass(),
               +[]() -> SOMObject* { return new M_TestFolder; },
               {"wpclsQueryTitle", "wpclsInitData", "wpclsUnInitData"});
}

// Asking for the metaclass as an argument builds it before the class that needs it.
SOMClass* TestFolderNewClass(LONG, LONG) {
  SOMClass* parent = WPFolderNewClass(1, 1);
  return Build(&TestFolderClassData.classObject, "TestFolder", parent, M_TestFolderNewClass(0, 0),
               +[]() -> SOMObject* { return new TestFolder; },
               {"wpInitData", "wpUnInitData", "wpSaveState", "wpRestoreState",
                "wpCopiedFromTemplate", "wpDelete", "wpFilterPopupMenu", "wpModifyPopupMenu",
                "wpMenuItemSelected", "wpAddSettingsPages"});
}

SOMClass* M_TestPlainNewClass(LONG, LONG) {
  SOMClass* parent = M_WPFolderNewClass(1, 1);
  return Build(&M_TestPlainClassData.classObject, "M_TestPlain", parent, parent->somGetClass(),
               +[]() -> SOMObject* { return new M_TestPlain; },
               {"wpclsQueryTitle", "wpclsQueryStyle"});
}

// Objects are plain WPFolders with nothing overridden; what sets the class apart lies in
// M_TestPlain.
SOMClass* TestPlainNewClass(LONG, LONG) {
  SOMClass* parent = WPFolderNewClass(1, 1);
  return Build(&TestPlainClassData.classObject, "TestPlain", parent, M_TestPlainNewClass(0, 0),
               +[]() -> SOMObject* { return new WPFolder; }, {});
}

// Each name is the class name followed by "NewClass". A new class needs both of its functions
// here.
const ModuleExport kExports[] = {
    {1, "TestFolderNewClass", reinterpret_cast<void*>(&TestFolderNewClass)},
    {2, "M_TestFolderNewClass", reinterpret_cast<void*>(&M_TestFolderNewClass)},
    {3, "TestPlainNewClass", reinterpret_cast<void*>(&TestPlainNewClass)},
    {4, "M_TestPlainNewClass", reinterpret_cast<void*>(&M_TestPlainNewClass)},
};
const MenuTemplateItem kMenuItems[] = {{TEST_ITEM, "~Test item", MIS_TEXT, 0, nullptr}};
const MenuTemplate kMenu{kMenuItems};
const DialogItem kPageItems[] = {
    {WC_ENTRYFIELD, TEST_ID_FIELD, nullptr, 8, 100, 100, 14, WS_VISIBLE | WS_TABSTOP}};
const DialogTemplate kPage{TEST_DLG_PAGE, "Test", 0, 0, 200, 120, WS_VISIBLE, 0, kPageItems};
// Both ids are 1; the resource type keeps them apart.
const ModuleResource kResources[] = {{RT_MENU, TEST_MENU_ITEMS, &kMenu},
                                     {RT_DIALOG, TEST_DLG_PAGE, &kPage}};
// The 4 and the 2 are the lengths of kExports and kResources and must change with them.
const ModuleDefinition kModule{"WPSTEST", "Shell test classes", kExports, 4, kResources, 2};

// mp2 of WM_INITDLG carries the pCreateParams set in wpAddSettingsPages, which is how the page
// learns its object.
MRESULT EXPENTRY TestPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_INITDLG) {
    auto* object = static_cast<WPObject*>(PVOIDFROMMP(mp2));
    Log(object, "page");
    WinSetDlgItemText(page, TEST_ID_FIELD, object->wpQueryTitle());
    return 0;
  }
  return WinDefDlgProc(page, msg, mp1, mp2);
}

HMODULE TestModule() {
  HMODULE module = 0;
  DosQueryModuleHandle("WPSTEST", &module);
  return module;
}

}  // namespace

std::vector<std::string>& TestFolder::calls() {
  static std::vector<std::string> log;
  return log;
}

bool& TestFolder::askOnDelete() {
  static bool ask = false;
  return ask;
}

// These values remain if a restore finds nothing saved under the keys.
void TestFolder::wpInitData() {
  Log(this, "wpInitData");
  text = "initial";
  number = 0;
  block = wpAllocMem(16, nullptr);
  WPFolder::wpInitData();
}

// The block goes back, and the title is read for the log, before the parent takes down its own
// part.
void TestFolder::wpUnInitData() {
  Log(this, "wpUnInitData");
  if (!keepBlock) wpFreeMem(block);
  WPFolder::wpUnInitData();
}

BOOL TestFolder::wpSaveState() {
  Log(this, "wpSaveState");
  wpSaveString(kClassName, 1, text.data());
  wpSaveLong(kClassName, 2, number);
  return WPFolder::wpSaveState();
}

// The first call passes no buffer and only asks for the size. Going through c_str() ends the text
// at its first zero byte, so a terminator counted in the size does not become part of it. Without
// a saved key 1, text stays as it was.
BOOL TestFolder::wpRestoreState(ULONG ulReserved) {
  Log(this, "wpRestoreState");
  ULONG size = 0;
  if (wpRestoreString(kClassName, 1, nullptr, &size)) {
    std::string value(size, '\0');
    if (wpRestoreString(kClassName, 1, value.data(), &size)) text = value.c_str();
  }
  wpRestoreLong(kClassName, 2, &number);
  return WPFolder::wpRestoreState(ulReserved);
}

void TestFolder::wpCopiedFromTemplate() {
  Log(this, "wpCopiedFromTemplate");
  WPFolder::wpCopiedFromTemplate();
}

// Any answer but Yes stops here, before the parent has touched anything. The parent always gets 0
// instead of the caller's flags, so the caller's request for confirmation is not passed on.
ULONG TestFolder::wpDelete(ULONG fConfirmations) {
  Log(this, "wpDelete");
  if (askOnDelete() &&
      WpsShell::current()->ui().messageBox("Delete the test folder?", "CONFIRM TEST DELETE",
                                           MB_YESNO | MB_WARNING | MB_DEFBUTTON2) != MBID_YES)
    return CANCEL_DELETE;
  (void)fConfirmations;
  return WPFolder::wpDelete(0);
}

// Only takes flags away from the parent's answer, and leaves no entry in the log.
ULONG TestFolder::wpFilterPopupMenu(ULONG ulFlags, HWND hwndCnr, BOOL fMultiSelect) {
  return WPFolder::wpFilterPopupMenu(ulFlags, hwndCnr, fMultiSelect) &
         ~(CTXT_SORT | CTXT_ARRANGE);
}

// The parent goes first, so that whatever it adds is in place before 503 is removed, with TRUE
// extending the search to submenus. Position 0 then puts the test item ahead of everything.
BOOL TestFolder::wpModifyPopupMenu(HWND hwndMenu, HWND hwndCnr, ULONG iPosition) {
  WPFolder::wpModifyPopupMenu(hwndMenu, hwndCnr, iPosition);
  WinSendMsg(hwndMenu, MM_DELETEITEM, MPFROM2SHORT(503, TRUE), MPVOID);
  return wpInsertPopupMenuItems(hwndMenu, 0, TestModule(), TEST_MENU_ITEMS, 0);
}

BOOL TestFolder::wpMenuItemSelected(HWND hwndFrame, ULONG ulMenuId) {
  if (ulMenuId == TEST_ITEM) {
    Log(this, "item");
    return TRUE;
  }
  return WPFolder::wpMenuItemSelected(hwndFrame, ulMenuId);
}

// The General page is added first and BKA_FIRST then places the test page before it. The parent's
// version is not called, so its pages are not added. A page id of 0 means failure.
BOOL TestFolder::wpAddSettingsPages(HWND hwndNotebook) {
  if (wpAddObjectGeneralPage(hwndNotebook) == 0) return FALSE;
  PAGEINFO info{};
  info.cb = sizeof info;
  info.pfnwp = TestPageProc;
  info.resid = TestModule();
  info.pCreateParams = this;
  info.dlgid = TEST_DLG_PAGE;
  info.usPageStyleFlags = BKA_MAJOR | BKA_STATUSTEXTON | BKA_AUTOPAGESIZE;
  info.usPageInsertFlags = BKA_FIRST;
  info.pszName = const_cast<PSZ>("~Test");
  ULONG page = wpInsertSettingsPage(hwndNotebook, &info);
  if (page == 0) return FALSE;
  WinSendMsg(hwndNotebook, BKM_SETSTATUSLINETEXT, MPFROMLONG(page),
             MPFROMP("Test -- Page 1 of 1"));
  return TRUE;
}

// Static, because the caller receives a pointer that must outlive the call.
PSZ M_TestFolder::wpclsQueryTitle() {
  static char title[] = "Test Folder";
  return title;
}

// A class object is no WPObject that Log could ask for a title, so the class name is written out.
void M_TestFolder::wpclsInitData() {
  TestFolder::calls().push_back("wpclsInitData TestFolder");
  M_WPFolder::wpclsInitData();
}

void M_TestFolder::wpclsUnInitData() {
  TestFolder::calls().push_back("wpclsUnInitData TestFolder");
  M_WPFolder::wpclsUnInitData();
}

PSZ M_TestPlain::wpclsQueryTitle() {
  static char title[] = "Test Plain";
  return title;
}

// Replaces the parent's style rather than adding to it.
ULONG M_TestPlain::wpclsQueryStyle() { return CLSSTYLE_NEVERTEMPLATE; }

// Only makes the module known; the class objects are built when the exported functions are called.
std::string RegisterTestClasses() {
  DosRegisterModule(&kModule);
  return "TestFolder WPSTEST\nTestPlain WPSTEST\n";
}
