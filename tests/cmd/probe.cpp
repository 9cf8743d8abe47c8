// A program for the command processor's tests, copied onto the drives under various names.
//   probe status N   ends with status N
//   probe sleep      sleeps for a minute
//   probe lines      prints "one" CR LF, "two" LF and "three" without a line end
//   probe ...        prints its program name, its arguments, its directory and its
//                    environment (sorted), one line each
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "status") == 0) return std::atoi(argv[2]);
  if (argc == 2 && std::strcmp(argv[1], "sleep") == 0) {
    ::sleep(60);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "lines") == 0) {
    std::fputs("one\r\ntwo\nthree", stdout);
    return 0;
  }
  std::printf("program: %s\n", argv[0]);
  for (int i = 1; i < argc; ++i) std::printf("argument %d: %s\n", i, argv[i]);
  char directory[PATH_MAX];
  std::printf("directory: %s\n", ::getcwd(directory, sizeof directory) ? directory : "?");
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) entries.push_back(*entry);
  std::sort(entries.begin(), entries.end());
  for (const std::string& entry : entries) std::printf("environment: %s\n", entry.c_str());
  return 0;
}
