// WPObject and M_WPObject: the default behaviour of every object and class.
#include "platform/wps/wpobject.h"

#include "platform/som/module.h"
#include "platform/wps/desktop.h"
#include "platform/wps/help.h"
#include "platform/wps/names.h"
#include "platform/wps/resources.h"
#include "platform/wps/shell.h"
#include "platform/wps/wpfolder.h"

#include <charconv>
#include <cstring>
#include <iterator>
#include <string_view>

namespace {

// Gives objects and classes their default behaviour: saved values, setup strings, title, style,
// memory, locks, and the checks before a copy, move, shadow or delete. Arguments and style bits
// are tested here, while the work itself is passed to the current WpsShell. Shell() does not test
// for a missing shell, so methods that need one return their failure value before they use it.
// Saved values change in state_ at once and reach the disk by a later save. The class methods
// supply defaults for new objects, and the functions at the end keep window places as text among
// the saved values.
WpsShell& Shell() { return *WpsShell::current(); }

std::string Upper(std::string_view text) { return WpsUpperName(std::string(text)); }

}  // namespace

void WPObject::wpInitData() {}
void WPObject::wpUnInitData() {}
BOOL WPObject::wpSaveState() { return TRUE; }
BOOL WPObject::wpRestoreState(ULONG) { return TRUE; }

BOOL WPObject::wpSaveDeferred() {
  if (WpsShell::current() == nullptr) return FALSE;
  Shell().requestSave(this);
  return TRUE;
}

BOOL WPObject::wpSaveImmediate() {
  if (WpsShell::current() == nullptr) return FALSE;
  return Shell().saveNow(this) ? TRUE : FALSE;
}

BOOL WPObject::wpSaveString(PSZ pszClass, ULONG ulKey, PSZ pszValue) {
  if (pszClass == nullptr) return FALSE;
  auto& values = state_[pszClass];
  if (pszValue == nullptr) {
    values.erase(ulKey);
  } else {
    WpsSavedValue value;
    value.bytes = pszValue;
    values[ulKey] = value;
  }
  // While saving_ is set no save is queued; otherwise a wpSaveState that stores its values here
  // would ask for another save each time.
  if (!saving_) wpSaveDeferred();
  return TRUE;
}

BOOL WPObject::wpSaveLong(PSZ pszClass, ULONG ulKey, ULONG ulValue) {
  if (pszClass == nullptr) return FALSE;
  WpsSavedValue value;
  value.isLong = true;
  value.number = ulValue;
  // Replaces whatever the key held, a text included; from then on wpRestoreString gives FALSE for
  // it.
  state_[pszClass][ulKey] = value;
  if (!saving_) wpSaveDeferred();
  return TRUE;
}

BOOL WPObject::wpRestoreString(PSZ pszClass, ULONG ulKey, PSZ pszValue, PULONG pcbValue) {
  if (pszClass == nullptr || pcbValue == nullptr) return FALSE;
  auto values = state_.find(pszClass);
  if (values == state_.end()) return FALSE;
  auto found = values->second.find(ulKey);
  if (found == values->second.end() || found->second.isLong) return FALSE;
  const std::string& bytes = found->second.bytes;
  ULONG needed = static_cast<ULONG>(bytes.size() + 1);
  if (pszValue == nullptr) {
    *pcbValue = needed;
    return TRUE;
  }
  // For "ABC" needed is 4: a buffer of 3 gets nothing copied, FALSE and the size 4, so the caller
  // can enlarge it and call again.
  if (*pcbValue < needed) {
    *pcbValue = needed;
    return FALSE;
  }
  std::memcpy(pszValue, bytes.data(), bytes.size());
  pszValue[bytes.size()] = '\0';
  *pcbValue = needed;
  return TRUE;
}

BOOL WPObject::wpRestoreLong(PSZ pszClass, ULONG ulKey, PULONG pulValue) {
  if (pszClass == nullptr || pulValue == nullptr) return FALSE;
  auto values = state_.find(pszClass);
  if (values == state_.end()) return FALSE;
  auto found = values->second.find(ulKey);
  if (found == values->second.end() || !found->second.isLong) return FALSE;
  *pulValue = found->second.number;
  return TRUE;
}

// Pairs are taken from left to right, and a failed one makes the result FALSE without stopping the
// rest. Unknown keys are passed over without an error, since a subclass may handle them. Nothing
// is trimmed, so a blank beside a key or a YES keeps it from matching.
BOOL WPObject::wpSetup(PSZ pszSetupString) {
  if (pszSetupString == nullptr) return TRUE;
  std::string_view rest(pszSetupString);
  BOOL ok = TRUE;
  while (!rest.empty()) {
    std::size_t end = rest.find(';');
    std::string_view pair = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    std::size_t equals = pair.find('=');
    // Skips a piece without an equals sign, such as the empty one between the semicolons in
    // "TITLE=A;;TEMPLATE=YES".
    if (equals == std::string_view::npos) continue;
    std::string key = Upper(pair.substr(0, equals));
    // Only the first equals sign divides: "TITLE=a=b" gives the title "a=b". A semicolon cannot be
    // part of a value, as there is no escape for it.
    std::string value(pair.substr(equals + 1));
    if (key == "TITLE") {
      std::string title = value;
      if (!wpSetTitle(title.data())) ok = FALSE;
    } else if (key == "TEMPLATE") {
      std::string answer = Upper(value);
      if (answer == "YES") {
        wpSetStyle(wpQueryStyle() | OBJSTYLE_TEMPLATE);
      } else if (answer == "NO") {
        wpSetStyle(wpQueryStyle() & ~OBJSTYLE_TEMPLATE);
      } else {
        ok = FALSE;
      }
    }
  }
  return ok;
}

// Points into the object's own string, so it must not be freed or kept past a change of title or
// the end of the object.
PSZ WPObject::wpQueryTitle() { return title_.data(); }

BOOL WPObject::wpSetTitle(PSZ pszNewTitle) {
  if (pszNewTitle == nullptr || WpsShell::current() == nullptr) return FALSE;
  // Asks wpQueryStyle rather than style_, so that the bits added for shell folders count too.
  if (wpQueryStyle() & OBJSTYLE_NORENAME) return FALSE;
  return Shell().renameObject(this, pszNewTitle) ? TRUE : FALSE;
}

ULONG WPObject::wpQueryStyle() {
  // The folders the shell stands on are never deleted, moved or renamed, whatever their
  // saved style says.
  if (storage_ == WpsStorage::Directory && WpsIsShellFolder(this))
    return style_ | OBJSTYLE_NODELETE | OBJSTYLE_NOMOVE | OBJSTYLE_NORENAME;
  return style_;
}

BOOL WPObject::wpSetStyle(ULONG ulNewStyle) {
  style_ = ulNewStyle;
  wpSaveDeferred();
  return TRUE;
}

PBYTE WPObject::wpAllocMem(ULONG cbBytes, PULONG prc) { return memory_.allocate(cbBytes, prc); }

BOOL WPObject::wpFreeMem(PBYTE pByte) { return memory_.free(pByte) ? TRUE : FALSE; }

WPFolder* WPObject::wpQueryFolder() { return folder_; }

BOOL WPObject::wpLockObject() {
  ++locks_;
  return TRUE;
}

BOOL WPObject::wpUnlockObject() {
  // The count is unsigned; going below 0 would wrap to a huge number of locks.
  if (locks_ == 0) return FALSE;
  --locks_;
  return TRUE;
}

WPObject* WPObject::wpCopyObject(WPFolder* Folder, BOOL fLock) {
  if (Folder == nullptr || WpsShell::current() == nullptr) return nullptr;
  if (wpQueryStyle() & OBJSTYLE_NOCOPY) return nullptr;
  return Shell().copyObject(this, Folder, fLock, false);
}

// Needs the template bit but does not look at OBJSTYLE_NOCOPY. The true passed to copyObject is
// what sets this apart from wpCopyObject, and the hook runs on the new object, not on the
// template.
WPObject* WPObject::wpCreateFromTemplate(WPFolder* folder, BOOL fLock) {
  if (folder == nullptr || WpsShell::current() == nullptr) return nullptr;
  if ((wpQueryStyle() & OBJSTYLE_TEMPLATE) == 0) return nullptr;
  WPObject* made = Shell().copyObject(this, folder, fLock, true);
  if (made != nullptr) made->wpCopiedFromTemplate();
  return made;
}

void WPObject::wpCopiedFromTemplate() {}

WPObject* WPObject::wpCreateShadowObject(WPFolder* Folder, BOOL fLock) {
  if (Folder == nullptr || WpsShell::current() == nullptr) return nullptr;
  if (wpQueryStyle() & OBJSTYLE_NOLINK) return nullptr;
  // The class is looked up by name; if it is not found or is no M_WPObject, the cast gives null
  // and no shadow is made.
  auto* shadowClass = dynamic_cast<M_WPObject*>(
      SOMClassMgrObject->somFindClass(somIdFromString("WPShadow"), 0, 0));
  if (shadowClass == nullptr) return nullptr;
  // The shadow learns its target from the path in the setup string, as the path stands at this
  // moment.
  std::string setup = "SHADOWID=" + realPath();
  return shadowClass->wpclsNew(wpQueryTitle(), setup.data(), Folder, fLock);
}

BOOL WPObject::wpMoveObject(WPFolder* Folder) {
  if (Folder == nullptr || WpsShell::current() == nullptr) return FALSE;
  if (wpQueryStyle() & OBJSTYLE_NOMOVE) {
    // A refused move is told to the person, while a refused copy or shadow just returns null.
    Shell().ui().messageBox("\"" + title_ + "\" cannot be moved.", "Move",
                            MB_OK | MB_ERROR | MB_MOVEABLE);
    return FALSE;
  }
  return Shell().moveObject(this, Folder) ? TRUE : FALSE;
}

ULONG WPObject::wpDelete(ULONG fConfirmations) {
  // The style is tested before the question, so nobody is asked about an object that cannot go.
  if (WpsShell::current() == nullptr || !WpsDeleteAllowed(this)) return NO_DELETE;
  if ((fConfirmations & CONFIRM_DELETE) && !Shell().confirmDelete(this)) return CANCEL_DELETE;
  // The object may be freed when this returns, so only the result is passed on.
  return Shell().deleteRun(this, [this] { return Shell().destroyObject(this); });
}

BOOL WPObject::wpDisplayHelp(ULONG HelpPanelId, PSZ HelpLibrary) {
  if (HelpLibrary == nullptr || WpsShell::current() == nullptr) return FALSE;
  return WpsShowHelp(Shell(), HelpPanelId, HelpLibrary) ? TRUE : FALSE;
}

BOOL WPObject::wpQueryDefaultHelp(PULONG pHelpPanelId, PSZ HelpLibrary) {
  return WpsGiveHelp(pHelpPanelId, HelpLibrary, WpsObjectHelpPanel(this), kWpsHelpLibrary);
}

// Needs a current shell when the object may not be deleted, because the message goes through it;
// callers check for one first.
bool WpsDeleteAllowed(WPObject* object) {
  if ((object->wpQueryStyle() & OBJSTYLE_NODELETE) == 0) return true;
  WpsShell::current()->ui().messageBox(
      "\"" + std::string(object->wpQueryTitle()) + "\" cannot be deleted.", "Delete",
      MB_OK | MB_ERROR | MB_MOVEABLE);
  return false;
}

M_WPObject* WPObject::classObject() const { return dynamic_cast<M_WPObject*>(somGetClass()); }

// Built from the chain of folders on each call, so it follows a move or rename of any folder
// above. For X in DESKTOP on drive C: the root gives "C:\", then "C:\DESKTOP", then
// "C:\DESKTOP\X".
std::string WPObject::realPath() const {
  if (folder_ == nullptr) return name_ + "\\";
  return WpsJoinPath(folder_->realPath(), name_);
}

void WPObject::somUninit() {
  // Read before releaseAll, which empties the count. As arguments of one call the two could run in
  // either order. The parent's somUninit comes last, while the members are still in use until
  // then.
  std::size_t bytes = memory_.bytesHeld();
  WpsReportLeakedBlocks(title_.c_str(), memory_.releaseAll(), bytes);
  SOMObject::somUninit();
}

PSZ M_WPObject::wpclsQueryTitle() {
  static char title[] = "Object";
  return title;
}

// Sets three fields and leaves the others as the caller had them; a null description just asks for
// the size. That size is seven fields of 4 bytes, 28, and not sizeof, which is larger where
// pointers take 8 bytes.
ULONG M_WPObject::wpclsQueryIconData(PICONINFO pIconInfo) {
  if (pIconInfo != nullptr) {
    pIconInfo->fFormat = ICON_RESOURCE;
    DosQueryModuleHandle(kWpsShellModule, &pIconInfo->hmod);
    pIconInfo->resid = WPS_ICON_OBJECT;
  }
  return ICONINFO_SIZE;
}

ULONG M_WPObject::wpclsQueryDefaultView() { return OPEN_SETTINGS; }

// Subclasses get this bit unless they override the method. Its value 0x10 is
// OBJSTYLE_NOTDEFAULTICON in an object's style, so it must not be copied to objects.
ULONG M_WPObject::wpclsQueryStyle() { return CLSSTYLE_NEVERTEMPLATE; }

BOOL M_WPObject::wpclsQuerySettingsPageSize(PSIZEL pSize) {
  if (pSize == nullptr) return FALSE;
  pSize->cx = 260;
  pSize->cy = 150;
  return TRUE;
}

void M_WPObject::wpclsInitData() {}
void M_WPObject::wpclsUnInitData() {}

WPObject* M_WPObject::wpclsNew(PSZ pszTitle, PSZ pszSetupEnv, WPFolder* Folder, BOOL fLock) {
  if (Folder == nullptr || WpsShell::current() == nullptr) return nullptr;
  return Shell().createObject(this, pszTitle, pszSetupEnv, Folder, fLock);
}

namespace {

std::string PlaceText(const WpsPlace& place) {
  return std::to_string(place.x) + " " + std::to_string(place.y) + " " +
         std::to_string(place.cx) + " " + std::to_string(place.cy);
}

// Four whole numbers, one blank between each: nothing else is a place.
bool ParsePlace(std::string_view text, WpsPlace* place) {
  // The order here must match PlaceText, or saved places would be read back with their fields
  // exchanged.
  LONG* fields[] = {&place->x, &place->y, &place->cx, &place->cy};
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    if (i > 0) {
      if (at == end || *at != ' ') return false;
      ++at;
    }
    // Takes a minus sign but no leading blank or plus, and fails on a number too large for LONG.
    // "10 20 300 200" passes; "10  20 300 200" fails at the second blank. Fields read before a
    // failure are already written.
    auto [next, error] = std::from_chars(at, end, *fields[i]);
    if (error != std::errc()) return false;
    at = next;
  }
  return at == end;
}

}  // namespace

bool WpsRestorePlace(WPObject* object, PSZ className, ULONG key, WpsPlace* place) {
  ULONG size = 0;
  // Sizes include the closing zero. Four 32-bit numbers with signs need at most 44 characters, 3
  // blanks and the zero, 48 in all, so a text over 64 is no place.
  if (!object->wpRestoreString(className, key, nullptr, &size) || size < 2 || size > 64)
    return false;
  std::string text(size, '\0');
  if (!object->wpRestoreString(className, key, text.data(), &size)) return false;
  text.resize(size - 1);
  WpsPlace read;
  // Parsed into a local first, so the caller's place stays as it was on failure. Width and height
  // must be positive, while x and y may be negative.
  if (!ParsePlace(text, &read) || read.cx <= 0 || read.cy <= 0) return false;
  *place = read;
  return true;
}

void WpsSavePlace(WPObject* object, PSZ className, ULONG key, const WpsPlace& place) {
  WpsPlace saved;
  // An equal place is not stored again, which spares a queued save; a missing or unreadable one is
  // overwritten.
  if (WpsRestorePlace(object, className, key, &saved) && saved == place) return;
  std::string text = PlaceText(place);
  object->wpSaveString(className, key, text.data());
}
