// Reading and writing page files: the steps that every loader and writer shares.
//
// A PageReader reads a text file in parts of at most its buffer size less one characters, as
// the loaders always have; a part that ends a line carries its line end. A PageWriter writes
// a page file in full beside the old one and puts it in place only when every byte reached
// the disk, hidden from the moment it takes the old one's place.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/dos/file.h"
#include "platform/dos/os2def.h"

// Line buffers of the loaders. One-line values get a buffer that holds any value a page
// accepts (511 typed characters, ".csc" appended) with room to spare; texts are gathered
// from parts of the sizes that their files have always been read with.
inline constexpr int kValueLineBuffer = 4096;
inline constexpr int kTextLineBuffer = 4096;
inline constexpr int kPassthruLineBuffer = 10240;

class PageReader {
 public:
  PageReader(const std::string& path, int bufferSize);
  bool isOpen() const { return file_.isOpen(); }

  // The next part of a line, line end included; false at the end of the file. The part is
  // valid until the next read.
  bool nextPart(std::string_view* part);
  // The next part as a value: its line end dropped when it has one.
  bool nextValue(std::string_view* value);
  // The next part read as a decimal number (see ParseFlag).
  bool nextFlag(LONG* flag);
  // Gathers a text up to its end marker, a part whose first byte is 0x01; the line end
  // written before the marker is dropped. At most `limit` characters are kept; parts beyond
  // are skipped up to the marker, so that the next text starts in its place. At the end of
  // the file the text stays as gathered.
  void nextMarkedText(std::string* text, std::size_t limit);
  // Appends the rest of the file, unchanged, to `text`, which keeps at most `limit`
  // characters; nothing is read once it is full.
  void appendRest(std::string* text, std::size_t limit);

 private:
  DosFile file_;
  int bufferSize_;
};

// A decimal number as "%d" reads it: leading white space and a sign allowed, reading stops at
// the first character that is not a digit, no digits give 0. Values beyond the range of a
// LONG saturate.
LONG ParseFlag(std::string_view text);

// The part without its line end, when it ends in one.
std::string_view DropLineEnd(std::string_view part);

class PageWriter {
 public:
  // Opens the replacement (a read-only page file is made writable first). False when it
  // cannot be opened; the old file then stays as it was.
  bool open(const std::string& path);
  void line(const char* text);  // "%s\n"; an absent text is an empty line
  void flag(LONG value);        // "%d\n"
  void text(const char* text);  // "%s"
  void marker();                // the text end marker: newline, 0x01, newline
  // Puts the new file in place, hidden: it has the attribute before it takes the old one's
  // place, so that no moment (not even a kill) leaves it visible. False (and the old file
  // kept) after any write error.
  bool finish();
  // Writes the same bytes to a second file as well (opened by the caller, which commits it).
  void copyTo(DosReplaceFile& copy) { replace_.file().copyWritesTo(&copy.file()); }

 private:
  DosReplaceFile replace_;
};

// Sets a file's attributes as a whole (FILE_NORMAL, FILE_HIDDEN, ...).
APIRET SetFileAttributes(const std::string& path, ULONG attributes);
