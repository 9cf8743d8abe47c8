/*
 * Runs one DOS program as a host process and gathers what became of it in a ForegroundRun. The DOS
 * path is turned into a host file, a temporary file is made for the status report, and the child
 * is told of that file through its environment. The report is read after the child has ended, so
 * the file has to stay until then. A step that fails leaves ran false and puts the reason in
 * problem.
 */
#include "apps/classwright/compile/foreground_session.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/dos/cmd/childenvironment.h"
#include "platform/dos/cmd/hostprocess.h"
#include "platform/dos/cmd/statusreport.h"
#include "platform/dos/environment.h"
#include "platform/dos/path.h"

namespace compile {
namespace {

// The host file of the program, as DosStartSession resolved it; empty and *problem when none.
std::string HostProgram(const std::string& program, std::string* problem) {
  DosResolvedPath resolved;
  APIRET rc = DosResolvePath(program.c_str(), &resolved);
  // A path can resolve without an error and still name nothing or a directory; the message then
  // carries no error number.
  if (rc == NO_ERROR && resolved.exists && !resolved.isDirectory) return resolved.hostPath;
  *problem = program + " is no program file";
  if (rc != NO_ERROR) *problem += " (error " + std::to_string(rc) + ")";
  return {};
}

// An empty host file for the status report, removed when this goes.
class ReportFile {
 public:
  ReportFile() {
    std::error_code failure;
    std::filesystem::path directory = std::filesystem::temp_directory_path(failure);
    if (failure) directory = "/tmp";
    std::string pattern = (directory / "classwright-status-XXXXXX").string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) return;
    ::close(fd);
    // Kept only once the file exists, so an empty path tells the caller that none was made and the
    // destructor that there is nothing to remove.
    path_ = pattern;
  }
  ~ReportFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

ForegroundRun RunForegroundSession(const std::string& program, const std::string& inputs,
                                   int outputFd) {
  ForegroundRun run;
  std::string hostProgram = HostProgram(program, &run.problem);
  if (hostProgram.empty()) return run;
  ReportFile report;
  if (report.path().empty()) {
    run.problem = std::string("no file for its status report: ") + std::strerror(errno);
    return run;
  }
  std::vector<std::string> environment = cmd::ChildEnvironment(DosEnvironmentList());
  environment.push_back(cmd::StatusReportRequest(report.path()));
  // The child sees the DOS path as argv[0], while the host file is what gets started.
  cmd::HostCommand command{hostProgram, {program, inputs}, std::move(environment),
                           cmd::CurrentHostDirectory()};
  // What was written before comes before the session's output.
  std::fflush(nullptr);
  cmd::HostOutcome outcome = cmd::RunHostProcessTo(command, outputFd);
  if (outcome.startError != 0) {
    run.problem = program + " cannot be run: " +
                  (outcome.startError == ENOEXEC ? "it is not a program of this host"
                                                 : std::strerror(outcome.startError));
    return run;
  }
  // Ran to its end, whatever its result: a status of 0 without a report still does not count as
  // success.
  run.ran = true;
  run.status = outcome.status;
  run.reported = cmd::ReadStatusReport(report.path());
  return run;
}

}  // namespace compile
