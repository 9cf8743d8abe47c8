// user.DOSATTRIB in every form Samba writes, byte for byte: read, rewritten with the other
// fields kept, and values of no known form left alone.
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cctype>

#include "tests/dos/dos_fixture.h"

namespace {

// Bytes written as hex pairs; spaces and '|' only separate fields for the reader.
std::string Hex(const char* text) {
  std::string bytes;
  // The first digit of a pair waits here, and -1 means that none is waiting. For "e3", e leaves 14
  // here and 3 completes the byte: 14 << 4 | 3 is 0xe3.
  int high = -1;
  for (const char* p = text; *p; ++p) {
    // The cast matters for bytes above 127: the character functions are undefined for negative
    // values.
    if (!std::isxdigit(static_cast<unsigned char>(*p))) continue;
    int digit = std::isdigit(static_cast<unsigned char>(*p)) ? *p - '0'
                                                             : std::tolower(*p) - 'a' + 10;
    if (high < 0) {
      high = digit;
    } else {
      bytes.push_back(static_cast<char>(high << 4 | digit));
      high = -1;
    }
  }
  // A digit left without a partner at the end is dropped, so the texts must hold whole pairs.
  return bytes;
}

// Turns raw values into hex pairs, so that a failed comparison shows which byte differs even where
// the values hold NULs. The loop takes unsigned chars: with a signed one, c >> 4 could be negative
// and index before the digits.
std::string Printable(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (unsigned char c : bytes) {
    text += digits[c >> 4];
    text += digits[c & 15];
    text += ' ';
  }
  return text;
}

// The observed Samba 4.17 value of a hidden file: version 5, attributes and creation time.
const char kVersion5Hidden[] =
    "00 00 | 05 00 05 00 00 00 | 11 00 00 00 | 02 00 00 00 | e3 30 4e 4c f8 90 dd 01";

// Puts raw attribute values on one file, FILE.TXT, and reads them back past the DOS layer. Tests
// can thus feed in a stored form, act through the DOS calls and compare the exact bytes left
// behind.
class DosAttribTest : public DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    WriteHost(c_ / "FILE.TXT", "x");
    ::chmod((c_ / "FILE.TXT").c_str(), 0644);
  }
  // The size is passed explicitly, so empty values and values with NULs inside are stored whole.
  // The flag 0 creates the attribute or replaces it, which lets one file serve a whole table of
  // cases.
  void Store(const std::string& bytes) {
    ASSERT_EQ(::setxattr((c_ / "FILE.TXT").c_str(), "user.DOSATTRIB", bytes.data(), bytes.size(),
                         0),
              0);
  }
  std::string Stored() const {
    // Larger than the fixture's 64 bytes, because the value with a long name in the replace test
    // takes 365.
    char value[1024];
    ssize_t size = ::getxattr((c_ / "FILE.TXT").c_str(), "user.DOSATTRIB", value, sizeof value);
    return size < 0 ? "<none>" : std::string(value, static_cast<std::size_t>(size));
  }
};

// Each form must give the same kind of answer through the ordinary path query. The sized
// std::string keeps the closing NUL of "0x2" as a fourth byte, which a plain literal would lose.
// Text digits are hexadecimal: 0X23 is 0x20 + 0x02 + 0x01, archived, hidden and read-only. Where a
// binary value starts with an empty text, the attributes must come from its binary field.
TEST_F(DosAttribTest, ReadsEveryFormSambaWrites) {
  struct Case {
    const char* form;
    std::string bytes;
    ULONG attributes;
  } cases[] = {
      {"text", "0x2", FILE_HIDDEN},
      {"text with its NUL", std::string("0x2", 4), FILE_HIDDEN},
      {"text in capitals", "0X23", FILE_READONLY | FILE_HIDDEN | FILE_ARCHIVED},
      {"version 5 (Samba 4.17)", Hex(kVersion5Hidden), FILE_HIDDEN},
      {"version 5, read-only hidden",
       Hex("00 00 | 05 00 05 00 00 00 | 11 00 00 00 | 03 00 00 00 | e3 30 4e 4c f8 90 dd 01"),
       FILE_READONLY | FILE_HIDDEN},
      {"version 5, archived",
       Hex("00 00 | 05 00 05 00 00 00 | 11 00 00 00 | 20 00 00 00 | e3 30 4e 4c f8 90 dd 01"),
       FILE_ARCHIVED},
      {"version 5 with bytes after its fields",
       Hex(std::string(kVersion5Hidden).append(" 11 22 33").c_str()), FILE_HIDDEN},
      {"version 4",
       Hex("00 00 | 04 00 04 00 00 00 | 51 00 00 00 | 23 00 00 00 | 00 00 00 00 00 00 d0 01"
           " | e3 30 4e 4c f8 90 dd 01"),
       FILE_READONLY | FILE_HIDDEN | FILE_ARCHIVED},
      {"version 3",
       Hex("00 00 | 03 00 03 00 00 00 | 11 00 00 00 | 20 00 00 00 | 00 00 00 00"
           " | 05 00 00 00 00 00 00 00 | 00 10 00 00 00 00 00 00"
           " | e3 30 4e 4c f8 90 dd 01 | 00 00 00 00 00 00 d0 01"),
       FILE_ARCHIVED},
      {"version 2 with its hex text",
       Hex("30 78 32 32 00 00 | 02 00 02 00 00 00 | 00 00 00 00 | 22 00 00 00 | 00 00 00 00"
           " | 05 00 00 00 00 00 00 00 | 00 10 00 00 00 00 00 00 | e3 30 4e 4c f8 90 dd 01"
           " | 00 00 00 00 00 00 d0 01 | 00 00 00 00 00 00 d0 01 | 00"),
       FILE_HIDDEN | FILE_ARCHIVED},
      {"version 1 with an odd hex text",
       Hex("30 78 32 00 | 01 00 01 00 | 02 00 00 00 | 00 00 00 00 | 05 00 00 00 00 00 00 00"
           " | 00 10 00 00 00 00 00 00 | e3 30 4e 4c f8 90 dd 01 | 00 00 00 00 00 00 d0 01"),
       FILE_HIDDEN},
      {"version 1 with an empty text",
       Hex("00 00 | 01 00 01 00 00 00 | 04 00 00 00 | 00 00 00 00 | 05 00 00 00 00 00 00 00"
           " | 00 10 00 00 00 00 00 00 | e3 30 4e 4c f8 90 dd 01 | 00 00 00 00 00 00 d0 01"),
       FILE_SYSTEM},
  };
  for (const Case& c : cases) {
    // Replaces the value of the case before, so no case depends on what an earlier one left.
    Store(c.bytes);
    EXPECT_EQ(Attributes("C:\\FILE.TXT"), c.attributes) << c.form;
  }
}

// Sets new attributes over a stored value and compares the whole result, not just the attributes.
// Version 5 going from hidden to read-only and hidden turns 02 00 00 00 into 03 00 00 00 and
// leaves the rest as it was. Where a hex text leads, its length shifts what follows: "0x22" and
// its NUL take 5 bytes, padded to 6, while "0x2" and its NUL take 4 with no padding. A plain text
// value stays text and is written back without a closing NUL.
TEST_F(DosAttribTest, ChangesOnlyTheAttributesOfTheBinaryForm) {
  struct Case {
    const char* form;
    std::string before;
    ULONG set;
    std::string after;
  } cases[] = {
      {"version 5", Hex(kVersion5Hidden), FILE_READONLY | FILE_HIDDEN,
       Hex("00 00 | 05 00 05 00 00 00 | 11 00 00 00 | 03 00 00 00 | e3 30 4e 4c f8 90 dd 01")},
      {"version 5 with bytes after its fields",
       Hex(std::string(kVersion5Hidden).append(" 11 22 33").c_str()), FILE_ARCHIVED,
       Hex("00 00 | 05 00 05 00 00 00 | 11 00 00 00 | 20 00 00 00 | e3 30 4e 4c f8 90 dd 01"
           " | 11 22 33")},
      {"version 5 made normal", Hex(kVersion5Hidden), FILE_NORMAL,
       Hex("00 00 | 05 00 05 00 00 00 | 11 00 00 00 | 00 00 00 00 | e3 30 4e 4c f8 90 dd 01")},
      {"version 4",
       Hex("00 00 | 04 00 04 00 00 00 | 51 00 00 00 | 23 00 00 00 | 00 00 00 00 00 00 d0 01"
           " | e3 30 4e 4c f8 90 dd 01"),
       FILE_HIDDEN,
       Hex("00 00 | 04 00 04 00 00 00 | 51 00 00 00 | 02 00 00 00 | 00 00 00 00 00 00 d0 01"
           " | e3 30 4e 4c f8 90 dd 01")},
      {"version 3",
       Hex("00 00 | 03 00 03 00 00 00 | 11 00 00 00 | 20 00 00 00 | 00 00 00 00"
           " | 05 00 00 00 00 00 00 00 | 00 10 00 00 00 00 00 00"
           " | e3 30 4e 4c f8 90 dd 01 | 00 00 00 00 00 00 d0 01"),
       FILE_SYSTEM | FILE_ARCHIVED,
       Hex("00 00 | 03 00 03 00 00 00 | 11 00 00 00 | 24 00 00 00 | 00 00 00 00"
           " | 05 00 00 00 00 00 00 00 | 00 10 00 00 00 00 00 00"
           " | e3 30 4e 4c f8 90 dd 01 | 00 00 00 00 00 00 d0 01")},
      // The hex text follows the attributes; the fields move to stay aligned.
      {"version 2, shorter text",
       Hex("30 78 32 32 00 00 | 02 00 02 00 00 00 | 00 00 00 00 | 22 00 00 00 | 00 00 00 00"
           " | 05 00 00 00 00 00 00 00 | 00 10 00 00 00 00 00 00 | e3 30 4e 4c f8 90 dd 01"
           " | 00 00 00 00 00 00 d0 01 | 00 00 00 00 00 00 d0 01 | 41 00"),
       FILE_HIDDEN,
       Hex("30 78 32 00 | 02 00 02 00 | 00 00 00 00 | 02 00 00 00 | 00 00 00 00"
           " | 05 00 00 00 00 00 00 00 | 00 10 00 00 00 00 00 00 | e3 30 4e 4c f8 90 dd 01"
           " | 00 00 00 00 00 00 d0 01 | 00 00 00 00 00 00 d0 01 | 41 00")},
      {"version 1, longer text",
       Hex("30 78 32 00 | 01 00 01 00 | 02 00 00 00 | 00 00 00 00 | 05 00 00 00 00 00 00 00"
           " | 00 10 00 00 00 00 00 00 | e3 30 4e 4c f8 90 dd 01 | 00 00 00 00 00 00 d0 01"),
       FILE_READONLY | FILE_HIDDEN | FILE_ARCHIVED,
       Hex("30 78 32 33 00 00 | 01 00 01 00 00 00 | 23 00 00 00 | 00 00 00 00"
           " | 05 00 00 00 00 00 00 00 | 00 10 00 00 00 00 00 00 | e3 30 4e 4c f8 90 dd 01"
           " | 00 00 00 00 00 00 d0 01")},
      {"text", "0x20", FILE_HIDDEN, "0x2"},
      {"text with its NUL", std::string("0x20", 5), FILE_HIDDEN, "0x2"},
  };
  for (const Case& c : cases) {
    Store(c.before);
    ASSERT_EQ(SetAttributes("C:\\FILE.TXT", c.set), NO_ERROR) << c.form;
    // Compares the bytes on disk; the next check reads them through the DOS call, so writer and
    // reader are shown to agree.
    EXPECT_EQ(Printable(Stored()), Printable(c.after)) << c.form;
    EXPECT_EQ(Attributes("C:\\FILE.TXT"), c.set) << c.form;
    // A case that set FILE_READONLY would otherwise stand in the way of the next Store, as setting
    // a user attribute needs write permission on the file.
    ASSERT_EQ(SetAttributes("C:\\FILE.TXT", FILE_NORMAL), NO_ERROR) << c.form;  // writable again
  }
}

// Each value fails in its own way: empty, no digits after 0x, digits that are not hex, nine digits
// where 32 bits hold eight, one byte short, version 6, two version numbers that disagree, or an
// end in the middle. Such a value must read as FILE_NORMAL and not as an error, and it survives
// until a call really changes the attributes.
TEST_F(DosAttribTest, UnknownValuesReadAsNoneAndStayUntilTheAttributesChange) {
  const std::string unknown[] = {
      "",
      std::string(1, '\0'),
      "0x",
      "0xZZ",
      "0x123456789",
      "hidden",
      Hex("00 00 | 05 00 05 00 00 00 | 11 00 00 00 | 02 00 00 00 | e3 30 4e 4c f8 90 dd"),
      Hex("00 00 | 06 00 06 00 00 00 | 11 00 00 00 | 02 00 00 00 | e3 30 4e 4c f8 90 dd 01"),
      Hex("00 00 | 05 00 04 00 00 00 | 11 00 00 00 | 02 00 00 00 | e3 30 4e 4c f8 90 dd 01"),
      Hex("00 00 | 05 00"),
      Hex("00 00 | 05 00 05 00"),
      // Version 2 whose name has no end.
      Hex("00 00 | 02 00 02 00 00 00 | 00 00 00 00 | 22 00 00 00 | 00 00 00 00"
          " | 05 00 00 00 00 00 00 00 | 00 10 00 00 00 00 00 00 | e3 30 4e 4c f8 90 dd 01"
          " | 00 00 00 00 00 00 d0 01 | 00 00 00 00 00 00 d0 01 | 41 42"),
      std::string("0x22\0\x03\x00more", 11),  // hex text, then no version
  };
  for (const std::string& bytes : unknown) {
    Store(bytes);
    // Reading must not repair or remove the value; the comparison after the change of times would
    // show it.
    EXPECT_EQ(Attributes("C:\\FILE.TXT"), static_cast<ULONG>(FILE_NORMAL)) << Printable(bytes);

    // A change of times alone, with the attributes as they read, keeps the value.
    FILESTATUS3 status = {};
    // The status is read first so that the call below hands back the attributes exactly as they
    // were reported, with just the date changed.
    ASSERT_EQ(DosQueryPathInfo("C:\\FILE.TXT", FIL_STANDARD, &status, sizeof status), NO_ERROR);
    status.fdateLastWrite = FDATE{3, 2, 21};
    ASSERT_EQ(DosSetPathInfo("C:\\FILE.TXT", FIL_STANDARD, &status, sizeof status, 0), NO_ERROR);
    EXPECT_EQ(Printable(Stored()), Printable(bytes));

    // A real change has no known fields to keep, so the whole value gives way to the plain text
    // form.
    ASSERT_EQ(SetAttributes("C:\\FILE.TXT", FILE_HIDDEN), NO_ERROR);
    EXPECT_EQ(Stored(), "0x2") << Printable(bytes);
  }
}

TEST_F(DosAttribTest, ReplaceCarriesTheBinaryForm) {
  // A long name: more than the 256 bytes that were once read of the value.
  std::string longName(300, 'n');
  // The fixed part is 64 bytes; with the 300 characters of the name and its NUL the value has 365.
  std::string version2 =
      Hex("00 00 | 02 00 02 00 00 00 | 00 00 00 00 | 22 00 00 00 | 00 00 00 00"
          " | 05 00 00 00 00 00 00 00 | 00 10 00 00 00 00 00 00 | e3 30 4e 4c f8 90 dd 01"
          " | 00 00 00 00 00 00 d0 01 | 00 00 00 00 00 00 d0 01") +
      longName + std::string(1, '\0');
  Store(version2);
  DosReplaceFile replace;
  // No attributes are set on this replace, so the value on the new file must be the target's own,
  // carried over byte for byte.
  ASSERT_EQ(replace.open("C:\\FILE.TXT", DosMode::Binary), NO_ERROR);
  replace.file().puts("new");
  ASSERT_EQ(replace.commit(), NO_ERROR);
  EXPECT_EQ(Printable(Stored()), Printable(version2));
  EXPECT_EQ(Attributes("C:\\FILE.TXT"), static_cast<ULONG>(FILE_HIDDEN | FILE_ARCHIVED));

  // Attributes given to the replace keep the target's other fields.
  Store(Hex(kVersion5Hidden));
  // The same object is opened again after its commit, so one replace must leave nothing behind for
  // the next.
  ASSERT_EQ(replace.open("C:\\FILE.TXT", DosMode::Binary), NO_ERROR);
  replace.file().puts("newer");
  // Set between open and commit. Hidden plus system is 0x02 + 0x04, hence the 06 expected below;
  // the other fields come from the target.
  ASSERT_EQ(replace.setAttributes(FILE_SYSTEM | FILE_HIDDEN), NO_ERROR);
  ASSERT_EQ(replace.commit(), NO_ERROR);
  EXPECT_EQ(Printable(Stored()), Printable(Hex("00 00 | 05 00 05 00 00 00 | 11 00 00 00"
                                               " | 06 00 00 00 | e3 30 4e 4c f8 90 dd 01")));
  EXPECT_EQ(ReadHost(c_ / "FILE.TXT"), "newer");
}

}  // namespace
