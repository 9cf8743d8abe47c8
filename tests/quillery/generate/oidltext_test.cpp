// The pieces of the OIDL file as bytes on disk: line ends of fixed and record texts as CR LF,
// in the order written, across the buffer's parts and for a text longer than the buffer.
#include "quillery/generate/oidltext.h"

#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "tests/quillery/generate/generate_fixture.h"

namespace {

using OidlTextTest = GenerateTest;

TEST_F(OidlTextTest, LineEndsBecomeCrLfInTheOrderWritten) {
  // Longer than the buffer, so that it reaches the file after what was buffered before it.
  std::string longText = std::string(300 * 1024, 'x') + "\nend";
  const char* kRecordTexts[] = {"", "one line", "a\nb", "\n\n", "ends\n", longText.c_str()};
  std::string expected;
  {
    DosFile file;
    ASSERT_EQ(file.open("C:\\pieces.txt", DosAccess::Write, DosMode::Binary), NO_ERROR);
    OidlText out(file);
    out.banner("# TITLE.\n"_oidl);
    expected += "#*******************************************************************\n"
                "# TITLE.\n"
                "#*******************************************************************\n";
    for (const char* text : kRecordTexts) {
      out.put("<\n"_oidl);
      out.text(text);
      out.text(std::string_view(text));
      out.comment(text);
      expected.append("<\n").append(text).append(text);
      if (text[0]) expected.append("/*\n").append(text).append("\n*/\n\n");
    }
    out.text(static_cast<PCSZ>(nullptr));
    out.comment(nullptr);
    out.flush();
    EXPECT_EQ(file.close(), NO_ERROR);
  }
  EXPECT_EQ(ReadHost(Host("pieces.txt")), Dos(expected));
}

// Record texts are read several bytes at a time: texts that end right before a page that no
// program may read come whole, without a read of that page, at every length and with line
// ends anywhere.
TEST_F(OidlTextTest, TextsThatEndAtAPageEdgeAreReadToTheirEndOnly) {
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  void* mapped = ::mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                        -1, 0);
  ASSERT_NE(mapped, MAP_FAILED);
  char* pages = static_cast<char*>(mapped);
  ASSERT_EQ(::mprotect(pages + page, page, PROT_NONE), 0);
  std::string expected;
  {
    DosFile file;
    ASSERT_EQ(file.open("C:\\edge.txt", DosAccess::Write, DosMode::Binary), NO_ERROR);
    OidlText out(file);
    for (std::size_t length = 0; length <= 40; ++length) {
      std::string text;
      for (std::size_t i = 0; i < length; ++i)
        text.push_back(i % 7 == 3 || i + 1 == length ? '\n' : static_cast<char>('a' + i % 26));
      char* placed = pages + page - length - 1;
      text.copy(placed, length);
      placed[length] = '\0';
      out.text(placed);
      out.put("|\n"_oidl);
      expected += text + "|\n";
    }
    out.flush();
    EXPECT_EQ(file.close(), NO_ERROR);
  }
  ::munmap(mapped, 2 * page);
  EXPECT_EQ(ReadHost(Host("edge.txt")), Dos(expected));
}

}  // namespace
