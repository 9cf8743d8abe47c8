// WPShadow.
#include "platform/wps/wpshadow.h"

#include "platform/wps/resources.h"

#include "platform/wps/shell.h"

WPObject* WPShadow::wpQueryShadowedObject(BOOL fLock) {
  if (WpsShell::current() == nullptr) return nullptr;
  WPObject* target = WpsShell::current()->shadowTarget(this);
  // The lock is taken on the target, not on the shadow, so the caller must unlock the object it
  // was given.
  if (target != nullptr && fLock) target->wpLockObject();
  return target;
}

WPObject* WPShadow::wpCreateShadowObject(WPFolder* Folder, BOOL fLock) {
  // Asked for without a lock, as the target is needed only for this call. Should the target be a
  // shadow too, its own override passes the request on again.
  WPObject* target = wpQueryShadowedObject(FALSE);
  if (target == nullptr) return nullptr;
  return target->wpCreateShadowObject(Folder, fLock);
}

ULONG M_WPShadow::wpclsQueryIconData(PICONINFO pIconInfo) {
  ULONG size = M_WPAbstract::wpclsQueryIconData(pIconInfo);
  if (pIconInfo != nullptr) pIconInfo->resid = WPS_ICON_SHADOW;
  return size;
}

PSZ M_WPShadow::wpclsQueryTitle() {
  static char title[] = "Shadow";
  return title;
}

ULONG M_WPShadow::wpclsQueryStyle() { return CLSSTYLE_NEVERTEMPLATE; }
