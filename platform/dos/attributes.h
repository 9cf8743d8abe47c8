// File attributes and the standard file information (FIL_STANDARD, FILESTATUS3).
//
// The attribute bits live in the extended attribute user.DOSATTRIB where Samba keeps them, so
// a drive shared with OS/2 or Windows machines shows the same flags. Both of Samba's forms are
// read: the text "0x" and hex ("0x2" for hidden) and its binary form (versions 1 to 5, see
// dosattrib.h). A file whose value has the binary form keeps it when its attributes change:
// only the attribute field is rewritten, the creation time and the other fields stay. Other
// files get the text form. A value of no known form reads as no value and stays until the
// attributes are changed. Read-only is also the host's write permission: setting it clears every
// write bit, setting attributes without it gives the owner write permission back.
// A file without a value reads as FILE_NORMAL (not archived: the files that the system
// writes itself are normal or hidden, and a file made with a host tool shows no flag), plus
// FILE_READONLY when the host file is not writable and FILE_DIRECTORY for a directory.
#pragma once

#include "platform/dos/os2def.h"

#define FILE_NORMAL 0x0000
#define FILE_READONLY 0x0001
#define FILE_HIDDEN 0x0002
#define FILE_SYSTEM 0x0004
#define FILE_DIRECTORY 0x0010
#define FILE_ARCHIVED 0x0020

#define FIL_STANDARD 1

#define DSPI_WRTTHRU 0x10

// Local dates and times in the packed form of the file system (years from 1980).
struct FDATE {
  USHORT day : 5;
  USHORT month : 4;
  USHORT year : 7;
};
struct FTIME {
  USHORT twosecs : 5;
  USHORT minutes : 6;
  USHORT hours : 5;
};
typedef FDATE* PFDATE;
typedef FTIME* PFTIME;

struct FILESTATUS3 {
  FDATE fdateCreation;
  FTIME ftimeCreation;
  FDATE fdateLastAccess;
  FTIME ftimeLastAccess;
  FDATE fdateLastWrite;
  FTIME ftimeLastWrite;
  ULONG cbFile;       // size, at most 0xFFFFFFFF
  ULONG cbFileAlloc;  // space taken on the disk
  ULONG attrFile;     // FILE_* bits
};
typedef FILESTATUS3* PFILESTATUS3;

// Fills a FILESTATUS3 (infoLevel FIL_STANDARD, else ERROR_INVALID_LEVEL; a smaller buffer gives
// ERROR_BUFFER_OVERFLOW). ERROR_FILE_NOT_FOUND for a missing file, ERROR_PATH_NOT_FOUND when
// its directory is missing.
APIRET DosQueryPathInfo(PCSZ path, ULONG infoLevel, PVOID info, ULONG infoSize);

// Sets the attributes as a whole from attrFile (FILE_READONLY, FILE_HIDDEN, FILE_SYSTEM,
// FILE_ARCHIVED; FILE_DIRECTORY is ignored, other bits give ERROR_INVALID_PARAMETER) and the
// last-write and last-access times that are not zero. The stored value is written only when
// the bits change. ERROR_EAS_NOT_SUPPORTED, with nothing changed, where the file system keeps
// no user extended attributes.
APIRET DosSetPathInfo(PCSZ path, ULONG infoLevel, PVOID info, ULONG infoSize, ULONG options);
