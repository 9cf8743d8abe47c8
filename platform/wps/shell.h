// The shell core: the one owner of the awake objects, the queue of deferred saves, the start
// (the drive's desktop, laid out on a new drive) and the end (saves, then every object made
// dormant).
//
// There is one shell per process (WpsShell::current()); the object methods reach it there.
// Awake objects form a tree: an awake object's folder is awake too, and a folder goes dormant
// only after the objects in it.
#pragma once

#include "platform/dos/dirlock.h"
#include "platform/dos/path.h"
#include "platform/wps/deleterefusals.h"
#include "platform/wps/folderwatch.h"
#include "platform/wps/nameindex.h"
#include "platform/wps/pmui.h"
#include "platform/wps/recordstore.h"
#include "platform/wps/shadowindex.h"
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

struct DosDirEntry;

class WpsShell {
 public:
  struct Options {
    // Null: the window system's message boxes and help (WpsWindowSystemUi).
    WpsShellUi* ui = nullptr;
    // The installation's data (SOM\ and help\); empty: WpsInstallationDirectory().
    std::string dataDirectory;
    // How long a folder's record lock is waited for (another program holds it) before the
    // write is given up and reported.
    ULONG recordLockTimeout = 5000;  // milliseconds
  };

  explicit WpsShell(Options options);
  ~WpsShell();  // shuts down when still running
  WpsShell(const WpsShell&) = delete;
  WpsShell& operator=(const WpsShell&) = delete;

  static WpsShell* current();

  // Registers the shell's classes, lays out drive C: when it is new (C:\DESKTOP with its
  // Templates folder, C:\SOM, C:\CONFIG.SYS, the class list), removes what interrupted
  // atomic replaces left on C: (walking it once, which also indexes its shadows), reads the
  // class list into the class manager, fills the Templates folder and awakens the desktop.
  // FALSE when C: is not mapped or the desktop cannot be made.
  bool startup();
  // Runs the deferred saves, then makes every object dormant, objects before their folders,
  // and writes the folder records.
  void shutdown();
  bool running() const { return running_; }
  // Ends the shell as the person asked by closing the desktop (platform/wps/desktopwindow.h):
  // every view closes as the shell ends, so that they stay saved as open and open again at
  // the next start, the saves run and the records are written; then the end handler, which
  // the program sets to end itself, is called.
  void endAsked();
  void setEndHandler(std::function<void()> handler) { endHandler_ = std::move(handler); }
  // Brings the desktop's folder window to the front (restored when minimised), or opens its
  // icon view when none is open; its frame, or 0.
  HWND showDesktop();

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
  // The records of a folder's objects as the store has them, read without awakening the
  // objects (so without loading their classes): a file's from the folder's record file, a
  // directory's from its own. Objects that have no record are left out.
  std::vector<WpsObjectRecord> storedRecords(WPFolder* folder);
  // Makes an object dormant (with whatever is awake inside it): its pending save runs, then
  // wpUnInitData, and it is freed. FALSE when it or an object inside is locked, has an open
  // view or is shown in one, unless forced (which closes the views).
  bool makeDormant(WPObject* object, bool force = false);
  std::size_t awakeCount() const;

  // Deferred saves. The scheduler, when set, is called when the first save is queued or the
  // first folder record changed after the last run (the window system posts itself a
  // message that runs the saves after the input).
  void requestSave(WPObject* object);
  // The queued saves, then flushRecords().
  void runDeferredSaves();
  bool savePending(WPObject* object) const;
  void setSaveScheduler(std::function<void()> scheduler) {
    scheduler_ = std::move(scheduler);
    afterInputScheduled_ = false;
  }
  // wpSaveState, then the record written to the disk at once.
  bool saveNow(WPObject* object);
  // Writes every folder record that changed since it was last written (creates, copies,
  // moves, renames, deletes and deferred saves keep their record changes in memory until
  // then). Each failure is reported; FALSE when any folder's record could not be written.
  // Call it before telling that a change is done, so that a kill cannot lose it.
  bool flushRecords();
  // Writes the record that holds the object's (its own directory's, or its folder's) at once;
  // FALSE when it cannot be written.
  bool recordWritten(WPObject* object);

  // The work behind the base methods.
  WPObject* createObject(M_WPObject* cls, PCSZ title, PCSZ setup, WPFolder* folder, BOOL lock);

  // An object made out of sight, for work that must appear whole or not at all. createStaged
  // makes a folder class's object in the folder with a directory under a replace temporary's
  // name (DosCreateTemporaryDir), which no listing or view shows, titled `title` and its record
  // written; the directory's lock is held while the object is staged. placeStaged gives it a
  // free name for the title with one rename (its record, with the title, written before), after
  // which views show it; false (the object still staged) when no name takes it. A delete or a
  // release of a staged object drops the lock; a start deletes every staged object whose lock is
  // free (its maker was killed) through its class's wpDelete, so that what the class keeps
  // beside the object goes with it.
  WPObject* createStaged(M_WPObject* cls, const std::string& title, WPFolder* folder);
  bool placeStaged(WPObject* object, const std::string& title);
  WPObject* copyObject(WPObject* object, WPFolder* folder, BOOL lock, bool fromTemplate);
  bool moveObject(WPObject* object, WPFolder* folder);
  bool renameObject(WPObject* object, const std::string& title);
  // Removes the object from the disk and releases it; NO_DELETE when the disk or another
  // program keeps it, which is noted with its reason for the delete that runs.
  ULONG destroyObject(WPObject* object);
  // Runs a delete: work deletes `object` (null for several objects at once). What the deletes
  // inside it could not delete is told in one message box when the outermost one ends, with
  // the folder that was kept for it.
  ULONG deleteRun(WPObject* object, const std::function<ULONG()>& work);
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
  // title changed. objectHiddenChanged: its hidden attribute changed, which the views that
  // leave hidden objects out follow for the object and for its shadows (a shadow is hidden
  // when its object is). folderRefilled: the folder's views show it anew (its include or
  // sort settings changed).
  void objectAdded(WPObject* object);
  void objectLeaving(WPObject* object);
  void objectRetitled(WPObject* object);
  // The same for several objects at once: each view inserts, or removes, the records of a
  // level in one message.
  void objectsAdded(const std::vector<WPObject*>& objects);
  void objectsLeaving(const std::vector<WPObject*>& objects);
  // What another program changed about objects that stay (their attributes, size or time):
  // a view that no longer shows one (hidden now) drops its record, a details view shows its
  // columns anew.
  void objectsChanged(const std::vector<WPObject*>& objects);
  void objectHiddenChanged(WPObject* object);
  void folderRefilled(WPFolder* folder);
  // The shell's own container record of an object, for drags that start in no view.
  PRECORDCORE recordFor(WPObject* object);
  // The pointer of the icon that the object's class names (its icon resource), loaded once
  // per module and id; 0 when the class names none.
  HPOINTER classIcon(WPObject* object);
  // The pointer of the icon that the object's records show (objecticon.cpp): its class's
  // icon, the program icon for a program file, the icon of a shadow's object under the shadow
  // mark, a template's icon under the template mark.
  HPOINTER objectIcon(WPObject* object);

  // Following the disk (diskchanges.cpp): the directories that the open folder views show
  // (a tree view's every folder) are watched, so that what another program adds, removes or
  // renames there shows in them record by record. followViews makes the watches follow the
  // views (with listedNow, the directories new to it were just listed by a fill);
  // followDisk takes what the host reported and, once it has gathered a moment and no modal
  // window is up, applies it; it returns the milliseconds after which it wants to be called
  // again, or -1 (the core calls it, Core::watchDescriptor).
  void followViews(bool listedNow = false);
  LONG followDisk();

  WpsShellUi& ui() { return *ui_; }
  const std::string& dataDirectory() const { return dataDirectory_; }

 private:
  // How a new object's storage came out: made, refused because the name is taken (another
  // program may have taken it after the name was chosen), or failed.
  enum class Made { Done, Taken, Failed };

  WPFolder* root(char drive);
  // The object of a name in a folder, awakened: child() for a name given by a path,
  // listed() for a name of the folder's listing (whose records were just read).
  WPObject* child(WPFolder* folder, const std::string& name);
  WPObject* listed(WPFolder* folder, const std::string& directory, const std::string& hostDirectory,
                   const std::string& name);
  // The same for an entry of the folder's DOS listing, which tells what it is.
  WPObject* listed(WPFolder* folder, const std::string& directory, const std::string& hostDirectory,
                   const DosDirEntry& entry);
  // `directory` and `hostDirectory` are the folder's paths; a file's record is taken from
  // the folder's records as the store has them.
  WPObject* awaken(WPFolder* folder, const std::string& directory,
                   const std::string& hostDirectory, const std::string& name,
                   WpsStorage storage);
  WPObject* instantiate(SOMClass* cls, WPFolder* folder, const std::string& name,
                        const WpsObjectRecord& record, WpsStorage storage);
  SOMClass* classForRecord(const WpsObjectRecord& record, SOMClass* expected, bool* kept,
                           bool* unknown);
  // The records of a folder directory from the store; a record that lies too deep is
  // reported (once).
  const WpsRecordFile& folderRecords(const std::string& directory);
  // The store's hook for a damaged record file: sets it aside and reports it.
  bool setDamagedRecordAside(const std::string& directory, const std::string& problem);
  void keepUnknownClassRecord(const std::string& directory, WpsObjectRecord* record);
  // The object's record into the store (written by the next flush).
  bool writeRecord(WPObject* object);
  WpsObjectRecord recordOf(WPObject* object);
  // wpSaveState and the record into the store.
  bool saveToStore(WPObject* object);
  // Writes the record that holds the object's (its own directory's, or its folder's) at
  // once; what went wrong, for the caller to say, or empty when it was written.
  std::string flushRecordOf(WPObject* object, std::string* directory);
  // Writes a new folder's own record at once. A folder without its record would show as a
  // plain one: when the record cannot be written, the folder is taken back (unmake) and the
  // person told why; FALSE then.
  bool keepNewFolder(WPObject* object, const DosResolvedPath& place, const std::string& name);
  // Takes back a new object (when made) whose storage `name` was made in the folder
  // directory `place` and whose record could not be written: it is released and what was made
  // for it on the disk goes.
  void unmake(WPObject* object, const DosResolvedPath& place, const std::string& name);
  // Reports a flush that failed; TRUE for one that succeeded.
  bool flushed(const WpsRecordStore::Flushed& outcome);
  std::string flushProblem(const WpsRecordStore::Flushed& outcome) const;
  void reportTooLong(const std::string& directory);
  // Calls the scheduler once until the next run of the deferred saves.
  void scheduleAfterInput();
  // Chooses a free name for the title in the folder and makes the object's storage there
  // with `make` (given the DOS path); a name found taken is chosen anew.
  bool placeNew(const std::string& directory, const std::string& hostDirectory,
                const std::string& title, const std::function<Made(const std::string&)>& make,
                std::string* freeTitle, std::string* name);
  void release(WPObject* object);
  void dormantTree(WPObject* object);
  // Another program's changes of one directory, applied (diskchanges.cpp).
  void applyDiskChanges(WpsFolderWatcher::Changes& changes);
  // `resolved` is the folder's directory resolved once for all the names (null when gone).
  void followName(WPFolder* folder, const std::string& directory, const DosResolvedPath* resolved,
                  const std::string& hostDirectory, const std::string& name, bool named,
                  std::vector<WPObject*>* added, std::vector<WPObject*>* gone,
                  std::vector<WPObject*>* changed);
  // Names moved between (or within) followed directories: the object moves, or takes its new
  // name, and keeps what it has.
  void followMovesIn(const WpsFolderWatcher::Changes& changes);
  void followRecords(WPFolder* folder, const std::string& directory,
                     const std::string& hostDirectory, std::vector<WPObject*>* added);
  // The object takes the place another program gave it on the disk: a new name in its
  // folder, or a name in another folder.
  void movedOnDisk(WPObject* object, const std::string& fromHostDirectory, WPFolder* target,
                   const std::string& hostDirectory, const std::string& name);
  // What the shell keeps of an object that another program removed goes, as a delete takes
  // it: its record, its names; then it and what is awake inside it are released.
  void goneFromDisk(WPObject* object, const std::string& directory,
                    const std::string& hostDirectory);
  void releaseTree(WPObject* object);
  // The awake object of a DOS path, found by its names without the disk.
  WPObject* awakeAlong(const std::string& dosPath);
  bool anyLocked(WPObject* object) const;
  bool anyViews(WPObject* object) const;
  void forgetPending(WPObject* object);
  // The start's walk of drive C:: stale temporaries go, the drive's shadows are indexed. The
  // host paths of the staged objects' directories it found.
  std::vector<std::string> sweepDriveC();
  // Deletes the staged objects of these directories whose makers are gone.
  void deleteLeftStaged(const std::vector<std::string>& hostDirectories);
  // Shadows follow their object when it, or a folder holding it or them, moves or is
  // renamed (from oldHost to newHost on the drive), and go when it is deleted.
  void shadowsAfterMove(const std::string& driveRoot, const std::string& oldHost,
                        const std::string& newHost);
  void relink(const std::string& driveRoot, const std::string& link, const std::string& target);
  void deleteShadows(const DosResolvedPath& gone);

  std::unique_ptr<WpsShellUi> ownUi_;
  WpsShellUi* ui_;
  std::string dataDirectory_;
  bool running_ = false;
  std::vector<WPFolder*> roots_;
  std::vector<WPObject*> pending_;
  std::function<void()> scheduler_;
  std::function<void()> endHandler_;
  bool afterInputScheduled_ = false;
  ULONG recordLockTimeout_;
  WpsRecordStore recordStore_;
  WpsNameIndex names_;
  WpsShadowIndex shadows_;
  WpsFolderWatcher watcher_;
  std::set<std::string> reported_;
  WpsDeleteRefusals deleteRefusals_;
  std::vector<M_WPObject*> initialisedClasses_;
  std::map<WPObject*, std::unique_ptr<DosDirectoryLock>> staged_;
  WpsViewList views_;
  HWND shellWindow_ = 0;
  WPObject* menuObject_ = nullptr;
  HWND popupMenu_ = 0;
  HWND recordContainer_ = 0;
  std::map<WPObject*, PRECORDCORE> records_;
  std::map<std::pair<HMODULE, ULONG>, HPOINTER> icons_;
  // The shell's own icon with the id WPS_ICON_..., loaded once; an icon under one of the
  // shell's marks, made once per icon and mark.
  HPOINTER shellIcon(ULONG resid);
  HPOINTER markedIcon(HPOINTER icon, ULONG mark);
  std::map<std::pair<HPOINTER, ULONG>, HPOINTER> markedIcons_;
};

// The installation's data directory: CLASSWRIGHT_DATA when set, else
// <directory of the program>/../share/classwright (DosQueryInstalledDataDirectory).
std::string WpsInstallationDirectory();
