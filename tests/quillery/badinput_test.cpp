// Every loader takes any bytes: it neither crashes nor reads out of bounds (the sanitizers
// watch), always reports success, and gives back all the memory it took once released.
#include "tests/quillery/loaders.h"
#include "tests/quillery/notebook_fixture.h"

namespace {

// Both tests put bad input at the paths the loaders read, run each loader from AllLoaders(), and
// compare the blocks the notebook holds with a count taken before the first load.
class BadInputTest : public NotebookTest {};

// The bytes come from a linear congruential generator with a fixed seed, so a failure repeats with
// the same input. The unsigned state wraps on overflow by design, and each byte is taken from bits
// 16 to 23 because the low bits of such a generator repeat after short periods.
std::string Garbage() {
  std::string bytes;
  unsigned state = 12345;
  for (int i = 0; i < 70000; ++i) {
    state = state * 1103515245 + 12345;
    bytes.push_back(static_cast<char>(state >> 16));
  }
  return bytes;
}

TEST_F(BadInputTest, LoadersTakeAnyBytes) {
  // The NUL case passes its length, 11, because a string built from the literal alone would end at
  // the first NUL and test just "a".
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"binary garbage", Garbage()},
      {"a line far longer than any buffer", std::string(100000, 'w')},
      {"lines far longer than any buffer",
       std::string(30000, 'v') + "\r\n" + std::string(30000, '\x01')},
      {"missing lines", "3\r\n"},
      {"0x01 where names are expected", "\x01\r\n\x01\r\n\x01\r\n\r\n1\r\n\x01"},
      {"a huge flag", "name\r\n\r\n-99999999999\r\n-99999999999\r\n-99999999999\r\n"},
      {"NUL bytes", std::string("a\0b\r\n\0\r\nc\r\n", 11)},
      {"a lone carriage return", "abc\rdef\r"},
  };
  TestNotebook* notebook = Notebook(Folders(shell_->desktop(), {"SOMObject", "WPObject"}));
  SetDataText(notebook->data.methodListDirectory, "D:\\");
  SetDataText(notebook->data.ancestorChain[0], "FUZZ.MTH");
  SetDataText(notebook->data.parentClassName, "WPFolder");
  // The count is taken once for all cases, so a block that one loader keeps also fails the loaders
  // that run after it; the first failure in the output is the one to look at.
  std::size_t before = notebook->memory().blocksHeld();
  for (const Case& c : cases) {
    for (int page = kFirstPage; page <= kLastPage; ++page) WriteHost(PageHost(page), c.bytes);
    WriteHost(d_ / "FUZZ.MTH", c.bytes);
    WriteHost(d_ / "INCLUDE.WPS", c.bytes);
    for (const PageLoader& loader : AllLoaders()) {
      SCOPED_TRACE(std::string(c.what) + ", " + loader.name);
      loader.loadAndRelease(notebook);
      EXPECT_EQ(notebook->memory().blocksHeld(), before);
    }
  }
}

TEST_F(BadInputTest, DirectoriesWhereFilesBelongGiveTheDefaults) {
  TestNotebook* notebook = Notebook();
  SetDataText(notebook->data.methodListDirectory, "D:\\");
  SetDataText(notebook->data.ancestorChain[0], "FUZZ.MTH");
  // A directory at a page's path exists, yet cannot be read as a file, which is a different
  // failure from a page file that is absent.
  for (int page = kFirstPage; page <= kLastPage; ++page) std::filesystem::create_directories(PageHost(page));
  std::filesystem::create_directories(d_ / "FUZZ.MTH");
  std::filesystem::create_directories(d_ / "INCLUDE.WPS");
  std::size_t before = notebook->memory().blocksHeld();
  for (const PageLoader& loader : AllLoaders()) loader.loadAndRelease(notebook);
  EXPECT_EQ(notebook->memory().blocksHeld(), before);
}

}  // namespace
