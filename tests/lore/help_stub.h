// A help library "Lore.HLP" of the help panels 20001 to 20040, each titled only by its number,
// for tests that check which panel a class folder shows, whatever the installed library says.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/host_files.h"

namespace loretest {

// Writes <dataDirectory>/help/Lore.HLP; false when it cannot be written.
inline bool WriteStubHelpLibrary(const std::filesystem::path& dataDirectory) {
  std::error_code error;
  std::filesystem::create_directories(dataDirectory / "help", error);
  std::string text;
  for (int panel = 20001; panel <= 20040; ++panel)
    text += ":h1 res=" + std::to_string(panel) + ".Panel " + std::to_string(panel) + "\n";
  return testsupport::WriteHostFile(dataDirectory / "help" / "Lore.HLP", text);
}

}  // namespace loretest
