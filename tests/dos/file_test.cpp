// Files in the stdio model: text mode on disk and back, lines in parts, numbers, errors.
#include <sys/stat.h>

#include <climits>
#include <iterator>
#include <random>
#include <vector>

#include "tests/dos/dos_fixture.h"

namespace {

// Writes and reads small and large files through DosFile and compares them with the bytes on the
// host side. For reading, ReadLines goes through the same file twice, once with gets and once with
// getsView, and requires equal parts, so each test built on it checks both ways. Sizes near 65536
// put line ends at the edges of the file's buffer. The last tests cover failed opens and a
// simulated full disk, where an error may appear as late as the close.
class FileTest : public DosTest {
 protected:
  // The parts that gets gives; the views of getsView must be the same.
  std::vector<std::string> ReadLines(const std::string& bytes, DosMode mode, int size) {
    WriteHost(c_ / "IN.TXT", bytes);
    DosFile file;
    EXPECT_EQ(file.open("C:\\IN.TXT", DosAccess::Read, mode), NO_ERROR);
    std::vector<std::string> lines;
    // As with fgets, a part holds at most size - 1 characters, and the last byte is for the NUL.
    std::vector<char> buffer(static_cast<std::size_t>(size));
    while (file.gets(buffer.data(), size)) lines.emplace_back(buffer.data());
    // A loop that ended on a read error would look the same as one at the end of the file, so both
    // flags are checked.
    EXPECT_TRUE(file.eof());
    EXPECT_FALSE(file.error());

    // Opens the same object again without a close, which must start over at the beginning of the
    // file.
    EXPECT_EQ(file.open("C:\\IN.TXT", DosAccess::Read, mode), NO_ERROR);
    std::vector<std::string> views;
    std::string_view part;
    while (file.getsView(size, &part)) views.emplace_back(part);
    EXPECT_TRUE(file.eof());
    EXPECT_EQ(views, lines) << "views of parts of at most " << size - 1;
    return lines;
  }
};

TEST_F(FileTest, TextModeWritesCrLfOnDisk) {
  DosFile file;
  ASSERT_EQ(file.open("C:\\OUT.TXT", DosAccess::Write, DosMode::Text), NO_ERROR);
  // Counts the characters as the program gave them: "count 42" and the LF are 9, and the CR added
  // on disk is not among them.
  EXPECT_EQ(file.printf("%s %d\n", "count", 42), 9);
  EXPECT_EQ(file.puts("two\nlines\n"), 0);
  EXPECT_EQ(file.putc('\n'), '\n');
  EXPECT_EQ(file.close(), NO_ERROR);
  EXPECT_EQ(ReadHost(c_ / "OUT.TXT"), "count 42\r\ntwo\r\nlines\r\n\r\n");

  ASSERT_EQ(file.open("C:\\OUT.BIN", DosAccess::Write, DosMode::Binary), NO_ERROR);
  file.puts("a\nb\n");
  EXPECT_EQ(file.close(), NO_ERROR);
  EXPECT_EQ(ReadHost(c_ / "OUT.BIN"), "a\nb\n");
}

TEST_F(FileTest, ReadsLineEndsOfEveryKind) {
  // In text mode a CR goes away just where an LF follows it; a lone CR inside or at the end of the
  // text stays. Binary mode keeps the pair.
  struct Case {
    const char* bytes;
    DosMode mode;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\r\nb\r\n", DosMode::Text, {"a\n", "b\n"}},
      {"a\nb", DosMode::Text, {"a\n", "b"}},  // host editor, no final line end
      {"a\rb\r\n", DosMode::Text, {"a\rb\n"}},
      {"\r\n\r\n", DosMode::Text, {"\n", "\n"}},
      {"x\r", DosMode::Text, {"x\r"}},
      {"a\r\nb", DosMode::Binary, {"a\r\n", "b"}},
      {"", DosMode::Text, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReadLines(c.bytes, c.mode, 512), c.lines) << testing::PrintToString(c.bytes);
}

TEST_F(FileTest, LongLineArrivesInParts) {
  // A size of 4 leaves room for 3 characters. The CR LF counts as one, so "j\n" fits in a part.
  EXPECT_EQ(ReadLines("abcdefghij\r\nk\r\n", DosMode::Text, 4),
            (std::vector<std::string>{"abc", "def", "ghi", "j\n", "k\n"}));
  // The text fills the part exactly, so the line end comes as a part of its own.
  EXPECT_EQ(ReadLines("abc\r\n", DosMode::Text, 4), (std::vector<std::string>{"abc", "\n"}));

  // A CR LF pair that the host reads split over two buffer fills, and a line that the first
  // fill holds only in part.
  std::string first(65534, 'x');
  // The 65534 characters and the LF make 65535, just what a size of 65536 can hold.
  EXPECT_EQ(ReadLines("y\r\n" + first + "\r\nz", DosMode::Text, 65536),
            (std::vector<std::string>{"y\n", first + "\n", "z"}));
  // The CR is at offset 65535 and the LF at 65536, on either side of the 64 KiB edge. The part is
  // full without the line end, which follows alone.
  EXPECT_EQ(ReadLines("y" + first + "\r\nz", DosMode::Text, 65536),
            (std::vector<std::string>{"y" + first, "\n", "z"}));
  // A lone CR counts as a character: 3 + 1 + 65531 fill the first part, and 3 characters remain.
  EXPECT_EQ(ReadLines(std::string(3, 'x') + "\r" + first, DosMode::Text, 65536),
            (std::vector<std::string>{"xxx\r" + first.substr(0, 65531), first.substr(65531)}));
}

// Views and copies agree on random files of lines, lone CRs and CR LF pairs, at the buffer's
// edges too, for parts small and large; joined, the parts give the file with each CR LF read
// as LF.
TEST_F(FileTest, ViewsAndCopiesAgreeOnRandomFiles) {
  // A fixed seed gives the same files in each run, so a failing round can be repeated.
  std::mt19937 random(11);
  const int kSizes[] = {2, 3, 7, 512, 4096, 65535, 65536};
  for (int round = 0; round < 16; ++round) {
    // Short lines in odd rounds, lines longer than the buffer in even ones.
    unsigned spacing = round % 2 ? 24 : 60000;
    std::string bytes(random() % 140000, 'a');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      unsigned pick = random() % spacing;
      if (pick == 0) bytes[i] = '\n';
      if (pick == 1) bytes[i] = '\r';
      // The bound keeps the replacement inside the text; at the last byte it would make the text
      // longer. The i++ steps over the LF just written so that the next turn cannot overwrite it.
      if (pick == 2 && i + 1 < bytes.size()) bytes.replace(i++, 2, "\r\n");
    }
    // Size 2 gives parts of one character; the two largest put the end of a part close to the end
    // of the buffer.
    int size = kSizes[random() % std::size(kSizes)];
    DosMode mode = round % 3 == 0 ? DosMode::Binary : DosMode::Text;
    std::string expected = bytes;
    // Erasing the CR leaves the LF at the same position and ++at steps past it. In "\r\r\n" just
    // the second CR goes: the pair that then forms is not looked at again, as in a single pass
    // over the file.
    if (mode == DosMode::Text)
      for (std::size_t at = 0; (at = expected.find("\r\n", at)) != std::string::npos; ++at)
        expected.erase(at, 1);
    std::string joined;
    for (const std::string& line : ReadLines(bytes, mode, size)) joined += line;
    EXPECT_EQ(joined, expected) << "round " << round << ", parts of " << size - 1;
  }
}

// The result is 1 for a number, 0 for text that is not one, and kEof when nothing but blanks is
// left. A value too large for an int is held at INT_MAX or INT_MIN, with its digits still
// consumed.
TEST_F(FileTest, ReadsDecimalsAsScanfDoes) {
  struct Case {
    const char* bytes;
    int result;
    long value;
    // Shows how much was consumed: "abc" is left whole, while "-x" has lost its sign.
    int next;  // the character that follows
  } cases[] = {
      {"  42\r\n", 1, 42, '\n'},
      {"-7x", 1, -7, 'x'},
      {"+5", 1, 5, DosFile::kEof},
      {"abc", 0, 0, 'a'},
      {"-x", 0, 0, 'x'},
      {"", DosFile::kEof, 0, DosFile::kEof},
      {" \r\n\t ", DosFile::kEof, 0, DosFile::kEof},
      {"99999999999", 1, INT_MAX, DosFile::kEof},
      {"-99999999999", 1, INT_MIN, DosFile::kEof},
  };
  for (const Case& c : cases) {
    WriteHost(c_ / "N.TXT", c.bytes);
    DosFile file;
    ASSERT_EQ(file.open("C:\\N.TXT", DosAccess::Read, DosMode::Text), NO_ERROR);
    int value = 0;
    EXPECT_EQ(file.scanInt(&value), c.result) << c.bytes;
    // Without a number the value is not compared, so the table's 0 is just a filler there.
    if (c.result == 1) {
      EXPECT_EQ(value, c.value) << c.bytes;
    }
    EXPECT_EQ(file.getc(), c.next) << c.bytes;
  }

  WriteHost(c_ / "N.TXT", "3000000000 12\n");
  DosFile file;
  ASSERT_EQ(file.open("C:\\N.TXT", DosAccess::Read, DosMode::Text), NO_ERROR);
  long big = 0;
  int small = 0;
  // 3000000000 is above INT_MAX, so scanLong must keep it where scanInt would limit it. The blank
  // that follows is left for the next scan to skip.
  EXPECT_EQ(file.scanLong(&big), 1);
  EXPECT_EQ(big, 3000000000L);
  EXPECT_EQ(file.scanInt(&small), 1);
  EXPECT_EQ(small, 12);
  EXPECT_EQ(file.scanInt(&small), DosFile::kEof);
}

TEST_F(FileTest, LongFormattedTextIsWrittenWhole) {
  std::string text(4095, 'm');
  DosFile file;
  ASSERT_EQ(file.open("C:\\LONG.TXT", DosAccess::Write, DosMode::Text), NO_ERROR);
  // 4095 characters and the LF give 4096, and the NUL would make it 4097, so formatting into a
  // 4096-byte buffer would cut the text.
  EXPECT_EQ(file.printf("%s\n", text.c_str()), 4096);
  EXPECT_EQ(file.close(), NO_ERROR);
  EXPECT_EQ(ReadHost(c_ / "LONG.TXT"), text + "\r\n");
}

TEST_F(FileTest, OpenErrors) {
  std::filesystem::create_directories(c_ / "DIR");
  WriteHost(c_ / "RO.TXT", "keep");
  ::chmod((c_ / "RO.TXT").c_str(), 0444);
  struct Case {
    const char* path;
    DosAccess access;
    APIRET rc;
  } cases[] = {
      {"C:\\MISSING.TXT", DosAccess::Read, ERROR_FILE_NOT_FOUND},
      {"C:\\NODIR\\A.TXT", DosAccess::Read, ERROR_PATH_NOT_FOUND},
      {"C:\\NODIR\\A.TXT", DosAccess::Write, ERROR_PATH_NOT_FOUND},
      {"C:\\DIR", DosAccess::Read, ERROR_ACCESS_DENIED},
      {"C:\\DIR", DosAccess::Write, ERROR_ACCESS_DENIED},
      {"C:\\", DosAccess::Write, ERROR_ACCESS_DENIED},
      {"C:\\RO.TXT", DosAccess::Write, ERROR_ACCESS_DENIED},
      {"Q:\\A.TXT", DosAccess::Read, ERROR_INVALID_DRIVE},
      {"", DosAccess::Write, ERROR_INVALID_NAME},
  };
  // A fresh file for each case, so that isOpen tells of this open alone.
  for (const Case& c : cases) {
    DosFile file;
    EXPECT_EQ(file.open(c.path, c.access, DosMode::Text), c.rc) << c.path;
    EXPECT_FALSE(file.isOpen());
  }
  // An open for writing empties a file, so a refused one must fail before it does that. The list
  // of names then shows that no failed open created anything.
  EXPECT_EQ(ReadHost(c_ / "RO.TXT"), "keep");
  EXPECT_EQ(HostNames(c_), (std::vector<std::string>{"DIR", "RO.TXT"}));
}

TEST_F(FileTest, WritingEmptiesAnExistingFileAndKeepsItsSpelling) {
  WriteHost(c_ / "Page.Nbk", "old content that is longer");
  DosFile file;
  ASSERT_EQ(file.open("C:\\PAGE.NBK", DosAccess::Write, DosMode::Text), NO_ERROR);
  file.puts("new\n");
  EXPECT_EQ(file.close(), NO_ERROR);
  // The name was asked for in capitals; one entry in its old spelling shows that no second file
  // was made beside it.
  EXPECT_EQ(HostNames(c_), (std::vector<std::string>{"Page.Nbk"}));
  EXPECT_EQ(ReadHost(c_ / "Page.Nbk"), "new\r\n");
}

TEST_F(FileTest, FullDiskIsReportedByTheWritesAndTheClose) {
  DosFile file;
  ASSERT_EQ(file.open("C:\\FULL.TXT", DosAccess::Write, DosMode::Binary), NO_ERROR);
  // Set after the open, so the failure belongs to the write that follows.
  DosSimulateDiskFull(10);
  std::string big(100000, 'b');  // larger than the buffer: written at once, and fails
  // Although 10 bytes are allowed, the failed write reports none as written.
  EXPECT_EQ(file.write(big.data(), big.size()), 0u);
  EXPECT_TRUE(file.error());
  // The error sticks: a later small write fails too, and the close below still reports the full
  // disk.
  EXPECT_EQ(file.puts("more"), DosFile::kEof);
  EXPECT_EQ(file.close(), ERROR_DISK_FULL);

  // A small write fails only when the buffer goes to the disk, at the close.
  DosSimulateDiskFull(3);
  ASSERT_EQ(file.open("C:\\FULL.TXT", DosAccess::Write, DosMode::Text), NO_ERROR);
  EXPECT_EQ(file.puts("hello\n"), 0);
  // "hello\n" becomes 7 bytes with its CR, and 3 are allowed. The puts succeeded, so a caller that
  // ignores the result of close would miss the loss; "hel" is what stays on disk.
  EXPECT_EQ(file.close(), ERROR_DISK_FULL);
  EXPECT_EQ(ReadHost(c_ / "FULL.TXT"), "hel");
}

}  // namespace
