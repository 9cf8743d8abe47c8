// WPObject and M_WPObject: the root of the shell's classes.
//
// Every object of the shell lives in a folder (a drive's root folder in none) under a name on
// the disk, and has a title, a style, a saved state (values per class name and key), a lock
// count and the memory it handed out. The shell (platform/wps/shell.h) brings objects into
// memory ("awake") and takes them out ("dormant"); at most one object stands for one name.
//
// The order of calls that the shell keeps:
//   new object:      wpInitData, wpSetup(setup), wpSaveState (the first save)
//   awakened object: wpInitData, wpRestoreState(0)
//   dormant:         wpSaveState (only when a save is pending), wpUnInitData
//   deleted:         wpDelete -> ... -> wpUnInitData; the object is freed when wpDelete of
//                    WPObject returns OK_DELETE, so an override must not touch the object
//                    after its parent call has deleted it.
// Overrides call their parent's implementation explicitly (WPFolder::wpDelete(...)).
#pragma once

#include "platform/som/som.h"
#include "platform/wps/objmemory.h"
#include "platform/wps/record.h"
#include "platform/wps/wpdef.h"

#include <string>

class WPFolder;
class M_WPObject;
class WpsShell;

// How an object is kept on the disk.
enum class WpsStorage { Directory, File, Link };

class WPObject : public SOMObject {
 public:
  // Life. The shell calls these; overrides call the parent.
  virtual void wpInitData();
  virtual void wpUnInitData();
  // Saves nothing of its own (title and style are kept by the shell); TRUE.
  virtual BOOL wpSaveState();
  virtual BOOL wpRestoreState(ULONG ulReserved);
  // Queues a save (wpSaveState, then the record written) that runs after the current input
  // has been handled, and at the latest at shutdown or when the object goes dormant.
  virtual BOOL wpSaveDeferred();
  // Saves at once.
  virtual BOOL wpSaveImmediate();

  // Saved values under a class name and a key. A null value removes the key. Outside
  // wpSaveState a saved value reaches the disk with a deferred save.
  virtual BOOL wpSaveString(PSZ pszClass, ULONG ulKey, PSZ pszValue);
  virtual BOOL wpSaveLong(PSZ pszClass, ULONG ulKey, ULONG ulValue);
  // FALSE when the key is absent (or holds a number). With a null buffer *pcb gets the size
  // of the text with its closing zero; else *pcb is the buffer's size, the text is copied
  // with its zero and *pcb gets its size (FALSE, with *pcb the size needed, when it does not
  // fit).
  virtual BOOL wpRestoreString(PSZ pszClass, ULONG ulKey, PSZ pszValue, PULONG pcbValue);
  // FALSE when the key is absent or holds a text.
  virtual BOOL wpRestoreLong(PSZ pszClass, ULONG ulKey, PULONG pulValue);

  // Setup strings "KEY=VALUE;KEY=VALUE". Keys of WPObject: TITLE (the title),
  // TEMPLATE (YES or NO: the template style bit). Other keys are left to subclasses.
  virtual BOOL wpSetup(PSZ pszSetupString);

  virtual PSZ wpQueryTitle();
  // Renames the object on the disk. FALSE for a title that no name can hold, for a title
  // that another object of the folder has, for an object that may not be renamed
  // (OBJSTYLE_NORENAME) and for a drive's root.
  virtual BOOL wpSetTitle(PSZ pszNewTitle);
  virtual ULONG wpQueryStyle();
  virtual BOOL wpSetStyle(ULONG ulNewStyle);

  virtual PBYTE wpAllocMem(ULONG cbBytes, PULONG prc);
  // FALSE for memory that this object did not hand out (or already took back).
  virtual BOOL wpFreeMem(PBYTE pByte);

  virtual WPFolder* wpQueryFolder();
  // Locks keep an object awake; every lock needs its unlock. wpUnlockObject is FALSE when
  // the object holds no lock.
  virtual BOOL wpLockObject();
  virtual BOOL wpUnlockObject();

  // Copies the object (a folder with all it holds) into the folder under a free title; the
  // copy's state is what wpSaveState writes at that moment. The copy is awake (and locked
  // when fLock); null when the object may not be copied or the copy fails.
  virtual WPObject* wpCopyObject(WPFolder* Folder, BOOL fLock);
  // A copy of a template without the template style, then wpCopiedFromTemplate on it.
  virtual WPObject* wpCreateFromTemplate(WPFolder* folder, BOOL fLock);
  virtual void wpCopiedFromTemplate();
  // A shadow of the object in the folder (on the same drive).
  virtual WPObject* wpCreateShadowObject(WPFolder* Folder, BOOL fLock);
  // Moves the object into the folder (a free title when its own is taken there); its
  // shadows follow it, as they do a rename. FALSE when the object may not be moved
  // (OBJSTYLE_NOMOVE) or the move fails (objects do not move to another drive).
  virtual BOOL wpMoveObject(WPFolder* Folder);
  // With CONFIRM_DELETE the shell asks first; No gives CANCEL_DELETE and keeps the object.
  // OK_DELETE when the object is gone (and freed, with its shadows), NO_DELETE when it could
  // not be deleted.
  virtual ULONG wpDelete(ULONG fConfirmations);

  // Views. OPEN_SETTINGS opens the settings notebook (a frame whose client is the notebook
  // control, its pages from wpAddSettingsPages at wpclsQuerySettingsPageSize); OPEN_DEFAULT
  // opens the class's default view (wpclsQueryDefaultView) through wpOpen. A view that is
  // already open is brought to the front. The frame of the view, or 0 when none opens.
  virtual HWND wpOpen(HWND hwndCnr, ULONG ulView, ULONG param);

  // Pop-up menus (platform/wps/menus.h). The shell offers its items (CTXT_ flags), lets the
  // object filter them, builds the menu, then calls wpModifyPopupMenu; choosing an item
  // calls wpMenuItemSelected, where the shell's own items do their work.
  // The flags that the object keeps of those the shell offers.
  virtual ULONG wpFilterPopupMenu(ULONG ulFlags, HWND hwndCnr, BOOL fMultiSelect);
  virtual BOOL wpModifyPopupMenu(HWND hwndMenu, HWND hwndCnr, ULONG iPosition);
  // Inserts the items of menu template MenuID of module hmod at iPosition (into the
  // submenu of item SubMenuID when that is not 0).
  virtual BOOL wpInsertPopupMenuItems(HWND hwndMenu, ULONG iPosition, HMODULE hmod,
                                      ULONG MenuID, ULONG SubMenuID);
  // TRUE for the shell's own items, which it carries out (copy, move and create shadow ask
  // for the target folder in a dialog); FALSE for any other id.
  virtual BOOL wpMenuItemSelected(HWND hwndFrame, ULONG ulMenuId);

  // Settings notebooks (platform/wps/settings.h).
  virtual BOOL wpAddSettingsPages(HWND hwndNotebook);
  // The General page: the object's title, editable, and its class icon. The page id, 0 on
  // failure.
  virtual ULONG wpAddObjectGeneralPage(HWND hwndNotebook);
  // Inserts the page that PAGEINFO describes (created from its dialog template when first
  // shown, with pCreateParams for WM_INITDLG); the page id, 0 on failure.
  virtual ULONG wpInsertSettingsPage(HWND hwndNotebook, PPAGEINFO ppageinfo);

  // Direct manipulation: objects take no drops (DOR_NEVERDROP); folders do.
  virtual MRESULT wpDragOver(HWND hwndCnr, PDRAGINFO pdrgInfo);
  // TRUE when the item was dropped.
  virtual MRESULT wpDrop(HWND hwndCnr, PDRAGINFO pdrgInfo, PDRAGITEM pdrgItem);

  // Shows a panel of a help library of the installation's help directory; a missing
  // library or panel is reported to the person as a help error and gives FALSE.
  virtual BOOL wpDisplayHelp(ULONG HelpPanelId, PSZ HelpLibrary);
  // The help that the object has: its panel and the name of its library, copied into
  // HelpLibrary, a buffer of CCHMAXPATH characters. TRUE when it gave a panel; WPObject's is
  // the panel of the nearest class of the shell's in "PMWP.HLP". The pop-up menu's Help and
  // F1 show what it gives.
  virtual BOOL wpQueryDefaultHelp(PULONG pHelpPanelId, PSZ HelpLibrary);

  // The shell's view of the object (not methods of the class).
  M_WPObject* classObject() const;
  // The full DOS path of the object's name on the disk ("C:\DESKTOP\X"; "C:\" for a root).
  std::string realPath() const;
  const std::string& diskName() const { return name_; }
  WpsStorage storage() const { return storage_; }
  ULONG lockCount() const { return locks_; }
  const WpsObjectMemory& memory() const { return memory_; }
  const WpsSavedState& savedState() const { return state_; }

 protected:
  void somUninit() override;

 private:
  friend class WpsShell;

  WPFolder* folder_ = nullptr;
  std::string name_;   // name on the disk; the drive ("C:") for a root folder
  std::string title_;
  ULONG style_ = 0;
  WpsStorage storage_ = WpsStorage::Directory;
  WpsSavedState state_;
  // The class name of a record whose class could not be loaded: kept, so that saving the
  // stand-in object does not lose the object's class.
  std::string keptClass_;
  ULONG locks_ = 0;
  bool saving_ = false;
  WpsObjectMemory memory_;
};

class M_WPObject : public SOMClass {
 public:
  // The default title of new objects.
  virtual PSZ wpclsQueryTitle();
  // The size of an ICONINFO (28); with a description, the class's icon resource in it.
  virtual ULONG wpclsQueryIconData(PICONINFO pIconInfo);
  virtual ULONG wpclsQueryDefaultView();
  virtual ULONG wpclsQueryStyle();
  // The size of the settings notebook's pages in dialog units; TRUE.
  virtual BOOL wpclsQuerySettingsPageSize(PSIZEL pSize);
  // Called once before the shell first uses the class, and at shutdown.
  virtual void wpclsInitData();
  virtual void wpclsUnInitData();
  // A new object of this class in the folder: titled pszTitle (or, when null or empty,
  // wpclsQueryTitle, with a clash suffix when taken), set up with the setup string, saved,
  // awake, and locked when fLock. Null when the class makes no objects of its own or the
  // object cannot be made.
  virtual WPObject* wpclsNew(PSZ pszTitle, PSZ pszSetupEnv, WPFolder* Folder, BOOL fLock);
};

// Whether the object may be deleted (its style has no OBJSTYLE_NODELETE); a refusal is said
// in a message box.
bool WpsDeleteAllowed(WPObject* object);
