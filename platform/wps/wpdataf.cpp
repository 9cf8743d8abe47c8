// WPDataFile.
#include "platform/wps/wpdataf.h"

#include "platform/wps/resources.h"

// Supplies the class defaults of plain files on top of the file system class.
ULONG M_WPDataFile::wpclsQueryIconData(PICONINFO pIconInfo) {
  ULONG size = M_WPFileSystem::wpclsQueryIconData(pIconInfo);
  // Set after the base call, which could overwrite it.
  if (pIconInfo != nullptr) pIconInfo->resid = WPS_ICON_DATAFILE;
  return size;
}

PSZ M_WPDataFile::wpclsQueryTitle() {
  static char title[] = "Data File";
  return title;
}

// Drops the base's CLSSTYLE_NEVERTEMPLATE.
ULONG M_WPDataFile::wpclsQueryStyle() { return 0; }

ULONG M_WPDataFile::wpclsQueryDefaultView() { return OPEN_SETTINGS; }
