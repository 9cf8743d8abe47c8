// The shell core: the one owner of the awake objects, the queue of deferred saves, the start
// (the drive's desktop, laid out on a new drive) and the end (saves, then every object made
// dormant).
//
// There is one shell per process (WpsShell::current()); the object methods reach it there.
// Awake objects form a tree: an awake object's folder is awake too, and a folder goes dormant
// only after the objects in it.
#pragma once

#include "platform/dos/path.h"
#include "platform/wps/pmui.h"
#include "platform/wps/shellui.h"
#include "platform/wps/views.h"
#include "platform/wps/wpfolder.h"
#include "platform/wps/wpshadow.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class WpsShell {
 public:
  struct Options {
    // Null: the window system's message boxes and help (WpsWindowSystemUi).
    WpsShellUi* ui = nullptr;
    // The installation's data (SOM\ and help\); empty: WpsInstallationDirectory().
    std::string dataDirectory;
  };

  explicit WpsShell(Options options);
  ~WpsShell();  // shuts down when still running
  WpsShell(const WpsShell&) = delete;
  WpsShell& operator=(const WpsShell&) = delete;

  static WpsShell* current();

  // Registers the shell's classes, lays out drive C: when it is new (C:\DESKTOP with its
  // Templates folder, C:\SOM, C:\CONFIG.SYS, the class list), reads the class list into the
  // class manager, fills the Templates folder and awakens the desktop. FALSE when C: is not
  // mapped or the desktop cannot be made.
  bool startup();
  // Runs the deferred saves, then makes every object dormant, objects before their folders.
  void shutdown();
  bool running() const { return running_; }

  WPFolder* desktop();
  WPFolder* templatesFolder();

  // The object of a DOS path, awakened (with its folders) when it is not awake; null when
  // nothing is there. "C:" and "C:\" give the root folder.
  WPObject* objectFromPath(const std::string& path);
  // The object of a path only when it is awake.
  WPObject* awakeObject(const std::string& path);
  // The objects of a folder, awakened, in the order of their names; hidden files only with
  // withHidden (views leave them out).
  std::vector<WPObject*> contents(WPFolder* folder, bool withHidden);
  // Makes an object dormant (with whatever is awake inside it): its pending save runs, then
  // wpUnInitData, and it is freed. FALSE when it or an object inside is locked or has an
  // open view, unless forced (which closes the views).
  bool makeDormant(WPObject* object, bool force = false);
  std::size_t awakeCount() const;

  // Deferred saves. The scheduler, when set, is called when the queue stops being empty
  // (the window system posts itself a message that runs the saves after the input).
  void requestSave(WPObject* object);
  void runDeferredSaves();
  bool savePending(WPObject* object) const;
  void setSaveScheduler(std::function<void()> scheduler) { scheduler_ = std::move(scheduler); }
  // wpSaveState, then the record written.
  bool saveNow(WPObject* object);

  // The work behind the base methods.
  WPObject* createObject(M_WPObject* cls, PCSZ title, PCSZ setup, WPFolder* folder, BOOL lock);
  WPObject* copyObject(WPObject* object, WPFolder* folder, BOOL lock, bool fromTemplate);
  bool moveObject(WPObject* object, WPFolder* folder);
  bool renameObject(WPObject* object, const std::string& title);
  // Removes the object from the disk and releases it; NO_DELETE when the disk refuses.
  ULONG destroyObject(WPObject* object);
  WPObject* shadowTarget(WPShadow* shadow);
  // The shell's own delete confirmation: Yes or No, No the default, so that an unanswered
  // question keeps the object.
  bool confirmDelete(WPObject* object);
  // The person is told once per key (a class that cannot be loaded, a damaged record).
  void reportOnce(const std::string& key, const std::string& text);
  void classInitialised(M_WPObject* cls);

  // Views, menus and drags (platform/wps/views.h, menus.h, dragdrop.h).
  WpsViewList& views() { return views_; }
  HWND shellWindow() const { return shellWindow_; }
  // Builds and shows the pop-up menu of an object, owned by owner (a view's frame) or, for
  // 0, by the shell's object window; its items are carried out when chosen. The menu shown
  // before goes.
  HWND popupMenu(WPObject* object, HWND owner, HWND hwndCnr);
  // The pop-up menu shown now (0 when none).
  HWND popupMenuWindow() const { return popupMenu_; }
  void menuItemChosen(HWND frame, USHORT id);
  // After a folder view closed: the folder's objects without locks and views go dormant.
  void dormantAfterClose(WPObject* folder);
  // What the open folder views are told of a change on the disk, so that they update the
  // records concerned and nothing else. objectAdded: the object is now in its folder (made,
  // copied, or moved there); objectLeaving: the object is about to leave its folder (deleted,
  // moved away: the caller then tells objectAdded for its new place); objectRetitled: its
  // title changed. folderRefilled: the folder's views show it anew (its include or sort
  // settings changed).
  void objectAdded(WPObject* object);
  void objectLeaving(WPObject* object);
  void objectRetitled(WPObject* object);
  void folderRefilled(WPFolder* folder);
  // The shell's own container record of an object, for drags that start in no view.
  PRECORDCORE recordFor(WPObject* object);
  // The pointer of the icon that the object's class names (its icon resource), loaded once
  // per module and id; 0 when the class names none.
  HPOINTER classIcon(WPObject* object);

  WpsShellUi& ui() { return *ui_; }
  const std::string& dataDirectory() const { return dataDirectory_; }

 private:
  WPFolder* root(char drive);
  WPObject* child(WPFolder* folder, const std::string& name);
  WPObject* instantiate(SOMClass* cls, WPFolder* folder, const std::string& name,
                        const WpsObjectRecord& record, WpsStorage storage);
  SOMClass* classForRecord(const WpsObjectRecord& record, SOMClass* expected, bool* kept,
                           bool* unknown);
  bool examineFolderRecord(const std::string& directory, WpsRecordFile* records);
  // Drops the entry of a file's object from the record of the folder that held it.
  void forgetFileRecord(const std::string& directory, const std::string& name);
  void keepUnknownClassRecord(const std::string& directory, WpsObjectRecord* record);
  bool writeRecord(WPObject* object);
  WpsObjectRecord recordOf(WPObject* object);
  std::vector<std::string> diskNames(WPFolder* folder);
  void release(WPObject* object);
  void dormantTree(WPObject* object);
  bool anyLocked(WPObject* object) const;
  bool anyViews(WPObject* object) const;
  void forgetPending(WPObject* object);
  // Shadows follow their object when it moves or is renamed, and go when it is deleted.
  void followShadows(const DosResolvedPath& before, const std::string& afterPath);
  void deleteShadows(const DosResolvedPath& gone);

  std::unique_ptr<WpsShellUi> ownUi_;
  WpsShellUi* ui_;
  std::string dataDirectory_;
  bool running_ = false;
  std::vector<WPFolder*> roots_;
  std::vector<WPObject*> pending_;
  std::function<void()> scheduler_;
  std::set<std::string> reported_;
  std::vector<M_WPObject*> initialisedClasses_;
  WpsViewList views_;
  HWND shellWindow_ = 0;
  WPObject* menuObject_ = nullptr;
  HWND popupMenu_ = 0;
  HWND recordContainer_ = 0;
  std::map<WPObject*, PRECORDCORE> records_;
  std::map<std::pair<HMODULE, ULONG>, HPOINTER> icons_;
};

// The installation's data directory: CLASSWRIGHT_DATA when set, else
// <directory of the program>/../share/classwright.
std::string WpsInstallationDirectory();
