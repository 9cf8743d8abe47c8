/*
 * Derives the places of modules, data and companion programs from the running executable's own
 * path. Environment variables can override the module and data directories and are read on each
 * call, while the program directory is looked up once and kept. When that directory is unknown an
 * empty string is passed along, except that the module look-up ends at the current directory.
 */
#include "platform/dos/installation.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The layout relative to the programs' directory; the build gives the installed one
// (cmake/Install.cmake).
constexpr const char* kModulesFromProgram = CLASSWRIGHT_MODULES_FROM_PROGRAM;
constexpr const char* kDataFromProgram = CLASSWRIGHT_DATA_FROM_PROGRAM;

// A variable set to an empty string counts as unset, so the caller goes on to the installed
// layout.
const char* configured(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

std::string besideProgram(const char* relative) {
  std::string program = DosQueryProgramDirectory();
  if (program.empty()) return std::string();
  // The path is normalised as text alone: /opt/x/bin with ../lib/m gives /opt/x/lib/m, whether or
  // not it exists.
  return (fs::path(program) / relative).lexically_normal().string();
}

}  // namespace

std::string DosQueryProgramDirectory() {
  // The program file of a running process does not move: it is looked up once.
  static const std::string directory = [] {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.parent_path().string();
  }();
  return directory;
}

std::string DosQueryInstalledModuleDirectory() {
  if (const char* modules = configured("CLASSWRIGHT_MODULES")) return modules;
  std::string installed = besideProgram(kModulesFromProgram);
  std::error_code error;
  if (!installed.empty() && fs::is_directory(installed, error)) return installed;
  std::string program = DosQueryProgramDirectory();
  return program.empty() ? std::string(".") : program;
}

std::string DosQueryInstalledDataDirectory() {
  if (const char* data = configured("CLASSWRIGHT_DATA")) return data;
  return besideProgram(kDataFromProgram);
}

std::string DosQueryInstalledProgram(const std::string& name) {
  std::string program = DosQueryProgramDirectory();
  if (program.empty()) return std::string();
  return (fs::path(program) / name).string();
}
