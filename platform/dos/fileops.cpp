// Copy, delete and move on top of the path resolver; copies go through a temporary file.
#include "platform/dos/fileops.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>

#include "platform/dos/attrstore.h"
#include "platform/dos/hostio.h"
#include "platform/dos/nameindex.h"
#include "platform/dos/path.h"
#include "platform/dos/temporary.h"

namespace {

// Separates a missing last name from a missing directory on the way: with D:\A present and D:\A\B
// absent, D:\A\B gives ERROR_FILE_NOT_FOUND and D:\A\B\C gives ERROR_PATH_NOT_FOUND.
APIRET MissingError(const DosResolvedPath& resolved) {
  return resolved.parentExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

// Appends the whole of the file open on in to out.
APIRET CopyBytes(int in, int out) {
  // A regular file of 300 KB typically takes reads of 131072, 131072 and 45056 bytes, then one of
  // 0 that ends the loop.
  constexpr std::size_t kChunk = 128 * 1024;
  std::unique_ptr<char[]> chunk = std::make_unique<char[]>(kChunk);
  for (;;) {
    ssize_t got = ::read(in, chunk.get(), kChunk);
    if (got == 0) return NO_ERROR;
    if (got < 0) {
      if (errno == EINTR) continue;
      return ERROR_READ_FAULT;
    }
    APIRET rc = DosHostWriteAll(out, chunk.get(), static_cast<std::size_t>(got));
    if (rc != NO_ERROR) return rc;
  }
}

// Writes the temporary's content (the old target when appending, then the source), carries
// the source's attributes and syncs it.
APIRET FillTemporary(int temporary, const std::string& source, const std::string& target,
                     ULONG options) {
  if (options & DCPY_APPEND) {
    // The old content goes in first because both copies write at the temporary's current offset. A
    // target that does not exist (ENOENT) is no error: the append then becomes a plain copy.
    int old = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    if (old >= 0) {
      APIRET rc = CopyBytes(old, temporary);
      ::close(old);
      if (rc != NO_ERROR) return rc;
    } else if (errno != ENOENT) {
      return DosErrorFromErrno(errno);
    }
  }
  int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return DosErrorFromErrno(errno);
  APIRET rc = CopyBytes(in, temporary);
  ::close(in);
  if (rc != NO_ERROR) return rc;
  // An appended copy keeps the target's attributes, any other takes the source's.
  bool appended = (options & DCPY_APPEND) && ::access(target.c_str(), F_OK) == 0;
  APIRET carried = DosHostCopyAttributes(appended ? target : source, temporary);
  if (carried != NO_ERROR && (options & DCPY_FAILEAS)) return carried;
  // The content must reach the disk before DosCopy moves the temporary over the target, or a crash
  // could leave the target's name on incomplete data.
  if (::fsync(temporary) != 0) return errno == ENOSPC ? ERROR_DISK_FULL : ERROR_WRITE_FAULT;
  return NO_ERROR;
}

}  // namespace

APIRET DosCopy(PCSZ source, PCSZ target, ULONG options) {
  if (options & ~static_cast<ULONG>(DCPY_EXISTING | DCPY_APPEND | DCPY_FAILEAS))
    return ERROR_INVALID_PARAMETER;
  DosResolvedPath from, to;
  APIRET rc = DosResolvePath(source, &from);
  if (rc != NO_ERROR) return rc;
  rc = DosResolvePath(target, &to);
  if (rc != NO_ERROR) return rc;
  if (!from.exists) return MissingError(from);
  if (from.isDirectory) return ERROR_ACCESS_DENIED;
  if (!to.parentExists) return ERROR_PATH_NOT_FOUND;
  if (to.isDirectory || to.isRoot()) return ERROR_ACCESS_DENIED;

  std::string targetHost = to.hostPath;
  if (to.exists) {
    if (!(options & (DCPY_EXISTING | DCPY_APPEND))) return ERROR_ACCESS_DENIED;
    if (DosHostIsReadOnly(targetHost)) return ERROR_ACCESS_DENIED;
    // Device and inode are compared because different paths can lead to one file through links;
    // appending such a file to itself would double its content.
    struct stat a, b;
    if (::stat(from.hostPath.c_str(), &a) == 0 && ::stat(targetHost.c_str(), &b) == 0 &&
        a.st_dev == b.st_dev && a.st_ino == b.st_ino)
      return ERROR_ACCESS_DENIED;
    // A rename replaces a name, so a target that is a symbolic link is followed to its file first;
    // otherwise the link itself would be replaced. When realpath fails, the resolved path stays in
    // use.
    char canonical[PATH_MAX];
    if (::realpath(targetHost.c_str(), canonical)) targetHost = canonical;
  }

  DosHostTemporary temporary;
  int fd = -1;
  rc = temporary.create(targetHost, &fd);
  if (rc != NO_ERROR) return rc;
  rc = FillTemporary(fd, from.hostPath, targetHost, options);
  // Closed before the move because a delayed write error can surface here; an earlier error from
  // FillTemporary takes precedence.
  if (::close(fd) != 0 && rc == NO_ERROR) rc = ERROR_WRITE_FAULT;
  if (rc == NO_ERROR) rc = temporary.moveOverTarget();
  return rc;  // a temporary that did not take the target's place goes with its owner
}

APIRET DosDelete(PCSZ path) {
  DosResolvedPath resolved;
  APIRET rc = DosResolvePath(path, &resolved, DosFinalLink::Keep);
  if (rc != NO_ERROR) return rc;
  if (!resolved.exists) return MissingError(resolved);
  if (resolved.isDirectory) return ERROR_ACCESS_DENIED;
  struct stat info;
  // A symbolic link skips the read-only test, since unlink removes the link and not the file it
  // leads to.
  if (::lstat(resolved.hostPath.c_str(), &info) == 0 && !S_ISLNK(info.st_mode) &&
      DosHostIsReadOnly(resolved.hostPath))
    return ERROR_ACCESS_DENIED;
  // Built before the unlink, because it records the directory stamp that the kept index must still
  // match for removed() to edit it in place. A failed unlink tells nothing.
  DosNameChange change(resolved.hostPath);
  if (::unlink(resolved.hostPath.c_str()) != 0) return DosErrorFromErrno(errno);
  change.removed();
  return NO_ERROR;
}

APIRET DosMove(PCSZ source, PCSZ target) {
  DosResolvedPath from, to;
  APIRET rc = DosResolvePath(source, &from, DosFinalLink::Keep);
  if (rc != NO_ERROR) return rc;
  rc = DosResolvePath(target, &to, DosFinalLink::Keep);
  if (rc != NO_ERROR) return rc;
  if (from.drive != to.drive) return ERROR_NOT_SAME_DEVICE;
  if (!from.exists) return MissingError(from);
  if (from.isRoot() || to.isRoot()) return ERROR_ACCESS_DENIED;
  if (!to.parentExists) return ERROR_PATH_NOT_FOUND;

  std::string targetHost = to.hostPath;
  if (to.exists) {
    if (to.hostPath != from.hostPath) return ERROR_ACCESS_DENIED;
    // The same entry under another spelling: rename it to the new spelling.
    std::string spelled = target;
    while (!spelled.empty() && (spelled.back() == '\\' || spelled.back() == '/'))
      spelled.pop_back();
    // The new spelling comes from the caller's text: when C:\DOC\README.TXT resolves to
    // /c/doc/readme.txt, name is README.TXT and targetHost becomes /c/doc/README.TXT.
    std::size_t cut = spelled.find_last_of("\\/:");
    std::string name = cut == std::string::npos ? spelled : spelled.substr(cut + 1);
    if (name.empty() || name == "." || name == "..") return ERROR_ACCESS_DENIED;
    targetHost = to.hostPath.substr(0, to.hostPath.rfind('/') + 1) + name;
    if (targetHost == from.hostPath) return NO_ERROR;
  }
  // Both stamps precede the rename, since movedTo compares them when source and target share a
  // directory and drops the index if they differ.
  DosNameChange leaving(from.hostPath);
  DosNameChange arriving(targetHost);
  if (::renameat2(AT_FDCWD, from.hostPath.c_str(), AT_FDCWD, targetHost.c_str(),
                  RENAME_NOREPLACE) != 0) {
    // EINVAL can mean that the file system does not support RENAME_NOREPLACE. Plain rename would
    // replace an existing target, so it is tried only when access finds none.
    if (errno != EINVAL || ::access(targetHost.c_str(), F_OK) == 0)
      return DosErrorFromErrno(errno);
    if (::rename(from.hostPath.c_str(), targetHost.c_str()) != 0)
      return DosErrorFromErrno(errno);
  }
  leaving.movedTo(arriving);
  DosForgetNameIndex(from.hostPath);  // when a directory moved, what was kept under its old path
  return NO_ERROR;
}

// A path that fails to resolve, for whatever reason, answers false just as a missing name does.
bool DosPathExists(PCSZ path) {
  DosResolvedPath resolved;
  return DosResolvePath(path, &resolved) == NO_ERROR && resolved.exists;
}
