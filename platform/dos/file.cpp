// Buffered DOS files with text-mode line ends, and the atomic replace built on them.
#include "platform/dos/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include "platform/dos/attrstore.h"
#include "platform/dos/hostio.h"
#include "platform/dos/nameindex.h"
#include "platform/dos/path.h"

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
// How much a replace writes before the disk is set going on it (DosFile::earlyWriteback_).
constexpr off_t kWritebackStretch = 1024 * 1024;

// The range from tab to CR is codes 9 to 13. CR counts as space, so scanNumber passes over line
// ends without converting them.
bool IsSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

APIRET MissingError(const DosResolvedPath& resolved) {
  return resolved.parentExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

}  // namespace

// A failure of this close goes unreported; a writer that must know calls close itself.
DosFile::~DosFile() {
  if (fd_ >= 0) close();
}

DosFile::DosFile(DosFile&& other) noexcept { *this = std::move(other); }

// A file still open here is closed first, which flushes it. The source is left closed and without
// a buffer, and attach makes it a new one if it is opened again.
DosFile& DosFile::operator=(DosFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close();
    fd_ = std::exchange(other.fd_, -1);
    access_ = other.access_;
    text_ = other.text_;
    buffer_ = std::move(other.buffer_);
    format_ = std::move(other.format_);
    pos_ = std::exchange(other.pos_, 0);
    end_ = std::exchange(other.end_, 0);
    eof_ = std::exchange(other.eof_, false);
    error_ = std::exchange(other.error_, NO_ERROR);
    copy_ = std::exchange(other.copy_, nullptr);
    earlyWriteback_ = std::exchange(other.earlyWriteback_, false);
    written_ = std::exchange(other.written_, 0);
    writebackStart_ = std::exchange(other.writebackStart_, 0);
  }
  return *this;
}

// Takes over fd and starts a fresh state; callers must have closed the previous descriptor, since
// it is simply overwritten here. The buffer survives from one open to the next.
void DosFile::attach(int fd, DosAccess access, DosMode mode) {
  fd_ = fd;
  access_ = access;
  text_ = mode == DosMode::Text;
  // Not cleared: only bytes that were read or written into it are ever looked at.
  if (!buffer_) buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
  pos_ = end_ = 0;
  eof_ = false;
  error_ = NO_ERROR;
  earlyWriteback_ = false;
  written_ = writebackStart_ = 0;
}

APIRET DosFile::open(PCSZ path, DosAccess access, DosMode mode) {
  if (fd_ >= 0) close();
  DosResolvedPath resolved;
  APIRET rc = DosResolvePath(path, &resolved);
  if (rc != NO_ERROR) return rc;
  int flags = O_CLOEXEC;
  if (access == DosAccess::Read) {
    if (!resolved.exists) return MissingError(resolved);
    if (resolved.isDirectory) return ERROR_ACCESS_DENIED;
    flags |= O_RDONLY;
  } else {
    if (!resolved.parentExists) return ERROR_PATH_NOT_FOUND;
    if (resolved.isDirectory || resolved.isRoot()) return ERROR_ACCESS_DENIED;
    if (resolved.exists && DosHostIsReadOnly(resolved.hostPath)) return ERROR_ACCESS_DENIED;
    flags |= O_WRONLY | O_CREAT | O_TRUNC;
  }
  // Announced before the open and marked as made only once it succeeds. Truncating an existing
  // file changes no name, so nothing is announced then.
  std::optional<DosNameChange> creation;
  if (access == DosAccess::Write && !resolved.exists) creation.emplace(resolved.hostPath);
  int fd = ::open(resolved.hostPath.c_str(), flags, 0666);
  if (fd < 0) return DosErrorFromErrno(errno);
  if (creation) creation->made();
  struct stat info;
  // A directory can be opened read-only without an error, and the name may have changed since it
  // was resolved, so the kind is checked again on the descriptor itself.
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    return ERROR_ACCESS_DENIED;
  }
  attach(fd, access, mode);
  return NO_ERROR;
}

// Works on a duplicate, so close here leaves the caller's descriptor open. Both share one file
// offset: what this object reads ahead into its buffer is also gone for the caller.
APIRET DosFile::openDescriptor(int fd, DosAccess access, DosMode mode) {
  if (fd_ >= 0) close();
  int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) return ERROR_INVALID_HANDLE;
  attach(copy, access, mode);
  return NO_ERROR;
}

// The first error sticks until the next attach; later ones are usually its consequences and would
// hide the cause.
void DosFile::fail(APIRET rc) {
  if (error_ == NO_ERROR) error_ = rc;
}

// Adds at least one byte behind the unread ones, or returns false at the end of the file or on an
// error. The buffer must not be full of unread bytes: a read of size 0 returns 0, which would pass
// for the end of the file.
bool DosFile::fill() {
  if (fd_ < 0 || access_ != DosAccess::Read || error_ != NO_ERROR) return false;
  // The unread bytes move to the front to make room, which invalidates views that getsView handed
  // out.
  if (pos_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
  }
  for (;;) {
    ssize_t got = ::read(fd_, buffer_.get() + end_, kBufferSize - end_);
    if (got > 0) {
      end_ += static_cast<std::size_t>(got);
      return true;
    }
    if (got == 0) {
      eof_ = true;
      return false;
    }
    if (errno == EINTR) continue;
    fail(ERROR_READ_FAULT);
    return false;
  }
}

int DosFile::peekRaw() {
  if (pos_ == end_ && !fill()) return kEof;
  return static_cast<unsigned char>(buffer_[pos_]);
}

// Hands out the next part of a line without copying it. With size 4, "AB" CR LF gives "AB" and LF
// as three characters and takes four bytes, while "ABC" LF gives "ABC" and leaves the LF for the
// next call. The view points into the buffer and holds only until the next refill.
bool DosFile::getsView(int size, std::string_view* part) {
  if (size < 2 || fd_ < 0 || access_ != DosAccess::Read) return false;
  std::size_t want = std::min(static_cast<std::size_t>(size - 1), kLongestView);
  // The longest part takes want + 1 bytes of the file: want characters, the last one a CR LF.
  while (end_ - pos_ <= want && !eof_)
    if (!fill()) break;
  std::size_t available = end_ - pos_;
  if (available == 0) return false;
  char* start = buffer_.get() + pos_;
  std::size_t window = std::min(available, want + 1);
  auto* newline = static_cast<char*>(std::memchr(start, '\n', window));
  if (newline) {
    std::size_t bytes = static_cast<std::size_t>(newline - start) + 1;
    if (text_ && bytes >= 2 && newline[-1] == '\r') {
      // The pair reads as one LF, which takes the CR's place, so the part stays one view.
      newline[-1] = '\n';
      *part = std::string_view(start, bytes - 1);
      pos_ += bytes;
      return true;
    }
    if (bytes <= want) {
      *part = std::string_view(start, bytes);
      pos_ += bytes;
      return true;
    }
  }
  // No line end within reach: a CR here is followed by another byte than LF, or ends the file.
  std::size_t bytes = std::min(window, want);
  *part = std::string_view(start, bytes);
  pos_ += bytes;
  return true;
}

// Follows fgets: the line end is kept, and null means that nothing was read. A size of 1 leaves no
// room for characters and gives an empty string without reading.
char* DosFile::gets(char* buffer, int size) {
  if (!buffer || size <= 0 || fd_ < 0 || access_ != DosAccess::Read) return nullptr;
  // The parts of the views follow one another as the file reads: they are gathered up to the
  // line end or the size.
  std::size_t want = static_cast<std::size_t>(size - 1);
  std::size_t taken = 0;
  std::string_view part;
  while (taken < want &&
         getsView(static_cast<int>(std::min(want - taken, kLongestView) + 1), &part)) {
    std::memcpy(buffer + taken, part.data(), part.size());
    taken += part.size();
    if (part.back() == '\n') break;
  }
  if (taken == 0 && size > 1) return nullptr;
  buffer[taken] = 0;
  return buffer;
}

int DosFile::getc() {
  if (fd_ < 0 || access_ != DosAccess::Read) return kEof;
  int c = peekRaw();
  if (c == kEof) return kEof;
  ++pos_;
  if (c == '\r' && text_) {
    // The CR is already consumed, so this peek may refill the buffer when the pair lies across its
    // end. A CR without an LF is returned as it is.
    if (peekRaw() == '\n') {
      ++pos_;
      return '\n';
    }
  }
  return c;
}

template <typename Number>
int DosFile::scanNumber(Number* value) {
  if (fd_ < 0 || access_ != DosAccess::Read) return kEof;
  int c = peekRaw();
  while (c != kEof && IsSpace(c)) {
    ++pos_;
    c = peekRaw();
  }
  if (c == kEof) return kEof;
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    ++pos_;
    c = peekRaw();
  }
  if (c < '0' || c > '9') return 0;
  constexpr Number kMax = std::numeric_limits<Number>::max();
  constexpr Number kMin = std::numeric_limits<Number>::min();
  // A negative number is built downwards from zero, because the least value has no positive
  // counterpart.
  Number number = 0;
  bool saturated = false;
  while (c >= '0' && c <= '9') {
    int digit = c - '0';
    if (!saturated) {
      // Tests before multiplying, so nothing overflows. For a 32-bit int at 214748364, digit 7
      // gives the limit 214748364 and passes as 2147483647; digit 8 gives 214748363 and saturates.
      if (negative ? number < (kMin + digit) / 10 : number > (kMax - digit) / 10) {
        saturated = true;
        number = negative ? kMin : kMax;
      } else {
        number = static_cast<Number>(number * 10 + (negative ? -digit : digit));
      }
    }
    ++pos_;
    c = peekRaw();
  }
  if (value) *value = number;
  return 1;
}

int DosFile::scanInt(int* value) { return scanNumber(value); }
int DosFile::scanLong(long* value) { return scanNumber(value); }

std::size_t DosFile::read(void* data, std::size_t size) {
  if (fd_ < 0 || access_ != DosAccess::Read) return 0;
  char* out = static_cast<char*>(data);
  std::size_t done = 0;
  // Text mode counts converted characters: "A" CR LF "B" fills three bytes of data, not four.
  if (text_) {
    int c;
    while (done < size && (c = getc()) != kEof) out[done++] = static_cast<char>(c);
    return done;
  }
  while (done < size) {
    if (pos_ == end_ && !fill()) break;
    std::size_t count = std::min(end_ - pos_, size - done);
    std::memcpy(out + done, buffer_.get() + pos_, count);
    pos_ += count;
    done += count;
  }
  return done;
}

// Takes bytes that are already in their final form.
void DosFile::appendRaw(const char* data, std::size_t size) {
  if (error_ != NO_ERROR) return;
  if (size > kBufferSize - end_) {
    // What is buffered goes out first, so a block written directly below keeps its place in the
    // file.
    if (flush() != NO_ERROR) return;
    if (size >= kBufferSize) {
      writeToHost(data, size);
      // copy_ gets the same bytes in the same order as the host file, here and in flush.
      if (copy_) copy_->appendRaw(data, size);
      return;
    }
  }
  std::memcpy(buffer_.get() + end_, data, size);
  end_ += size;
}

void DosFile::appendText(const char* data, std::size_t size) {
  if (!text_) {
    appendRaw(data, size);
    return;
  }
  // Converted straight into the buffer, a run of bytes up to the next line end at a time.
  const char* end = data + size;
  while (data < end && error_ == NO_ERROR) {
    // Three free bytes are the least that ensures progress: one for a character and two for a CR
    // LF. With end_ at 65533, room is 1, and a character and its line end fill the buffer exactly.
    if (kBufferSize - end_ < 3 && flush() != NO_ERROR) return;
    char* out = buffer_.get() + end_;
    std::size_t room = kBufferSize - end_ - 2;  // two kept for the CR LF of a line end
    std::size_t span = std::min(static_cast<std::size_t>(end - data), room);
    const char* newline = static_cast<const char*>(std::memchr(data, '\n', span));
    std::size_t count = newline ? static_cast<std::size_t>(newline - data) : span;
    std::memcpy(out, data, count);
    end_ += count;
    data += count;
    if (newline) {
      out[count] = '\r';
      out[count + 1] = '\n';
      end_ += 2;
      ++data;
    }
  }
}

// The byte comes back unsigned, as from fputc, and a line end counts as the one character given
// even when it is stored as CR LF.
int DosFile::putc(int c) {
  if (fd_ < 0 || access_ != DosAccess::Write) return kEof;
  char byte = static_cast<char>(c);
  appendText(&byte, 1);
  return error_ == NO_ERROR ? static_cast<unsigned char>(byte) : kEof;
}

// Like fputs, adds no line end of its own.
int DosFile::puts(const char* text) {
  if (fd_ < 0 || access_ != DosAccess::Write || !text) return kEof;
  if (!text_) {
    appendRaw(text, std::strlen(text));
    return error_ == NO_ERROR ? 0 : kEof;
  }
  // A run up to the next line end or the text's end is found in the one pass that finds the
  // line end, and goes to the buffer in one copy.
  for (;;) {
    const char* end = strchrnul(text, '\n');
    appendRaw(text, static_cast<std::size_t>(end - text));
    if (*end == '\0') break;
    appendRaw("\r\n", 2);
    text = end + 1;
  }
  return error_ == NO_ERROR ? 0 : kEof;
}

int DosFile::putLine(const char* text, std::size_t size) {
  if (fd_ < 0 || access_ != DosAccess::Write || !text) return kEof;
  // A line without a line end of its own that fits the buffer goes there in one copy.
  if (text_ && error_ == NO_ERROR && size + 2 <= kBufferSize - end_ &&
      std::memchr(text, '\n', size) == nullptr) {
    char* out = buffer_.get() + end_;
    std::memcpy(out, text, size);
    out[size] = '\r';
    out[size + 1] = '\n';
    end_ += size + 2;
    return 0;
  }
  // Line ends inside the text are converted as well, so the text may become several lines; the
  // closing line end is added in either mode.
  appendText(text, size);
  if (text_)
    appendRaw("\r\n", 2);
  else
    appendRaw("\n", 1);
  return error_ == NO_ERROR ? 0 : kEof;
}

// The result is all or nothing and counts the caller's bytes, not the CRs added. After an error it
// is 0 even if some of the bytes reached the disk.
std::size_t DosFile::write(const void* data, std::size_t size) {
  if (fd_ < 0 || access_ != DosAccess::Write) return 0;
  appendText(static_cast<const char*>(data), size);
  return error_ == NO_ERROR ? size : 0;
}

int DosFile::printf(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  int count = vprintf(format, arguments);
  va_end(arguments);
  return count;
}

int DosFile::vprintf(const char* format, va_list arguments) {
  if (fd_ < 0 || access_ != DosAccess::Write || !format) return -1;
  // Formats into a buffer kept with the file, so long lines are formatted once after the first.
  if (format_.size() < 1024) format_.resize(1024);
  va_list again;
  // The first vsnprintf uses up its argument list, so a second pass needs a copy taken beforehand.
  va_copy(again, arguments);
  int count = std::vsnprintf(format_.data(), format_.size(), format, arguments);
  // The count leaves out the closing NUL, so a result of exactly the buffer's size was cut: 1024
  // characters need 1025 bytes.
  if (count >= 0 && static_cast<std::size_t>(count) >= format_.size()) {
    format_.resize(static_cast<std::size_t>(count) + 1);
    std::vsnprintf(format_.data(), format_.size(), format, again);
  }
  va_end(again);
  if (count < 0) return -1;
  appendText(format_.data(), static_cast<std::size_t>(count));
  return error_ == NO_ERROR ? count : -1;
}

APIRET DosFile::flush() {
  if (fd_ < 0) return ERROR_INVALID_HANDLE;
  if (access_ != DosAccess::Write) return NO_ERROR;
  if (error_ == NO_ERROR && end_ > 0) {
    writeToHost(buffer_.get(), end_);
    if (copy_) copy_->appendRaw(buffer_.get(), end_);
  }
  // Emptied after a failure too: those bytes are dropped, and error_ keeps reporting the loss.
  end_ = 0;
  return error_;
}

void DosFile::writeToHost(const char* data, std::size_t size) {
  APIRET rc = DosHostWriteAll(fd_, data, size);
  if (rc != NO_ERROR) {
    fail(rc);
    return;
  }
  if (!earlyWriteback_) return;
  written_ += static_cast<off_t>(size);
  // With full 64 KiB buffers, every sixteenth write reaches the stretch of 1 MiB.
  if (written_ - writebackStart_ < kWritebackStretch) return;
  // Only a start: the commit's fsync waits for the bytes and reports what failed.
  ::sync_file_range(fd_, writebackStart_, written_ - writebackStart_, SYNC_FILE_RANGE_WRITE);
  writebackStart_ = written_;
}

// Flushes first, since fsync covers only what the host has already been given.
APIRET DosFile::syncToDisk() {
  if (flush() != NO_ERROR) return error_;
  if (::fsync(fd_) != 0) fail(errno == ENOSPC ? ERROR_DISK_FULL : ERROR_WRITE_FAULT);
  return error_;
}

APIRET DosFile::close() {
  if (fd_ < 0) return ERROR_INVALID_HANDLE;
  if (access_ == DosAccess::Write) flush();
  if (::close(fd_) != 0 && access_ == DosAccess::Write)
    fail(errno == ENOSPC ? ERROR_DISK_FULL : ERROR_WRITE_FAULT);
  // Linux frees the descriptor even when close reports an error, so it must not be closed again.
  fd_ = -1;
  pos_ = end_ = 0;
  // A writer gets the first error since the open, including one from an earlier write; a reader's
  // read errors are not reported here.
  APIRET rc = access_ == DosAccess::Write ? error_ : NO_ERROR;
  return rc;
}

DosReplaceFile::~DosReplaceFile() { abandon(); }

APIRET DosReplaceFile::open(PCSZ path, DosMode mode) {
  DosResolvedPath resolved;
  APIRET rc = DosResolvePath(path, &resolved);
  if (rc == NO_ERROR) return open(resolved, mode);
  // A failed open also drops an earlier replace that was not committed, as the other overload
  // does.
  abandon();
  return rc;
}

APIRET DosReplaceFile::open(const DosResolvedPath& resolved, DosMode mode) {
  abandon();
  if (!resolved.parentExists) return ERROR_PATH_NOT_FOUND;
  if (resolved.isDirectory || resolved.isRoot()) return ERROR_ACCESS_DENIED;
  std::string target = resolved.hostPath;
  if (resolved.exists) {
    if (DosHostIsReadOnly(target)) return ERROR_ACCESS_DENIED;
    // Replace what a link inside the drive leads to, not the link.
    char canonical[PATH_MAX];
    if (::realpath(target.c_str(), canonical)) target = canonical;
  }
  int fd = -1;
  APIRET rc = temporary_.create(target, &fd);
  if (rc != NO_ERROR) return rc;
  file_.attach(fd, DosAccess::Write, mode);
  // Must follow attach, which switches it off.
  file_.earlyWriteback_ = true;
  return NO_ERROR;
}

// Works on the temporary's open descriptor, so the target keeps its attributes until the commit.
// The flag stops commit from copying the old file's attributes over these.
APIRET DosReplaceFile::setAttributes(ULONG attrFile) {
  if (!file_.isOpen() || !temporary_.active()) return ERROR_INVALID_HANDLE;
  APIRET rc = DosHostSetAttributesOf(file_.fd_, temporary_.target(), attrFile);
  if (rc == NO_ERROR) attributesSet_ = true;
  return rc;
}

// The target changes only in the last step, and only when everything before it succeeded;
// otherwise the old file stays as it was.
APIRET DosReplaceFile::commit(Sync sync) {
  if (!file_.isOpen() || !temporary_.active()) return ERROR_INVALID_HANDLE;
  struct stat info;
  // Fails for a new file, which has no attributes to carry over. The copy comes before the sync
  // and needs the descriptor still open.
  if (!attributesSet_ && ::stat(temporary_.target().c_str(), &info) == 0)
    DosHostCopyAttributes(temporary_.target(), file_.fd_);
  APIRET rc = sync == Sync::Synced ? file_.syncToDisk() : file_.flush();
  APIRET closed = file_.close();
  if (rc == NO_ERROR) rc = closed;
  if (rc == NO_ERROR) rc = temporary_.moveOverTarget(sync == Sync::Synced);
  // Runs on success and failure alike, so the object can be opened again afterwards.
  abandon();
  return rc;
}

void DosReplaceFile::abandon() {
  // Closed directly, because DosFile::close would first write the buffered bytes into a file that
  // is about to be removed.
  if (file_.isOpen()) {
    ::close(file_.fd_);
    file_.fd_ = -1;
  }
  temporary_.remove();
  attributesSet_ = false;
}
