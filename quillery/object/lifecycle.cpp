// A class notebook's life as the shell drives it: initialisation, saved state, opening, copy,
// creation from a template, delete and release. The page set follows the object: it is
// copied with it and deleted with it, and kept through every other release.
#include "platform/dos/dos.h"
#include "platform/pm/pmwin.h"
#include "platform/wps/settingslock.h"
#include "platform/wps/shell.h"
#include "quillery/object/classnotebook.h"
#include "quillery/object/methodlistdir.h"
#include "quillery/records/memory.h"
#include "quillery/records/methods.h"
#include "quillery/records/notebookid.h"
#include "quillery/records/pagestore.h"

namespace {

char kClassKey[] = "ClassNotebook";
constexpr PCSZ kOpenErrorTitle = "Open error.";

enum SavedKey : ULONG {
  kKeyNotebookId = 11,
  kKeyNotebookDirectory = 12,
  kKeySomVersion = 13,
  kKeyOwnMethodList = 14,
  kKeyParentClass = 15,
  kKeyClassPrefix = 16,
};

void DrawId(ClassNotebookData& data) {
  std::string id;
  if (DrawNotebookId(std::string(DataText(data.notebookDirectory)), &id))
    SetDataText(data.notebookId, id);
}

template <std::size_t Width>
void SaveText(WPObject* self, ULONG key, CHAR (&field)[Width]) {
  self->wpSaveString(kClassKey, key, field);
}

// A text key restored only when present (its size asked first); a missing key leaves the
// field as the initialisation set it.
template <std::size_t Width>
void RestoreText(WPObject* self, ULONG key, CHAR (&field)[Width]) {
  ULONG size = 0;
  if (!self->wpRestoreString(kClassKey, key, nullptr, &size) || size == 0) return;
  std::string value(size, '\0');
  if (!self->wpRestoreString(kClassKey, key, value.data(), &size)) return;
  value.resize(strnlen(value.data(), value.size()));
  SetDataText(field, value);
}

void ShowPointer(LONG pointer) {
  WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, pointer, FALSE));
}

}  // namespace

void ClassNotebook::wpInitData() {
  SetDataText(data.notebookDirectory, "C:\\");
  data.classPrefix[0] = '\0';
  data.parentClassName[0] = '\0';
  data.ownMethodListFile[0] = '\0';
  data.ancestorChain[0][0] = '\0';
  data.parentMethodList = nullptr;
  data.slots = RecordSlots{};
  DrawId(data);
  wpSaveDeferred();
  WPFolder::wpInitData();
}

BOOL ClassNotebook::wpSaveState() {
  SaveText(this, kKeyNotebookId, data.notebookId);
  SaveText(this, kKeyNotebookDirectory, data.notebookDirectory);
  wpSaveLong(kClassKey, kKeySomVersion, static_cast<ULONG>(data.somVersionFlag));
  SaveText(this, kKeyOwnMethodList, data.ownMethodListFile);
  SaveText(this, kKeyParentClass, data.parentClassName);
  SaveText(this, kKeyClassPrefix, data.classPrefix);
  return WPFolder::wpSaveState();
}

BOOL ClassNotebook::wpRestoreState(ULONG ulReserved) {
  RestoreText(this, kKeyNotebookId, data.notebookId);
  RestoreText(this, kKeyNotebookDirectory, data.notebookDirectory);
  ULONG flag = 0;
  if (wpRestoreLong(kClassKey, kKeySomVersion, &flag)) data.somVersionFlag = static_cast<LONG>(flag);
  RestoreText(this, kKeyOwnMethodList, data.ownMethodListFile);
  RestoreText(this, kKeyParentClass, data.parentClassName);
  RestoreText(this, kKeyClassPrefix, data.classPrefix);
  return WPFolder::wpRestoreState(ulReserved);
}

HWND ClassNotebook::wpOpen(HWND hwndCnr, ULONG ulView, ULONG param) {
  if (wpQueryStyle() & OBJSTYLE_TEMPLATE) return NULLHANDLE;
  if (ulView != OPEN_SETTINGS) return wpOpen(hwndCnr, OPEN_SETTINGS, param);
  // Each page is written whole when the notebook closes: settings open in two programs would
  // each overwrite what the other wrote, page by page. While another program has them open,
  // they stay closed here; open here, a second open brings them to the front.
  WpsShell* shell = WpsShell::current();
  auto lock = std::make_shared<WpsSettingsLock>();
  if (shell != nullptr && shell->views().find(this, OPEN_SETTINGS) == nullptr &&
      lock->claim(this) == WpsSettingsLock::Claim::Elsewhere) {
    std::string text = "The settings of " + std::string(wpQueryTitle()) +
                       " are open in another program.";
    WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, text.c_str(), kOpenErrorTitle, 0,
                  MB_OK | MB_ERROR | MB_MOVEABLE);
    return NULLHANDLE;
  }
  SetDataText(data.methodListDirectory, LocateMethodListDirectory());
  HWND frame = WPFolder::wpOpen(hwndCnr, ulView, param);
  if (lock->held()) {
    // The view holds them until its pages are written.
    if (WpsView* view = shell->views().byFrame(frame)) view->settingsLock = std::move(lock);
  }
  return frame;
}

WPObject* ClassNotebook::wpCopyObject(WPFolder* Folder, BOOL fLock) {
  ShowPointer(SPTR_WAIT);
  std::string oldId(DataText(data.notebookId));
  DrawId(data);
  CopyPageSet(std::string(DataText(data.notebookDirectory)), oldId,
              std::string(DataText(data.notebookId)));
  WPObject* copy = WPFolder::wpCopyObject(Folder, fLock);
  // A copied notebook holds no objects.
  if (auto* folder = dynamic_cast<WPFolder*>(copy)) folder->wpDeleteContents(0);
  SetDataText(data.notebookId, oldId);
  ShowPointer(SPTR_ARROW);
  return copy;
}

void ClassNotebook::wpCopiedFromTemplate() {
  WPFolder::wpCopiedFromTemplate();
  DrawId(data);
  wpSaveDeferred();
}

ULONG ClassNotebook::wpDelete(ULONG fConfirmations) {
  if (fConfirmations != 0) {
    ULONG answer = WinMessageBox(
        HWND_DESKTOP, HWND_DESKTOP,
        "This will delete ALL notebook data for this SOM class.\n\nThe SOM source file (if you "
        "have compiled this class) will NOT be deleted if you select YES.\n\nSelect YES to "
        "destroy the class notebook, NO to keep the class notebook intact.",
        "CONFIRM CLASS NOTEBOOK DELETE", 0,
        MB_YESNO | MB_WARNING | MB_DEFBUTTON2 | MB_MOVEABLE);
    if (answer != MBID_YES) return CANCEL_DELETE;
  }
  deleting_ = true;
  ULONG result = WPFolder::wpDelete(0);
  // After a delete that went through, the object is gone; otherwise it stays as it was.
  if (result != OK_DELETE) deleting_ = false;
  return result;
}

void ClassNotebook::wpUnInitData() {
  if (deleting_) {
    DeletePageSet(std::string(DataText(data.notebookDirectory)),
                  std::string(DataText(data.notebookId)));
    SetDataText(data.methodListDirectory, LocateMethodListDirectory());
    if (data.ownMethodListFile[0] != '\0') {
      std::string path = JoinPath(std::string(DataText(data.methodListDirectory)),
                                  std::string(DataText(data.ownMethodListFile)));
      DosDelete(path.c_str());
    }
  }
  // The Overridden Methods page leaves its parent method list for its next opening.
  NotebookMemory memory(this);
  DeleteRecord(memory, data.parentMethodList);
  WPFolder::wpUnInitData();
}
