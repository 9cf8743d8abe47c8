#include "quillery/import/oidlsource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/dos/path.h"
#include "quillery/import/definitionlimits.h"

namespace {

// What a file that is not a regular file is, as the refusal names it.
std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "no regular file";
}

// Why a file whose status this is is not read: it is no regular file (one that never ends or
// blocks, such as /dev/zero or a FIFO without a writer), or larger than any definition the
// pages can hold. Empty when it is read.
std::string Refusal(const struct stat& status) {
  if (!S_ISREG(status.st_mode))
    return "is " + KindOf(status.st_mode) + "; only a regular file is read";
  auto size = static_cast<std::uint64_t>(status.st_size);
  if (size <= LargestDefinitionFileSize()) return {};
  return "has " + std::to_string(size) + " bytes; a class definition that the pages hold takes " +
         "at most " + std::to_string(LargestDefinitionFileSize());
}

// Reads a regular file's descriptor to its end, `size` bytes as its status says, or more when
// it grew meanwhile: past the largest definition it is refused as a file of that size is.
bool ReadToEnd(int fd, std::size_t size, std::string* bytes, std::string* error) {
  const std::uint64_t limit = LargestDefinitionFileSize();
  bytes->resize(size + 1);  // room for one byte more: its end is a read of nothing
  std::size_t got = 0;
  for (;;) {
    if (got == bytes->size()) bytes->resize(std::min<std::uint64_t>(2 * got, limit + 1));
    ssize_t n = ::read(fd, bytes->data() + got, bytes->size() - got);
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *error = "cannot be read";
      return false;
    }
    got += static_cast<std::size_t>(n);
    if (got > limit) {
      *error = "has more than " + std::to_string(limit) + " bytes; a class definition that the " +
               "pages hold takes at most " + std::to_string(limit);
      return false;
    }
  }
  bytes->resize(got);
  return true;
}

bool ReadHostFile(const std::string& path, std::string* bytes, std::string* error) {
  // Looked at before it is opened, since opening a device can set it going, and its descriptor
  // again, since the name may lead elsewhere by then. O_NONBLOCK: opening a FIFO without a
  // writer does not wait for one.
  struct stat status = {};
  if (::stat(path.c_str(), &status) == 0 && !(*error = Refusal(status)).empty()) return false;
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    *error = std::string("cannot be opened: ") + std::strerror(errno);
    return false;
  }
  bool read = false;
  if (::fstat(fd, &status) != 0)
    *error = "cannot be read";
  else if ((*error = Refusal(status)).empty())
    read = ReadToEnd(fd, static_cast<std::size_t>(status.st_size), bytes, error);
  ::close(fd);
  if (!read) bytes->clear();
  return read;
}

}  // namespace

bool IsDosPath(std::string_view path) {
  return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

bool ReadOidlFile(const std::string& path, std::string* text, std::string* error) {
  text->clear();
  std::string host = path;
  if (IsDosPath(path)) {
    if (APIRET rc = DosPathToHost(path.c_str(), &host); rc != NO_ERROR) {
      *error = "cannot be opened (error " + std::to_string(rc) + ")";
      return false;
    }
  }
  return ReadHostFile(host, text, error);
}

std::string OidlFileName(std::string_view path) {
  // "C:COUNT.CSC" has no backslash and is cut after the ":".
  std::size_t cut = IsDosPath(path) ? path.find_last_of("\\:") : path.rfind('/');
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}
