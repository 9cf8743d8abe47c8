// Writes the seed corpus of the OIDL reader's fuzzer: the OIDL writer's golden files, with
// CR LF line ends as the writer writes them and with "\n" as a host editor keeps them, under
// <corpus>/import/.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/quillery/generate/counter_oidl.h"
#include "tests/quillery/generate/golden_oidl.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS-DIRECTORY\n", argv[0]);
    return 2;
  }
  std::filesystem::path directory = std::filesystem::path(argv[1]) / "import";
  std::filesystem::create_directories(directory);
  struct Seed {
    const char* name;
    const char* text;
  } seeds[] = {{"counter", kCounterOidl},
               {"every-section", kEverySectionOidl},
               {"include-class-parent", kOnlyIncludeClassParentOidl}};
  for (const Seed& seed : seeds) {
    std::string text = seed.text, dos;
    for (char c : text) dos += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::ofstream(directory / (std::string(seed.name) + ".csc"), std::ios::binary) << dos;
    std::ofstream(directory / (std::string(seed.name) + "-lf.csc"), std::ios::binary) << text;
  }
  return 0;
}
