// The pieces of the OIDL file as bytes on disk: line ends of fixed and record texts as CR LF,
// in the order written, across the buffer's parts and for a text longer than the buffer.
#include "quillery/generate/oidltext.h"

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

}  // namespace
