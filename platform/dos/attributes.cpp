// Attributes in user.DOSATTRIB and the host's write bits; times and sizes from stat.
#include "platform/dos/attributes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>

#include "platform/dos/attrstore.h"
#include "platform/dos/dosattrib.h"
#include "platform/dos/hostio.h"
#include "platform/dos/path.h"

namespace {

constexpr const char* kAttributeName = "user.DOSATTRIB";
// The attributes that are stored. FILE_DIRECTORY is accepted from callers but not kept: it comes
// from the kind of the file on disk.
constexpr ULONG kKeptBits = FILE_READONLY | FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED;

bool IsUnsupported(int error) { return error == ENOTSUP || error == EOPNOTSUPP; }

// The whole stored value; nullopt when there is none or it cannot be read.
std::optional<std::string> ReadStored(const std::string& hostPath) {
  const char* path = hostPath.c_str();
  // Most values are a few bytes ("0x21"): read at once into room for them, asked for their
  // size only when they are longer.
  char small[64];
  // The value has no terminating null, so the returned length is what delimits it. ERANGE alone
  // means that it did not fit; any other error counts as no value.
  ssize_t first = ::getxattr(path, kAttributeName, small, sizeof small);
  if (first >= 0) return std::string(small, static_cast<std::size_t>(first));
  if (errno != ERANGE) return std::nullopt;
  // Asking for the size and reading are two calls, and another process can lengthen the value
  // between them. The bound keeps a busy writer from holding the loop for ever.
  for (int attempt = 0; attempt < 4; ++attempt) {
    ssize_t size = ::getxattr(path, kAttributeName, nullptr, 0);
    if (size < 0) return std::nullopt;
    std::string value(static_cast<std::size_t>(size), '\0');
    ssize_t got = ::getxattr(path, kAttributeName, value.data(), value.size());
    if (got >= 0) {
      // The value may also have shrunk since its size was asked for.
      value.resize(static_cast<std::size_t>(got));
      return value;
    }
    if (errno != ERANGE) return std::nullopt;  // ERANGE: it grew meanwhile
  }
  return std::nullopt;
}

// The stored bits, FILE_NORMAL when there are none or they are of no known form.
ULONG StoredBits(const std::optional<std::string>& stored) {
  if (!stored) return FILE_NORMAL;
  return DosAttribDecode(*stored).value_or(FILE_NORMAL);
}

// The permission bits that go with the attributes: read-only clears every write bit, else the
// owner may write.
mode_t ModeFor(mode_t mode, ULONG bits, bool directory) {
  // Drops the file type and keeps the permission, set-id and sticky bits. A regular file of mode
  // 0644 becomes 0444 with FILE_READONLY; without it, 0444 becomes 0644. Write bits of group and
  // others that were cleared do not come back.
  mode &= 07777;
  // For a directory the write bits govern creating and deleting entries, so its mode is left as it
  // is.
  if (directory) return mode;
  if (bits & FILE_READONLY) return mode & ~static_cast<mode_t>(0222);
  return mode | S_IWUSR;
}

// Packs a host time as local date and time. The year is stored as an offset from 1980 that ends at
// 127, so times outside 1980 to 2107 are pinned to the first or last moment that fits instead of
// wrapping.
void PackTime(std::time_t when, FDATE* date, FTIME* time) {
  struct tm local;
  ::localtime_r(&when, &local);
  int year = local.tm_year + 1900;
  if (year < 1980) {
    *date = FDATE{1, 1, 0};
    *time = FTIME{0, 0, 0};
    return;
  }
  if (year > 2107) {
    *date = FDATE{31, 12, 127};
    *time = FTIME{29, 59, 23};
    return;
  }
  date->day = static_cast<USHORT>(local.tm_mday);
  date->month = static_cast<USHORT>(local.tm_mon + 1);
  date->year = static_cast<USHORT>(year - 1980);
  // Seconds are kept in steps of two: 37 is stored as 18 and reads back as 36.
  time->twosecs = static_cast<USHORT>(local.tm_sec / 2);
  time->minutes = static_cast<USHORT>(local.tm_min);
  time->hours = static_cast<USHORT>(local.tm_hour);
}

// PackTime cannot produce this value, since its days and months start at 1, so all zeros is free
// to mean "leave this time alone".
bool IsZero(FDATE date, FTIME time) {
  return date.day == 0 && date.month == 0 && date.year == 0 && time.twosecs == 0 &&
         time.minutes == 0 && time.hours == 0;
}

struct timespec UnpackTime(FDATE date, FTIME time) {
  // utimensat skips a time whose nanoseconds are UTIME_OMIT.
  if (IsZero(date, time)) return timespec{0, UTIME_OMIT};
  struct tm local = {};
  // tm_year counts from 1900 and the packed year from 1980: a packed 44 gives 124, the year 2024.
  local.tm_year = date.year + 80;
  local.tm_mon = date.month - 1;
  local.tm_mday = date.day;
  local.tm_hour = time.hours;
  local.tm_min = time.minutes;
  local.tm_sec = time.twosecs * 2;
  // Leaves it to mktime to work out whether daylight saving time applied on that date; 0 would
  // shift summer times by an hour.
  local.tm_isdst = -1;
  return timespec{std::mktime(&local), 0};
}

// Pins large sizes at the 32-bit maximum. A plain cast would wrap, so that a file of 0x100000001
// bytes would report a size of 1.
ULONG Clamp(unsigned long long value) {
  return value > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<ULONG>(value);
}

// Tells a missing last name from a missing directory on the way to it.
APIRET MissingError(const DosResolvedPath& resolved) {
  return resolved.parentExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

// The process never changes its identity, so it is asked once.
uid_t EffectiveUser() {
  static const uid_t user = ::geteuid();
  return user;
}

}  // namespace

bool DosHostIsReadOnly(const std::string& hostPath) {
  FILESTATUS3 status;
  // A file whose status cannot be read counts as not read-only.
  return DosHostQueryStatus(hostPath, &status) == NO_ERROR && (status.attrFile & FILE_READONLY);
}

APIRET DosHostQueryStatus(const std::string& hostPath, FILESTATUS3* status) {
  struct statx info;
  // statx rather than stat, because only statx gives the creation time. The flags are 0, so a link
  // is followed to its target.
  if (::statx(AT_FDCWD, hostPath.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
    return DosErrorFromErrno(errno);
  bool directory = S_ISDIR(info.stx_mode);
  FILESTATUS3 out = {};
  // Not every file system records a creation time; the last write stands in for it then.
  std::time_t created = (info.stx_mask & STATX_BTIME) ? info.stx_btime.tv_sec
                                                      : info.stx_mtime.tv_sec;
  PackTime(created, &out.fdateCreation, &out.ftimeCreation);
  PackTime(info.stx_atime.tv_sec, &out.fdateLastAccess, &out.ftimeLastAccess);
  PackTime(info.stx_mtime.tv_sec, &out.fdateLastWrite, &out.ftimeLastWrite);
  if (!directory) {
    out.cbFile = Clamp(info.stx_size);
    // Blocks are counted in units of 512 bytes whatever the file system's own block size: 8 blocks
    // are 4096 bytes.
    out.cbFileAlloc = Clamp(info.stx_blocks * 512ull);
  }
  ULONG bits = StoredBits(ReadStored(hostPath)) & kKeptBits;
  if (directory) {
    // A directory never reports read-only, even when its stored value holds that bit.
    bits = (bits & ~FILE_READONLY) | FILE_DIRECTORY;
  } else if (!(info.stx_mode & S_IWUSR) || ::access(hostPath.c_str(), W_OK) != 0) {
    bits |= FILE_READONLY;
  }
  // The caller's structure is filled only at the end, so a failed query leaves it untouched.
  out.attrFile = bits;
  *status = out;
  return NO_ERROR;
}

// The short form of DosHostQueryStatus for callers that already hold the stat of an entry: it
// needs no second stat, and asks access() only about files of other users that have the owner's
// write bit set.
APIRET DosHostEntryStatus(const std::string& hostPath, const struct stat& info, ULONG* attrFile,
                          ULONG* cbFile) {
  bool directory = S_ISDIR(info.st_mode);
  ULONG bits = StoredBits(ReadStored(hostPath)) & kKeptBits;
  if (directory) {
    bits = (bits & ~FILE_READONLY) | FILE_DIRECTORY;
  } else if (!(info.st_mode & S_IWUSR) ||
             (info.st_uid != EffectiveUser() && ::access(hostPath.c_str(), W_OK) != 0)) {
    // The owner may write where its write bit says so; anyone else is asked about.
    bits |= FILE_READONLY;
  }
  *attrFile = bits;
  *cbFile = directory ? 0 : Clamp(static_cast<unsigned long long>(info.st_size));
  return NO_ERROR;
}

APIRET DosHostCopyAttributes(const std::string& fromHostPath, int toFd) {
  struct stat info;
  if (::stat(fromHostPath.c_str(), &info) == 0) ::fchmod(toFd, info.st_mode & 07777);
  // The value is carried over byte for byte, not decoded, so a form that DosAttribDecode does not
  // know survives the copy.
  std::optional<std::string> value = ReadStored(fromHostPath);
  if (!value) return NO_ERROR;  // nothing to carry
  if (::fsetxattr(toFd, kAttributeName, value->data(), value->size(), 0) != 0)
    return ERROR_EAS_NOT_SUPPORTED;
  return NO_ERROR;
}

// Gives an open file its attributes, taking the mode and the old stored value from the model when
// that is a regular file, and otherwise the file's own mode and no old value.
APIRET DosHostSetAttributesOf(int fd, const std::string& modelHostPath, ULONG attrFile) {
  if (attrFile & ~(kKeptBits | FILE_DIRECTORY)) return ERROR_INVALID_PARAMETER;
  ULONG bits = attrFile & kKeptBits;
  struct stat model;
  bool hasModel = ::stat(modelHostPath.c_str(), &model) == 0 && S_ISREG(model.st_mode);
  std::optional<std::string> old = hasModel ? ReadStored(modelHostPath) : std::nullopt;
  std::string value = DosAttribEncode(bits, old);
  if (::fsetxattr(fd, kAttributeName, value.data(), value.size(), 0) != 0) {
    int error = errno;
    return IsUnsupported(error) ? ERROR_EAS_NOT_SUPPORTED : DosErrorFromErrno(error);
  }
  struct stat own;
  if (::fstat(fd, &own) != 0) return DosErrorFromErrno(errno);
  // The mode comes last: once the write bits are gone, the host refuses to set a user attribute
  // even through an open descriptor.
  if (::fchmod(fd, ModeFor(hasModel ? model.st_mode : own.st_mode, bits, false)) != 0)
    return DosErrorFromErrno(errno);
  return NO_ERROR;
}

APIRET DosQueryPathInfo(PCSZ path, ULONG infoLevel, PVOID info, ULONG infoSize) {
  if (infoLevel != FIL_STANDARD) return ERROR_INVALID_LEVEL;
  if (!info || infoSize < sizeof(FILESTATUS3)) return ERROR_BUFFER_OVERFLOW;
  DosResolvedPath resolved;
  APIRET rc = DosResolvePath(path, &resolved);
  if (rc != NO_ERROR) return rc;
  // Resolving succeeds for a name that does not exist, so existence needs its own check.
  if (!resolved.exists) return MissingError(resolved);
  return DosHostQueryStatus(resolved.hostPath, static_cast<FILESTATUS3*>(info));
}

// Checks the arguments and the path before changing anything, then sets the stored bits, the mode
// and the times, in that order. The creation time and the sizes in info are ignored.
APIRET DosSetPathInfo(PCSZ path, ULONG infoLevel, PVOID info, ULONG infoSize, ULONG options) {
  (void)options;  // every change goes to the disk at once
  if (infoLevel != FIL_STANDARD) return ERROR_INVALID_LEVEL;
  if (!info || infoSize < sizeof(FILESTATUS3)) return ERROR_BUFFER_OVERFLOW;
  const FILESTATUS3& wanted = *static_cast<const FILESTATUS3*>(info);
  if (wanted.attrFile & ~(kKeptBits | FILE_DIRECTORY)) return ERROR_INVALID_PARAMETER;

  DosResolvedPath resolved;
  APIRET rc = DosResolvePath(path, &resolved);
  if (rc != NO_ERROR) return rc;
  if (!resolved.exists) return MissingError(resolved);
  const char* host = resolved.hostPath.c_str();
  struct stat before;
  if (::stat(host, &before) != 0) return DosErrorFromErrno(errno);
  bool directory = S_ISDIR(before.st_mode);

  // Whether it is a directory is read from the disk, not taken from the caller's bits.
  ULONG bits = (wanted.attrFile & kKeptBits) | (directory ? FILE_DIRECTORY : 0);
  if (directory) bits &= ~FILE_READONLY;
  // Written only when the bits change, so that a value of a form not known here, or the fields
  // of a binary form, are not lost to a call that leaves the attributes as they are.
  std::optional<std::string> old = ReadStored(host);
  // A file without a stored value counts as having no bits set, so setting none on it creates no
  // attribute.
  bool rewrite = (StoredBits(old) & kKeptBits) != (bits & kKeptBits);
  if (rewrite) {
    std::string value = DosAttribEncode(bits, old);
    if (::setxattr(host, kAttributeName, value.data(), value.size(), 0) != 0) {
      int error = errno;
      return IsUnsupported(error) ? ERROR_EAS_NOT_SUPPORTED : DosErrorFromErrno(error);
    }
  }

  mode_t mode = ModeFor(before.st_mode, bits, directory);
  if (mode != (before.st_mode & 07777) && ::chmod(host, mode) != 0) {
    // Kept before the undo below, whose calls may overwrite errno.
    int error = errno;
    // Puts back the old value, or removes the one just added, so that the stored bits and the mode
    // do not disagree after a failed chmod.
    if (rewrite && old)
      ::setxattr(host, kAttributeName, old->data(), old->size(), 0);
    else if (rewrite)
      ::removexattr(host, kAttributeName);
    return DosErrorFromErrno(error);
  }

  // utimensat expects the access time first, then the write time.
  struct timespec times[2] = {UnpackTime(wanted.fdateLastAccess, wanted.ftimeLastAccess),
                              UnpackTime(wanted.fdateLastWrite, wanted.ftimeLastWrite)};
  // With both times zero there is nothing to set, and the call is skipped; with one zero, only the
  // other changes.
  if ((times[0].tv_nsec != UTIME_OMIT || times[1].tv_nsec != UTIME_OMIT) &&
      ::utimensat(AT_FDCWD, host, times, 0) != 0)
    return DosErrorFromErrno(errno);
  return NO_ERROR;
}
