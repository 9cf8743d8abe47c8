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
#include "platform/dos/hostio.h"
#include "platform/dos/path.h"

namespace {

constexpr const char* kAttributeName = "user.DOSATTRIB";
constexpr ULONG kKeptBits = FILE_READONLY | FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED;

// The stored value: "0x" and hex digits, possibly followed by a NUL and more (Samba's newer
// binary form begins the same way).
std::optional<ULONG> ReadStored(const std::string& hostPath) {
  char value[256];
  ssize_t size = ::getxattr(hostPath.c_str(), kAttributeName, value, sizeof value - 1);
  if (size < 3) return std::nullopt;
  value[size] = 0;
  if (value[0] != '0' || (value[1] != 'x' && value[1] != 'X')) return std::nullopt;
  char* end = nullptr;
  unsigned long bits = std::strtoul(value + 2, &end, 16);
  if (end == value + 2) return std::nullopt;
  return static_cast<ULONG>(bits);
}

std::string StoredText(ULONG bits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(bits));
  return text;
}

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
  time->twosecs = static_cast<USHORT>(local.tm_sec / 2);
  time->minutes = static_cast<USHORT>(local.tm_min);
  time->hours = static_cast<USHORT>(local.tm_hour);
}

bool IsZero(FDATE date, FTIME time) {
  return date.day == 0 && date.month == 0 && date.year == 0 && time.twosecs == 0 &&
         time.minutes == 0 && time.hours == 0;
}

struct timespec UnpackTime(FDATE date, FTIME time) {
  if (IsZero(date, time)) return timespec{0, UTIME_OMIT};
  struct tm local = {};
  local.tm_year = date.year + 80;
  local.tm_mon = date.month - 1;
  local.tm_mday = date.day;
  local.tm_hour = time.hours;
  local.tm_min = time.minutes;
  local.tm_sec = time.twosecs * 2;
  local.tm_isdst = -1;
  return timespec{std::mktime(&local), 0};
}

ULONG Clamp(unsigned long long value) {
  return value > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<ULONG>(value);
}

APIRET MissingError(const DosResolvedPath& resolved) {
  return resolved.parentExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

}  // namespace

bool DosHostIsReadOnly(const std::string& hostPath) {
  FILESTATUS3 status;
  return DosHostQueryStatus(hostPath, &status) == NO_ERROR && (status.attrFile & FILE_READONLY);
}

APIRET DosHostQueryStatus(const std::string& hostPath, FILESTATUS3* status) {
  struct statx info;
  if (::statx(AT_FDCWD, hostPath.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
    return DosErrorFromErrno(errno);
  bool directory = S_ISDIR(info.stx_mode);
  FILESTATUS3 out = {};
  std::time_t created = (info.stx_mask & STATX_BTIME) ? info.stx_btime.tv_sec
                                                      : info.stx_mtime.tv_sec;
  PackTime(created, &out.fdateCreation, &out.ftimeCreation);
  PackTime(info.stx_atime.tv_sec, &out.fdateLastAccess, &out.ftimeLastAccess);
  PackTime(info.stx_mtime.tv_sec, &out.fdateLastWrite, &out.ftimeLastWrite);
  if (!directory) {
    out.cbFile = Clamp(info.stx_size);
    out.cbFileAlloc = Clamp(info.stx_blocks * 512ull);
  }
  ULONG bits = ReadStored(hostPath).value_or(FILE_NORMAL) & kKeptBits;
  if (directory) {
    bits = (bits & ~FILE_READONLY) | FILE_DIRECTORY;
  } else if (!(info.stx_mode & S_IWUSR) || ::access(hostPath.c_str(), W_OK) != 0) {
    bits |= FILE_READONLY;
  }
  out.attrFile = bits;
  *status = out;
  return NO_ERROR;
}

APIRET DosHostCopyAttributes(const std::string& fromHostPath, int toFd) {
  struct stat info;
  if (::stat(fromHostPath.c_str(), &info) == 0) ::fchmod(toFd, info.st_mode & 07777);
  char value[256];
  ssize_t size = ::getxattr(fromHostPath.c_str(), kAttributeName, value, sizeof value);
  if (size < 0) return NO_ERROR;  // nothing to carry
  if (::fsetxattr(toFd, kAttributeName, value, static_cast<std::size_t>(size), 0) != 0)
    return ERROR_EAS_NOT_SUPPORTED;
  return NO_ERROR;
}

APIRET DosQueryPathInfo(PCSZ path, ULONG infoLevel, PVOID info, ULONG infoSize) {
  if (infoLevel != FIL_STANDARD) return ERROR_INVALID_LEVEL;
  if (!info || infoSize < sizeof(FILESTATUS3)) return ERROR_BUFFER_OVERFLOW;
  DosResolvedPath resolved;
  APIRET rc = DosResolvePath(path, &resolved);
  if (rc != NO_ERROR) return rc;
  if (!resolved.exists) return MissingError(resolved);
  return DosHostQueryStatus(resolved.hostPath, static_cast<FILESTATUS3*>(info));
}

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

  char oldValue[256];
  ssize_t oldSize = ::getxattr(host, kAttributeName, oldValue, sizeof oldValue);
  ULONG bits = (wanted.attrFile & kKeptBits) | (directory ? FILE_DIRECTORY : 0);
  if (directory) bits &= ~FILE_READONLY;
  std::string text = StoredText(bits);
  if (::setxattr(host, kAttributeName, text.data(), text.size(), 0) != 0) {
    int error = errno;
    return (error == ENOTSUP || error == EOPNOTSUPP) ? ERROR_EAS_NOT_SUPPORTED
                                                     : DosErrorFromErrno(error);
  }

  mode_t mode = before.st_mode & 07777;
  if (!directory) {
    if (bits & FILE_READONLY)
      mode &= ~static_cast<mode_t>(0222);
    else if (!(mode & S_IWUSR))
      mode |= S_IWUSR;
  }
  if (mode != (before.st_mode & 07777) && ::chmod(host, mode) != 0) {
    int error = errno;
    if (oldSize >= 0)
      ::setxattr(host, kAttributeName, oldValue, static_cast<std::size_t>(oldSize), 0);
    else
      ::removexattr(host, kAttributeName);
    return DosErrorFromErrno(error);
  }

  struct timespec times[2] = {UnpackTime(wanted.fdateLastAccess, wanted.ftimeLastAccess),
                              UnpackTime(wanted.fdateLastWrite, wanted.ftimeLastWrite)};
  if ((times[0].tv_nsec != UTIME_OMIT || times[1].tv_nsec != UTIME_OMIT) &&
      ::utimensat(AT_FDCWD, host, times, 0) != 0)
    return DosErrorFromErrno(errno);
  return NO_ERROR;
}
