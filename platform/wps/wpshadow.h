// WPShadow: a shadow stands for another object of the same drive. On the disk it is a
// symbolic link to that object's name (relative, so the drive may move on the host); its
// title is the link's name. wpclsNew takes the object in the setup key SHADOWID (its DOS
// path).
#pragma once

#include "platform/wps/wpabstract.h"

class WPShadow : public WPAbstract {
 public:
  // The object the shadow stands for, awakened and locked when fLock; null when it is gone.
  virtual WPObject* wpQueryShadowedObject(BOOL fLock);
  // A shadow of a shadow stands for the same object.
  WPObject* wpCreateShadowObject(WPFolder* Folder, BOOL fLock) override;
};

class M_WPShadow : public M_WPAbstract {
 public:
  PSZ wpclsQueryTitle() override;
  ULONG wpclsQueryIconData(PICONINFO pIconInfo) override;
  ULONG wpclsQueryStyle() override;
};
