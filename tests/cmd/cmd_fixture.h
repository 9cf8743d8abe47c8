// Drives C: and D: on temporary directories with the command processor installed at
// C:\OS2\CMD.EXE and the probe at C:\PROBE.EXE, and sessions run on them.
#pragma once

#include <sys/stat.h>

#include "platform/dos/cmd/install.h"
#include "platform/dos/session.h"
#include "tests/dos/dos_fixture.h"

class CmdTest : public DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    ASSERT_EQ(DosInstallCommandProcessor(CMD_PROGRAM), NO_ERROR);
    InstallHost(CMD_PROBE, c_ / "PROBE.EXE");
  }

  // A copy of a host program, executable, at a place on a drive.
  static void InstallHost(const char* program, const std::filesystem::path& target) {
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(program, target,
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::permissions(target, std::filesystem::perms::owner_all);
  }

  // The command processor run as a session on a parameter line.
  static DosSessionRun Cmd(const std::string& parameters) {
    return DosRunSession("\\OS2\\CMD.EXE", parameters.c_str(), std::chrono::seconds(30));
  }

  // The lines that begin with prefix, the prefix taken off.
  static std::vector<std::string> Lines(const std::vector<std::string>& output,
                                        const std::string& prefix) {
    std::vector<std::string> lines;
    for (const std::string& line : output)
      if (line.rfind(prefix, 0) == 0) lines.push_back(line.substr(prefix.size()));
    return lines;
  }
};
