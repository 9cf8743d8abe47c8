// Record files: the shell's saved data of the objects of one folder, kept in a hidden file
// inside the folder's directory, replaced atomically when it is written whole; the changes made
// since then wait beside it in the folder's change file (recordlog.h).
//
// The file is JSON that people can read: the folder's own record under "folder" and the
// records of the folder's other objects (data files, shadows) under "objects" by file name.
// A record holds the object's class name, its style, its title when that differs from its
// name on the disk, and its saved state: values by class name and key, each a text
// ({"text": ...}), a text that is not UTF-8 ({"hex": ...}, byte for byte) or a number
// ({"long": ...}).
#pragma once

#include "platform/dos/file.h"
#include "platform/dos/os2def.h"
#include "platform/wps/names.h"

#include <map>
#include <optional>
#include <string>

// The name of the record file in every folder's directory (hidden).
inline constexpr const char* kWpsRecordFileName = "FOLDER.REC";
// The name of the change file beside it (hidden too).
inline constexpr const char* kWpsChangeFileName = "FOLDER.LOG";
// The name of the file whose lock holds the folder's settings open (hidden, settingslock.h).
inline constexpr const char* kWpsSettingsLockName = "FOLDER.LCK";
// Whether a name is one of the folder's own files (the record file, the change file, the
// settings lock): never an object of the folder, and deleted with it.
bool WpsIsRecordFileName(const std::string& name);

struct WpsSavedValue {
  bool isLong = false;
  ULONG number = 0;
  std::string bytes;
  bool operator==(const WpsSavedValue&) const = default;
};

// Saved state: class name -> key -> value.
using WpsSavedState = std::map<std::string, std::map<ULONG, WpsSavedValue>>;

struct WpsObjectRecord {
  std::string className;
  ULONG style = 0;
  std::optional<std::string> title;
  WpsSavedState state;
  bool operator==(const WpsObjectRecord&) const = default;
};

// File name as spelled -> record; names that differ only in letter case are one entry, as
// they are one name on the disk.
using WpsRecordEntries = std::map<std::string, WpsObjectRecord, WpsNameLess>;

struct WpsRecordFile {
  std::optional<WpsObjectRecord> folder;
  WpsRecordEntries objects;
};

enum class WpsRecordStatus { Missing, Good, Damaged, PathTooLong };

// Reads the bytes of the record file of a directory: Missing, Good, PathTooLong (the record
// file's DOS path would be longer than a DOS path may be: the directory lies too deep for a
// record), or Damaged when it cannot be read (*problem says why).
WpsRecordStatus WpsReadRecordText(const std::string& directory, std::string* text,
                                  std::string* problem);

// Reads what fd is open on, to its end; false on a read error.
bool WpsReadAll(int fd, std::string* text);

// Writes the record file of a directory atomically; it is hidden from the moment it is in
// place. The text is WpsRecordFileText's; sync as the replace's commit takes it.
APIRET WpsWriteRecordFile(const std::string& directory, const WpsRecordFile& records);
APIRET WpsWriteRecordText(const std::string& directory, const std::string& text,
                          DosReplaceFile::Sync sync = DosReplaceFile::Sync::Synced);
// The same for the record file's path as just resolved.
APIRET WpsWriteRecordText(const DosResolvedPath& recordFile, const std::string& text,
                          DosReplaceFile::Sync sync);

// Renames a damaged record file to a free name "FOLDER.BAD", "FOLDER.BA1", ... beside it, so
// that the next write does not overwrite it; *keptAs gets the DOS path it was kept under.
APIRET WpsKeepRecordAside(const std::string& directory, std::string* keptAs);

// The text and JSON forms of records. Damaged: not JSON, or a value of the wrong type;
// *problem then says what is wrong.
std::string WpsRecordFileText(const WpsRecordFile& records);
WpsRecordStatus WpsParseRecordFile(const std::string& text, WpsRecordFile* records,
                                   std::string* problem);
