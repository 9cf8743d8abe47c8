// The stand-in SC.EXE of the compile tests, copied into a compiler directory: prints the OIDL
// file it was given (the argument after -i) and ends with the status written in the file
// STATUS beside it, 0 without one.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "-i") == 0) std::printf("compiling %s\n", argv[i + 1]);
  std::error_code failure;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failure);
  int status = 0;
  std::ifstream(self.parent_path() / "STATUS") >> status;
  return status;
}
