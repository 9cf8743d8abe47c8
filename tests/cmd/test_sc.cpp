// The test compiler, copied into a compiler directory as SC.EXE: prints its arguments and
// SMINCLUDE, one line each.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) std::printf("argument %d: %s\n", i, argv[i]);
  const char* include = std::getenv("SMINCLUDE");
  std::printf("SMINCLUDE: %s\n", include ? include : "<unset>");
  return 0;
}
