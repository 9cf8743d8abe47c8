// WPFileSystem: objects that are a file or a directory of their own.
#pragma once

#include "platform/wps/wpobject.h"

class WPFileSystem : public WPObject {
 public:
  // The object's full DOS path (fQualified) or its name on the disk. With a null buffer
  // *pcb gets the size with the closing zero; FALSE, with *pcb the size needed, when the
  // buffer of *pcb bytes is too small.
  virtual BOOL wpQueryRealName(PSZ pszFilename, PULONG pcb, BOOL fQualified);
  // The DOS attributes (FILE_READONLY, FILE_HIDDEN, FILE_SYSTEM, FILE_ARCHIVED, and
  // FILE_DIRECTORY for a folder) and setting them; setting keeps FILE_DIRECTORY as it is.
  virtual ULONG wpQueryAttr();
  virtual BOOL wpSetAttr(ULONG attrFile);

  // The file pages in front of the General page: the real name, the dates, the attributes.
  BOOL wpAddSettingsPages(HWND hwndNotebook) override;
  virtual ULONG wpAddFile1Page(HWND hwndNotebook);
  virtual ULONG wpAddFile2Page(HWND hwndNotebook);
  virtual ULONG wpAddFile3Page(HWND hwndNotebook);
};

class M_WPFileSystem : public M_WPObject {
 public:
  PSZ wpclsQueryTitle() override;
  ULONG wpclsQueryStyle() override;
  // The object of a DOS path (awakened): a folder, a data file or a shadow, whatever class
  // the path's record names; "C:" and "C:\" give the root folder. Null when nothing is
  // there.
  virtual WPObject* wpclsQueryObjectFromPath(PSZ pszFQPath);
};
