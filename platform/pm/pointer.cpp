// Mouse pointers: the system pointers and pointers loaded from a module's resources.
#include "platform/pm/core.h"
#include "platform/pm/pmwin.h"
#include "platform/pm/resources.h"
#include "platform/som/module.h"

#include <map>

namespace {

// System handles begin at kSystemBase + 1, because shapeOf rejects kSystemBase itself; they are
// computed and have no entry in loaded().
constexpr HPOINTER kSystemBase = 0x1000;  // handle of system pointer n: kSystemBase + n
constexpr LONG kLastSystemPointer = SPTR_PROGRAM;

// The pointers loaded from modules, by handle.
std::map<HPOINTER, pm::PointerShape>& loaded() {
  static std::map<HPOINTER, pm::PointerShape> pointers;
  return pointers;
}

// Must start above the system range, which shapeOf tests first. It only counts up, so destroying a
// pointer does not free its handle for the next one.
HPOINTER nextLoaded = 0x2000;

// Returns false and leaves *shape untouched for 0, a destroyed pointer or an unknown handle.
bool shapeOf(HPOINTER hptr, pm::PointerShape* shape) {
  if (hptr > kSystemBase && hptr <= kSystemBase + kLastSystemPointer) {
    shape->systemPointer = static_cast<LONG>(hptr - kSystemBase);
    return true;
  }
  auto it = loaded().find(hptr);
  if (it == loaded().end()) return false;
  *shape = it->second;
  return true;
}

// A 0 in the core counts as the arrow, so callers get a handle that shapeOf accepts.
HPOINTER current() {
  HPOINTER p = pm::Core::get().pointer();
  return p != 0 ? p : kSystemBase + SPTR_ARROW;
}

}  // namespace

HPOINTER WinQuerySysPointer(HWND, LONG lId, BOOL) {
  if (lId < SPTR_ARROW || lId > kLastSystemPointer) return 0;
  return kSystemBase + static_cast<HPOINTER>(lId);
}

// Each call gives a new handle, even for the same resource. The shape points at the module's
// resource data and does not copy it.
HPOINTER WinLoadPointer(HWND, HMODULE hmod, ULONG idres) {
  const void* data = nullptr;
  if (DosGetResource(hmod, RT_POINTER, idres, &data) != NO_ERROR || data == nullptr) return 0;
  pm::PointerShape shape;
  shape.module = hmod;
  shape.resourceId = idres;
  shape.icon = static_cast<const IconTemplate*>(data);
  HPOINTER hptr = nextLoaded++;
  loaded()[hptr] = shape;
  return hptr;
}

// FALSE for a system pointer, since those are not in the map.
BOOL WinDestroyPointer(HPOINTER hptr) { return loaded().erase(hptr) != 0; }

BOOL WinSetPointer(HWND, HPOINTER hptrNew) {
  pm::PointerShape shape;
  if (!shapeOf(hptrNew, &shape)) return FALSE;
  // The driver hears only of real changes; setting the current pointer again succeeds silently.
  if (hptrNew == current()) return TRUE;
  pm::Core::get().setPointer(hptrNew);
  pm::Core::get().driver().pointerChanged(shape);
  return TRUE;
}

HPOINTER WinQueryPointer(HWND) { return current(); }

const IconTemplate* PmQueryPointerIcon(HPOINTER hptr) {
  auto it = loaded().find(hptr);
  return it == loaded().end() ? nullptr : it->second.icon;
}

// The result is an independent copy that keeps base's icon, module and id. Base overlays [a] and
// an overlay with icon b and overlays [c] give [a, b, c], bottom first.
HPOINTER PmOverlayPointer(HPOINTER base, HPOINTER overlay) {
  auto below = loaded().find(base);
  auto above = loaded().find(overlay);
  if (below == loaded().end() || above == loaded().end()) return 0;
  pm::PointerShape shape = below->second;
  shape.overlays.push_back(above->second.icon);
  shape.overlays.insert(shape.overlays.end(), above->second.overlays.begin(),
                        above->second.overlays.end());
  HPOINTER hptr = nextLoaded++;
  loaded()[hptr] = shape;
  return hptr;
}

std::vector<const IconTemplate*> PmQueryPointerOverlays(HPOINTER hptr) {
  auto it = loaded().find(hptr);
  return it == loaded().end() ? std::vector<const IconTemplate*>{} : it->second.overlays;
}
