// classwright: the shell of the class designer.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  CLI::App app{"Classwright: a visual designer for SOM classes"};
  app.set_version_flag("--version", std::string("classwright ") + CLASSWRIGHT_VERSION);

  std::vector<std::string> drives;
  app.add_option("--drive", drives, "Map a drive letter to a host directory (C=DIR)")
      ->type_name("L=DIR");

  CLI11_PARSE(app, argc, argv);
  std::fputs(app.help().c_str(), stdout);
  return 0;
}
