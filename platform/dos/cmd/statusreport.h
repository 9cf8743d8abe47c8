// The command processor's status report. A line such as a compile's ends with an ECHO, so the
// processor's own exit status says nothing about the commands before it. A caller that needs
// to know names a host file in CLASSWRIGHT_STATUS_FILE; the processor started with it writes
// there, when it ends, the status of the first command of its run that failed (a program that
// ended with a status other than 0 or could not be run, a built-in command that failed, a
// line that could not be read, an EXIT with a status other than 0), or 0 when none failed:
// decimal digits and a line end. A command skipped by "&&" or "||" did not run and counts
// for nothing; a failure that "||" answers still counts. The request is the caller's to this
// one processor: the programs it starts, another processor among them, do not get it.
#pragma once

#include <optional>
#include <string>

namespace cmd {

inline constexpr const char* kStatusFileVariable = "CLASSWRIGHT_STATUS_FILE";

// The process-environment entry that asks for the report in hostPath.
std::string StatusReportRequest(const std::string& hostPath);

// Writes the report, replacing what the file held; false (errno set) when it cannot.
bool WriteStatusReport(const std::string& hostPath, int status);

// The report that the file holds; nullopt when it holds none (the processor did not end by
// itself, or the program was no command processor).
std::optional<int> ReadStatusReport(const std::string& hostPath);

}  // namespace cmd
