// WPDataFile: a plain file.
#pragma once

#include "platform/wps/wpfilesys.h"

// Adds nothing per object to WPFileSystem; data files differ only in the class answers overridden
// below.
class WPDataFile : public WPFileSystem {};

class M_WPDataFile : public M_WPFileSystem {
 public:
  PSZ wpclsQueryTitle() override;
  ULONG wpclsQueryIconData(PICONINFO pIconInfo) override;
  ULONG wpclsQueryStyle() override;
  ULONG wpclsQueryDefaultView() override;
};
