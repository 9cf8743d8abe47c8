// Writes the seed corpus of the readers' fuzzers: the OIDL writer's golden files under
// <corpus>/import/ and the worked IDL examples under <corpus>/import_idl/, each with CR LF line
// ends and with "\n" as a host editor keeps them.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/quillery/generate/counter_oidl.h"
#include "tests/quillery/generate/golden_oidl.h"
#include "tests/quillery/import/worked_idl.h"

namespace {

struct Seed {
  const char* name;
  const char* text;
};

void WriteSeeds(const std::filesystem::path& directory, const char* extension,
                std::initializer_list<Seed> seeds) {
  std::filesystem::create_directories(directory);
  for (const Seed& seed : seeds) {
    std::string text = seed.text, dos;
    for (char c : text) dos += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::ofstream(directory / (std::string(seed.name) + extension), std::ios::binary) << dos;
    std::ofstream(directory / (std::string(seed.name) + "-lf" + extension), std::ios::binary)
        << text;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS-DIRECTORY\n", argv[0]);
    return 2;
  }
  std::filesystem::path corpus(argv[1]);
  WriteSeeds(corpus / "import", ".csc",
             {{"counter", kCounterOidl},
              {"every-section", kEverySectionOidl},
              {"include-class-parent", kOnlyIncludeClassParentOidl}});
  WriteSeeds(corpus / "import_idl", ".idl",
             {{"skeleton", kSkeletonIdl},
              {"counter", kCounterIdl},
              {"notefolder", kNoteFolderIdl},
              {"tally", kTallyIdl}});
  return 0;
}
