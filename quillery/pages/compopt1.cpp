// Compiler Options page 1: where the SOM compiler lives, the SOM version, the include path,
// the output directory, the OIDL file name and the compiler's buffer sizes. The output
// directory is also the notebook directory: a new one takes the page set along.
#include <strings.h>

#include <string>

#include "platform/dos/currentdir.h"
#include "platform/wps/wpobject.h"
#include "quillery/pages/compopt1_ids.h"
#include "quillery/pages/pageframe.h"
#include "quillery/pages/pages.h"
#include "quillery/records/compopt.h"
#include "quillery/records/pagestore.h"

namespace {

using namespace compopt1_ids;

constexpr int kPage = 1;

// How a field's text is checked before it replaces the stored one.
enum class Check { None, Directory, Digits, OidlFile };

// The entry fields of the page and the texts of the record that they edit. Every field but
// the include path keeps the stored text when it is left empty.
struct Field {
  USHORT id;
  PSZ CompilerSetupRecord::*text;
  Check check;
  bool storesEmpty;
};
constexpr Field kFields[] = {
    {kCompilerField, &CompilerSetupRecord::compilerDirectory, Check::Directory, false},
    {kIncludeField, &CompilerSetupRecord::includePath, Check::None, true},
    {kOutputField, &CompilerSetupRecord::outputDirectory, Check::Directory, false},
    {kCommentBufferField, &CompilerSetupRecord::commentBufferSize, Check::Digits, false},
    {kStringSpaceField, &CompilerSetupRecord::stringSpace, Check::Digits, false},
    {kOidlFileField, &CompilerSetupRecord::oidlFileName, Check::OidlFile, false},
};

const Field* FindField(USHORT id) {
  for (const Field& field : kFields)
    if (field.id == id) return &field;
  return nullptr;
}

void Create(HWND page, MPARAM mp2) {
  ClassNotebookData* data = PageCreate(page, mp2, kPage);
  if (data == nullptr) return;
  const CompilerSetupRecord& record = *data->slots.compilerSetup;
  for (const Field& field : kFields) {
    SetEntryLimit(page, field.id);
    ShowText(page, field.id, record.*field.text);
  }
  SetCheck(page, kV10Button, record.v10Flag);
  SetCheck(page, kV20Button, record.v20Flag);
  data->somVersionFlag = record.v10Flag;
}

// The two radio buttons into the record; the notebook's SOM version follows the V1.0 flag and
// is saved with the object when it changes.
void ReadVersionButtons(HWND page, ClassNotebookData& data, CompilerSetupRecord& record) {
  record.v10Flag = QueryCheck(page, kV10Button);
  record.v20Flag = QueryCheck(page, kV20Button);
  if (data.somVersionFlag == record.v10Flag) return;
  data.somVersionFlag = record.v10Flag;
  PageNotebook(page)->wpSaveDeferred();
}

// A directory is accepted when it can be made the current directory.
bool IsDirectory(const std::string& text) { return DosSetCurrentDir(text.c_str()) == NO_ERROR; }

// A directory named with its drive and from its root ("D:\WORK") stands as typed. One without
// its drive or relative to the current directory ("\", ".") would give no path once the page
// files and the OIDL file are joined to it: it is taken as the full path of the directory it
// named, which was just made the current directory of its drive.
std::string FullDirectory(const std::string& text) {
  bool hasDrive = text.size() >= 2 && text[1] == ':';
  if (hasDrive && text.size() >= 3 && text[2] == '\\') return text;
  ULONG disk = 0;
  ULONG drives = 0;
  if (hasDrive) {
    char letter = static_cast<char>(text[0] & ~0x20);
    disk = static_cast<ULONG>(letter - 'A' + 1);
  } else if (DosQueryCurrentDisk(&disk, &drives) != NO_ERROR) {
    return text;
  }
  char current[CCHMAXPATH] = {};
  ULONG length = sizeof current;
  if (DosQueryCurrentDir(disk, reinterpret_cast<PBYTE>(current), &length) != NO_ERROR)
    return text;
  return std::string(1, static_cast<char>('A' + disk - 1)) + ":\\" + current;
}

// The page set follows a new output directory, which becomes the notebook directory.
void MovePageFiles(HWND page, ClassNotebookData& data, const std::string& outputDirectory) {
  std::string notebookDirectory(DataText(data.notebookDirectory));
  if (notebookDirectory.empty() ||
      strcasecmp(notebookDirectory.c_str(), outputDirectory.c_str()) == 0)
    return;
  std::string id(DataText(data.notebookId));
  WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_WAIT, FALSE));
  bool moved = MovePageSet(&id, notebookDirectory, outputDirectory);
  WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
  // With no ID free in the output directory the set stays where it is, and so does the
  // notebook directory.
  if (!moved) return;
  SetDataText(data.notebookId, id);
  SetDataText(data.notebookDirectory, outputDirectory);
  PageNotebook(page)->wpSaveDeferred();
}

// A field that lost the focus: its text, checked, replaces the stored one; a refused text
// gives the beep and the field shows the stored one again.
void StoreField(HWND page, const Field& field, ClassNotebookData& data,
                CompilerSetupRecord& record) {
  std::string text = ItemText(page, field.id);
  if (text.empty() && !field.storesEmpty) return;
  PSZ& stored = record.*field.text;
  bool refused = (field.check == Check::Directory && !IsDirectory(text)) ||
                 (field.check == Check::Digits && !AllDigits(text));
  if (refused) {
    RefuseText(page, field.id, stored);
    return;
  }
  if (field.check == Check::OidlFile && text.find('.') == std::string::npos) {
    text += ".csc";
    ShowText(page, field.id, text.c_str());
  }
  if (field.check == Check::Directory) {
    std::string full = FullDirectory(text);
    if (full != text) {
      text = full;
      ShowText(page, field.id, text.c_str());
    }
  }
  PageMemory(page).setText(&stored, text);
  if (field.id == kOutputField) MovePageFiles(page, data, text);
}

void Control(HWND page, MPARAM mp1) {
  ClassNotebookData* data = PageData(page);
  if (data == nullptr || data->slots.compilerSetup == nullptr) return;
  CompilerSetupRecord& record = *data->slots.compilerSetup;
  if (NotifyCode(mp1) == EN_KILLFOCUS)
    if (const Field* field = FindField(ControlId(mp1))) StoreField(page, *field, *data, record);
  if (ReadsButtons(mp1)) ReadVersionButtons(page, *data, record);
}

}  // namespace

MRESULT EXPENTRY compopt1(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  static constexpr PageHandlers kHandlers{.create = Create, .control = Control};
  return PageProcedure(kPage, kHandlers, hwnd, msg, mp1, mp2);
}
