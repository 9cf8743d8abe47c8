/*
 * Builds page-file paths and copies, moves or deletes the whole set of pages that share an ID. The
 * set operations walk all page numbers and pass over those without a file, so a partly written
 * notebook is handled like a full one. They take the hidden attribute off a file before working on
 * it and put it back on what remains. A failure on one page does not stop the others.
 */
#include "quillery/records/pagestore.h"

#include <cstdio>
#include <strings.h>

#include "platform/dos/attributes.h"
#include "platform/dos/fileops.h"
#include "quillery/object/notebookdata.h"
#include "quillery/records/notebookid.h"
#include "quillery/records/pagefile.h"

std::string JoinPath(const std::string& directory, const std::string& name) {
  if (directory.size() == 3) return directory + name;
  return directory + "\\" + name;
}

std::string PageFileName(const std::string& notebookId, int page) {
  char number[8];
  // Page 5 gives "P05.NBK", seven characters and the terminator, which fills the buffer exactly. A
  // page number of three digits would be cut short.
  std::snprintf(number, sizeof number, "P%02d.NBK", page);
  return notebookId + number;
}

std::string PageFilePath(const std::string& directory, const std::string& notebookId,
                         int page) {
  return JoinPath(directory, PageFileName(notebookId, page));
}

std::string PageFilePath(WPObject* somSelf, int page) {
  ClassNotebookData* data = ClassNotebookGetData(somSelf);
  // Without notebook data there is no directory or ID to build from, so callers get an empty path.
  if (!data) return std::string();
  return PageFilePath(data->notebookDirectory, data->notebookId, page);
}

void CopyPageSet(const std::string& directory, const std::string& oldId,
                 const std::string& newId) {
  for (int page = kFirstPage; page <= kLastPage; ++page) {
    std::string source = PageFilePath(directory, oldId, page);
    std::string target = PageFilePath(directory, newId, page);
    if (!DosPathExists(source.c_str())) continue;  // that page was never written
    SetFileAttributes(source, FILE_NORMAL);
    // A file already at the target is replaced. The source becomes hidden again whether or not the
    // copy worked.
    bool copied = DosCopy(source.c_str(), target.c_str(), DCPY_EXISTING) == NO_ERROR;
    SetFileAttributes(source, FILE_HIDDEN);
    if (copied) SetFileAttributes(target, FILE_HIDDEN);
  }
}

namespace {

// Whether a directory holds any page file of an ID.
bool HoldsPageFiles(const std::string& directory, const std::string& notebookId) {
  // A single file is enough to count as a clash, since the whole set moves under one ID.
  for (int page = kFirstPage; page <= kLastPage; ++page)
    if (DosPathExists(PageFilePath(directory, notebookId, page).c_str())) return true;
  return false;
}

}  // namespace

bool MovePageSet(std::string* notebookId, const std::string& oldDirectory,
                 const std::string& newDirectory) {
  if (oldDirectory.empty() || strcasecmp(oldDirectory.c_str(), newDirectory.c_str()) == 0)
    return true;
  std::string newId = *notebookId;
  // The new ID is settled before the first file moves, because every target name depends on it.
  // With no clash the ID is kept and nothing is drawn.
  if (HoldsPageFiles(newDirectory, newId) && !DrawNotebookId(newDirectory, &newId)) return false;
  for (int page = kFirstPage; page <= kLastPage; ++page) {
    // The source name still needs the old ID, so the caller's ID is changed only after the loop.
    std::string source = PageFilePath(oldDirectory, *notebookId, page);
    std::string target = PageFilePath(newDirectory, newId, page);
    if (!DosPathExists(source.c_str())) continue;
    SetFileAttributes(source, FILE_NORMAL);
    // The source is deleted only after its copy succeeded, so a page is not lost when the copy
    // fails. If the delete fails, the page exists in both directories.
    bool copied = DosCopy(source.c_str(), target.c_str(), DCPY_EXISTING) == NO_ERROR;
    // A page file that stays where it is stays hidden as well.
    if (!copied || DosDelete(source.c_str()) != NO_ERROR) SetFileAttributes(source, FILE_HIDDEN);
    if (copied) SetFileAttributes(target, FILE_HIDDEN);
  }
  *notebookId = newId;
  return true;
}

void DeletePageSet(const std::string& directory, const std::string& notebookId) {
  for (int page = kFirstPage; page <= kLastPage; ++page) {
    std::string path = PageFilePath(directory, notebookId, page);
    if (!DosPathExists(path.c_str())) continue;
    // A read-only file cannot be deleted, so the attributes are cleared first. The result of the
    // delete is not checked, and the loop goes on to the next page.
    SetFileAttributes(path, FILE_NORMAL);
    DosDelete(path.c_str());
  }
}
