// Files in the C stdio model that the page loaders and writers are written for.
//
// A DosFile is opened on a DOS path for reading or for writing (created, or emptied when it
// exists), in text or binary mode, and buffers its host I/O. Text mode writes every "\n" as
// CR LF and reads CR LF as "\n"; a lone LF also reads as "\n", so files made with host editors
// load. gets has fgets semantics: at most size - 1 characters, the line end kept, so a longer
// line arrives in parts. Errors stick: after a failed write every later write fails too, and
// close reports the first error of the file's life.
#pragma once

#include <sys/types.h>

#include <cstdarg>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dos/os2def.h"
#include "platform/dos/path.h"
#include "platform/dos/temporary.h"

enum class DosAccess { Read, Write };
enum class DosMode { Text, Binary };

class DosFile {
 public:
  static constexpr int kEof = -1;

  DosFile() = default;
  ~DosFile();  // closes; call close() to learn whether the data reached the disk
  DosFile(DosFile&& other) noexcept;
  DosFile& operator=(DosFile&& other) noexcept;
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;

  // ERROR_FILE_NOT_FOUND / ERROR_PATH_NOT_FOUND for a missing file or directory,
  // ERROR_ACCESS_DENIED for a directory, for writing a read-only file, or when the host refuses;
  // the path errors of DosResolvePath.
  APIRET open(PCSZ path, DosAccess access, DosMode mode);
  // A file on a copy of a host descriptor the process already holds (standard output, say);
  // closing it leaves the descriptor itself open. ERROR_INVALID_HANDLE when it is none.
  APIRET openDescriptor(int fd, DosAccess access, DosMode mode);
  bool isOpen() const { return fd_ >= 0; }

  // Reading.
  char* gets(char* buffer, int size);  // null at the end of the file or on an error
  // gets without the copy: the part is a view into this file's buffer, valid until the next
  // read from the file. Parts are at most min(size - 1, kLongestView) characters. False at the
  // end of the file, on an error, or for a size below 2.
  bool getsView(int size, std::string_view* part);
  static constexpr std::size_t kLongestView = 64 * 1024 - 1;
  int getc();                          // the next character, or kEof
  int scanInt(int* value);             // as fscanf("%d"): 1, 0 (no number here) or kEof
  int scanLong(long* value);           // as fscanf("%ld"); values out of range saturate
  std::size_t read(void* data, std::size_t size);

  // Writing.
  int putc(int c);                    // c, or kEof on an error
  int puts(const char* text);         // as fputs: no line end added; 0, or kEof on an error
  // text and one line end, in one step; 0, or kEof on an error.
  int putLine(const char* text, std::size_t size);
  int printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  int vprintf(const char* format, va_list arguments);  // characters formatted, or -1
  std::size_t write(const void* data, std::size_t size);

  bool eof() const { return eof_; }
  bool error() const { return error_ != NO_ERROR; }
  APIRET lastError() const { return error_; }

  // Every byte this file writes from now on also goes to copy (a file open for writing), as
  // written here: the two get the same bytes from one conversion of the line ends. A failure
  // of the copy stays the copy's. The copy must outlive this file's writes.
  void copyWritesTo(DosFile* copy) { copy_ = copy; }

  APIRET flush();
  // Flushes and closes; reports the first error of the file's life (ERROR_DISK_FULL,
  // ERROR_WRITE_FAULT, ...). A file that is not open gives ERROR_INVALID_HANDLE.
  APIRET close();

 private:
  friend class DosReplaceFile;
  void attach(int fd, DosAccess access, DosMode mode);
  APIRET syncToDisk();  // flush and fsync
  bool fill();          // keeps unread bytes, reads more; false at the end or on an error
  int peekRaw();
  void appendRaw(const char* data, std::size_t size);
  void appendText(const char* data, std::size_t size);
  void writeToHost(const char* data, std::size_t size);
  template <typename Number>
  int scanNumber(Number* value);
  void fail(APIRET rc);

  int fd_ = -1;
  DosAccess access_ = DosAccess::Read;
  bool text_ = false;
  std::unique_ptr<char[]> buffer_;
  std::string format_;  // printf's output before the line ends are written
  std::size_t pos_ = 0;  // reading: next byte; writing: unused
  std::size_t end_ = 0;  // reading: end of the bytes read; writing: bytes waiting
  bool eof_ = false;
  APIRET error_ = NO_ERROR;
  DosFile* copy_ = nullptr;
  // A replace's bytes go to disk at its commit anyway, so its writes set the disk going on
  // each finished stretch, and the commit's fsync waits for the last stretch only.
  bool earlyWriteback_ = false;
  off_t written_ = 0;         // bytes handed to the host since attach
  off_t writebackStart_ = 0;  // the start of the stretch the disk was not set going on yet
};

// Writes a file in full and puts it in place of the target only when every byte reached the
// disk: the data goes to a temporary file beside the target, which is flushed, synced, closed
// and then renamed over the target. On any failure the target keeps its old content and the
// temporary file is removed; a replace that is dropped without commit leaves nothing behind.
// The temporary is a replace temporary (DosIsReplaceTemporary), locked while the replace is
// open, so that no listing shows it and DosRemoveStaleReplaceFiles removes it only once its
// writer is gone (killed before the commit). The new file carries the old one's permission bits
// and user.DOSATTRIB (a new target gets the defaults of a created file), unless the caller sets
// its attributes.
class DosReplaceFile {
 public:
  DosReplaceFile() = default;
  ~DosReplaceFile();  // abandons a replace that was not committed
  DosReplaceFile(const DosReplaceFile&) = delete;
  DosReplaceFile& operator=(const DosReplaceFile&) = delete;

  // The target's directory must exist; a directory or a read-only target gives
  // ERROR_ACCESS_DENIED.
  APIRET open(PCSZ path, DosMode mode);
  // The same for a target the caller has just resolved.
  APIRET open(const DosResolvedPath& resolved, DosMode mode);
  DosFile& file() { return file_; }

  // Gives the new file the attributes attrFile (as DosSetPathInfo takes them) at once, before
  // it takes the target's place, so that it never shows without them (a hidden file is never
  // visible, not even when the writer is killed between two steps). A target whose
  // user.DOSATTRIB has the binary form passes its other fields on. FILE_READONLY still lets
  // this replace write and commit. ERROR_INVALID_HANDLE when no replace is open,
  // ERROR_INVALID_PARAMETER for other bits, ERROR_EAS_NOT_SUPPORTED where the file system
  // keeps no user extended attributes.
  APIRET setAttributes(ULONG attrFile);

  // How a commit makes the new file last: Synced, the file synced before the rename and its
  // directory after it; Deferred, neither, for a file in a directory that nobody sees yet,
  // whose maker syncs all it wrote at once (DosSyncFileSystem) before it shows it.
  enum class Sync { Synced, Deferred };
  APIRET commit(Sync sync = Sync::Synced);
  void abandon();

 private:
  DosFile file_;
  DosHostTemporary temporary_;
  bool attributesSet_ = false;
};

// Whether a host name is that of a replace temporary: ".cw-", 16 lower-case hex digits and
// ".tmp", the file that a replace, a copy or an install writes before it takes its target's
// place. DosListDirectory never lists them.
bool DosIsReplaceTemporary(const std::string& name);
inline constexpr std::size_t kDosReplaceTemporaryLength = 24;  // the length of such a name

// Removes the replace temporaries in a directory that no program is writing any more: those
// whose lock can be taken at once, left by a writer that was killed. Live ones stay.
// ERROR_PATH_NOT_FOUND when the path is no existing directory; the path errors of
// DosResolvePath; the first failed removal (the others are still done).
APIRET DosRemoveStaleReplaceFiles(PCSZ dosDirectory);

// Simulates a full disk for every write of a DosFile, a DosReplaceFile and DosCopy: after
// freeBytes more bytes each write fails with ERROR_DISK_FULL. A negative value ends it.
void DosSimulateDiskFull(long long freeBytes);
