/*
 * Brings the bytes of an OIDL file into memory from a DOS or a host path, and cuts the file's name
 * out of a path. A DOS path is first turned into a host path, after which both kinds go through
 * the same reader. The bytes are not converted, and a failure comes back as false with a reason.
 */
#include "quillery/import/oidlsource.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/dos/path.h"

namespace {

constexpr std::size_t kReadSize = 1 << 16;

// The whole file in one read where its size is known, then whatever follows (a file that grew
// meanwhile is read to its end).
bool ReadHostFile(const std::string& path, std::string* bytes, std::string* error) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) {
    *error = std::string("cannot be opened: ") + std::strerror(errno);
    return false;
  }
  struct stat status = {};
  std::size_t chunk = kReadSize;
  // A file of 100000 bytes gives a chunk of 100001: the first read gets it whole, the second gets
  // 0 bytes and ends the loop.
  if (::fstat(::fileno(in), &status) == 0 && S_ISREG(status.st_mode))
    chunk = std::max(chunk, static_cast<std::size_t>(status.st_size) + 1);
  std::size_t got = 0;
  do {
    bytes->resize(bytes->size() + chunk);
    got = std::fread(bytes->data() + bytes->size() - chunk, 1, chunk, in);
    bytes->resize(bytes->size() - chunk + got);
    chunk = kReadSize;
  } while (got > 0);
  // Asked before fclose(), after which the stream is gone.
  bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) *error = "cannot be read";
  return !failed;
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
