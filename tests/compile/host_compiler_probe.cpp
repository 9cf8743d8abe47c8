// A stand-in for a SOM compiler of the host, run by the SC.EXE bridge: prints each argument it
// got, SMINCLUDE and PATH, one line each, and checks that the paths a host compiler is given
// are host paths that exist: the one after -d a directory, the one after -i a file, and each
// directory of SMINCLUDE (separated by ':'). Each one that is not prints "missing: PATH" and
// makes the status 1; a number in the file STATUS beside the probe is its status otherwise.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

bool Check(bool present, const std::string& path) {
  if (!present) std::printf("missing: %s\n", path.c_str());
  return present;
}

bool IsHostDirectory(const std::string& path) {
  return fs::path(path).is_absolute() && fs::is_directory(path);
}

bool IsHostFile(const std::string& path) {
  return fs::path(path).is_absolute() && fs::is_regular_file(path);
}

}  // namespace

int main(int argc, char** argv) {
  bool allPresent = true;
  for (int i = 1; i < argc; ++i) {
    std::printf("argument: %s\n", argv[i]);
    if (i + 1 == argc) continue;
    if (std::strcmp(argv[i], "-d") == 0)
      allPresent &= Check(IsHostDirectory(argv[i + 1]), argv[i + 1]);
    if (std::strcmp(argv[i], "-i") == 0) allPresent &= Check(IsHostFile(argv[i + 1]), argv[i + 1]);
  }
  const char* include = std::getenv("SMINCLUDE");
  std::printf("SMINCLUDE: %s\n", include != nullptr ? include : "(unset)");
  for (std::string rest = include != nullptr ? include : ""; !rest.empty();) {
    std::size_t end = rest.find(':');
    std::string directory = rest.substr(0, end);
    allPresent &= Check(IsHostDirectory(directory), directory);
    rest = end == std::string::npos ? "" : rest.substr(end + 1);
  }
  const char* path = std::getenv("PATH");
  std::printf("PATH: %s\n", path != nullptr ? path : "(unset)");
  if (!allPresent) return 1;
  std::error_code failure;
  fs::path self = fs::read_symlink("/proc/self/exe", failure);
  int status = 0;
  std::ifstream(self.parent_path() / "STATUS") >> status;
  return status;
}
