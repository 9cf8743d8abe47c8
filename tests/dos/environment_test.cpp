// The environment from CONFIG.SYS and the file search along PATH.
#include <cstdlib>

#include "tests/dos/dos_fixture.h"

namespace {

// Loads the environment from a CONFIG.SYS on drive C: and then searches for files along its PATH.
// The tests write that file after the fixture has mapped the drives, so they must call
// DosLoadEnvironment themselves before they look at a value or search. Value and Search turn
// return codes into text, so that one table can hold both found results and failures.
class EnvironmentTest : public DosTest {
 protected:
  static std::string Value(PCSZ name) {
    PCSZ value = nullptr;
    return DosScanEnv(name, &value) == NO_ERROR ? value : "<unset>";
  }
  static std::string Search(ULONG control, PCSZ pathOrName, PCSZ file) {
    BYTE result[CCHMAXPATH];
    APIRET rc = DosSearchPath(control, pathOrName, file, result, sizeof result);
    return rc == NO_ERROR ? reinterpret_cast<char*>(result) : "rc " + std::to_string(rc);
  }
};

TEST_F(EnvironmentTest, ComesFromTheSetLinesOfConfigSys) {
  ::setenv("CLASSWRIGHT_HOST_ONLY", "leak", 1);
  // The file is found in lower case too. The texts cover a later SET for the same name, an empty
  // value, blanks around the name, a line end without CR and a last line with no end.
  WriteHost(c_ / "config.sys",
            "REM the system\r\n"
            "LIBPATH=.;C:\\OS2\\DLL\r\n"
            "SET PATH=C:\\OS2;C:\\SOM\r\n"
            "  set  Home = D:\\HOME\r\n"
            "SET TEMP=C:\\TEMP\r\n"
            "SET TEMP=\r\n"
            "SET path=C:\\SOM\\BIN\n"
            "SETX=1\r\n"
            "SET SMINCLUDE=C:\\SOM\\INCLUDE;.");
  ASSERT_EQ(DosLoadEnvironment(), NO_ERROR);
  struct Case {
    const char* name;
    const char* value;
  } cases[] = {
      {"PATH", "C:\\SOM\\BIN"},  // the later SET replaces, names ignore case
      {"Path", "C:\\SOM\\BIN"},
      {"HOME", " D:\\HOME"},
      {"TEMP", "<unset>"},       // an empty value removes it
      {"LIBPATH", "<unset>"},    // not a SET line
      {"SETX", "<unset>"},
      {"SMINCLUDE", "C:\\SOM\\INCLUDE;."},
      {"CLASSWRIGHT_HOST_ONLY", "<unset>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Value(c.name), c.value) << c.name;
  // The list keeps the order and spelling of the first SET of each name: "SET path=" changed the
  // value of PATH but not its key. Blanks before the equals sign go, while the one after it stays
  // part of Home's value.
  EXPECT_EQ(DosEnvironmentList(),
            (std::vector<std::string>{"PATH=C:\\SOM\\BIN", "Home= D:\\HOME",
                                      "SMINCLUDE=C:\\SOM\\INCLUDE;."}));
  ::unsetenv("CLASSWRIGHT_HOST_ONLY");

  // Reloading reads the file anew; without it the environment is empty.
  std::filesystem::remove(c_ / "config.sys");
  ASSERT_EQ(DosLoadEnvironment(), NO_ERROR);
  EXPECT_TRUE(DosEnvironmentList().empty());
}

TEST_F(EnvironmentTest, SearchTakesTheCurrentDirectoryThenPathInOrder) {
  std::filesystem::create_directories(c_ / "WORK");
  std::filesystem::create_directories(c_ / "EMPTY");
  std::filesystem::create_directories(d_ / "Som" / "WPOBJECT.MTH");  // a directory: no match
  WriteHost(c_ / "WORK" / "WPOBJECT.MTH", "");
  WriteHost(c_ / "SOM" / "WPObject.mth", "");
  WriteHost(d_ / "WPOBJECT.MTH", "");
  WriteHost(d_ / "ONLY.TXT", "");
  // PATH leads through an unmapped drive, an empty directory, a directory entry with the wanted
  // name and an empty element. None of these may stop the search before the real match.
  WriteHost(c_ / "CONFIG.SYS", "SET PATH=Q:\\GONE;C:\\EMPTY;D:\\SOM;C:\\SOM;;D:\\\r\n");
  ASSERT_EQ(DosLoadEnvironment(), NO_ERROR);
  ASSERT_EQ(DosSetCurrentDir("C:\\WORK"), NO_ERROR);

  // SEARCH_CUR_DIRECTORY puts the current directory ahead of PATH. Without it the second case
  // passes over C:\WORK and finds the file in C:\SOM, with the name spelled as on disk.
  const ULONG fromEnv = SEARCH_ENVIRONMENT | SEARCH_CUR_DIRECTORY;
  struct Case {
    ULONG control;
    const char* pathOrName;
    const char* file;
    std::string result;
  } cases[] = {
      {fromEnv, "PATH", "wpobject.mth", "C:\\WORK\\WPOBJECT.MTH"},
      {SEARCH_ENVIRONMENT, "PATH", "WPOBJECT.MTH", "C:\\SOM\\WPObject.mth"},
      {fromEnv, "PATH", "only.txt", "D:\\ONLY.TXT"},
      {fromEnv, "PATH", "NONE.MTH", "rc " + std::to_string(ERROR_FILE_NOT_FOUND)},
      {fromEnv, "NOVAR", "ONLY.TXT", "rc " + std::to_string(ERROR_ENVVAR_NOT_FOUND)},
      {SEARCH_PATH, "D:\\;C:\\SOM", "WPOBJECT.MTH", "D:\\WPOBJECT.MTH"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Search(c.control, c.pathOrName, c.file), c.result) << c.file;

  // D:\ONLY.TXT needs 11 characters and a NUL, so 8 bytes are too few.
  BYTE small[8];
  EXPECT_EQ(DosSearchPath(fromEnv, "PATH", "ONLY.TXT", small, sizeof small), ERROR_BUFFER_OVERFLOW);
}

}  // namespace
