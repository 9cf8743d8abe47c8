/*
 * Plays the lines of a LineFeed against a shell in this process and ends the process at the first
 * broken expectation. RunShell makes one ShellRun and points currentRun at it, so that the signal
 * and error handlers can report the run. The script runner pulls its input through FeedBuffer, and
 * each pull lands in nextLine(), which checks the invariants when a step begins and records the
 * line. Wrapped commands then pass through afterCommand(), which holds the journal against the
 * disk. These callbacks share the recorded lines, errors and journal positions with report(),
 * which prints them before the drive is removed.
 */
#include "tests/shell_random/shell_run.h"

#include "apps/classwright/objects/objects.h"
#include "apps/classwright/script/runner.h"
#include "platform/dos/dos.h"
#include "platform/pm/core.h"
#include "platform/som/som.h"
#include "platform/wps/names.h"
#include "platform/wps/shell.h"
#include "platform/wps/views.h"
#include "tests/shell_random/checker.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <streambuf>
#include <sys/xattr.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace fs = std::filesystem;

namespace {

// A line that takes longer than this is a hang.
constexpr unsigned kLineSeconds = 60;
// The steps in which `wait` moves the clock on.
constexpr std::chrono::milliseconds kWaitSlice{10};
// Lines given to one modal dialog before it counts as one that never goes away.
constexpr int kModalInputs = 20;
constexpr std::size_t kTailLines = 30;

// Every command of the runner; their script errors are taken as the command's outcome
// instead of ending the run.
const char* const kCommands[] = {"page",  "focus", "click", "dblclick", "enter",  "type",
                                 "select", "escape", "close", "answer", "show",   "dialog",
                                 "create", "from",  "copy",  "shadow",   "move",   "delete",
                                 "open",  "menu",  "choose", "drag",    "drop",   "title",
                                 "ls",    "tree"};

// Gives the runner one line at a time, asking for it only when the runner reads on.
class FeedBuffer : public std::streambuf {
 public:
  explicit FeedBuffer(std::function<std::optional<std::string>()> next) : next_(std::move(next)) {}

 protected:
  // Called when the line before is used up, so the callback runs between lines. The get area
  // points into line_, which must therefore stay untouched until the next call; the newline is
  // added because the feed's lines come without one.
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    std::optional<std::string> line = next_();
    if (!line) return traits_type::eof();
    line_ = *line + "\n";
    setg(line_.data(), line_.data(), line_.data() + line_.size());
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::function<std::optional<std::string>()> next_;
  std::string line_;
};

// A path that does not resolve counts as absent, just like one that resolves to nothing on the
// disk.
bool Exists(const std::string& dosPath) {
  DosResolvedPath resolved;
  return DosResolvePath(dosPath.c_str(), &resolved, DosFinalLink::Keep) == NO_ERROR &&
         resolved.exists;
}

// Where the run's drive is made: in memory when the system has a tmpfs that keeps the
// extended attributes of DOS attributes (the shell's atomic replaces sync every write, which
// on a disk costs more than the rest of a step), else in /tmp.
std::string DriveParent() {
  char probe[] = "/dev/shm/shell-random-probe-XXXXXX";
  int fd = ::mkstemp(probe);
  if (fd < 0) return "/tmp";
  // Only a real write shows whether the file system takes the attribute. The 3 is the length of
  // "0x0" without its terminator; mkstemp has put the real name into probe, which the unlink below
  // needs.
  bool keeps = ::fsetxattr(fd, "user.DOSATTRIB", "0x0", 3, 0) == 0;
  ::close(fd);
  ::unlink(probe);
  return keeps ? "/dev/shm" : "/tmp";
}

// A failed check leaves through fail(), which does not return, so the code after a check may rely
// on what it checked.
class ShellRun {
 public:
  ShellRun(LineFeed& feed, const RunSetup& setup) : feed_(feed), setup_(setup) {}

  RunSummary run() {
    std::string pattern = DriveParent() + "/shell-random-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) fail("the run has a drive", "no temporary directory");
    drive_ = pattern;
    // Drives mapped earlier in this process are forgotten first; after DosMapDrive this call would
    // take C: away again.
    DosResetState();
    if (DosMapDrive('C', drive_) != NO_ERROR) fail("the run has a drive", "C: is not mapped");

    script::CommandTable commands;
    script::addWindowCommands(commands);
    objects::addObjectCommands(commands);
    // The runner gets this table, not the full one: a command missing from kCommands is unknown to
    // the scripts, and a name in kCommands without a handler is passed over.
    script::CommandTable checked;
    for (const char* name : kCommands)
      if (const script::Handler* handler = commands.find(name)) checked.add(name, wrap(*handler));
    // These two go in unwrapped: a ScriptError thrown by `wait` is not collected in errors_, and
    // neither command passes through afterCommand().
    checked.add(kRestartCommand, [this](script::Runner&, const script::Command&) { restart(); });
    checked.add(kWaitCommand, [](script::Runner& runner, const script::Command& command) {
      wait(runner, command);
    });

    FeedBuffer buffer([this] { return nextLine(); });
    std::istream in(&buffer);
    std::ostringstream out;
    std::ostringstream err;
    int status = 0;
    {
      // The block ends the runner's life before the last look at the disk. The session starts
      // after the runner is made and is reset before the runner goes.
      script::Runner runner(in, out, err, checked);
      // Time passes only by `wait`, so that a line does the same work however fast it runs.
      runner.driver().holdClock();
      runner_ = &runner;
      phase_ = "the shell's start";
      start();
      status = runner.run();
      if (status != 0) fail("the script runner reads every line", err.str());
      phase_ = "the shell's shutdown";
      // The shutdown gets its full time here instead of what the last line left of its own.
      alarm(kLineSeconds);
      session_.reset();
      shell_ = nullptr;
    }
    // The runner is gone by now; report() reads the journal through this pointer whenever it is
    // not null.
    runner_ = nullptr;
    alarm(0);
    phase_ = "the disk after the shutdown";
    if (auto broken = CheckDrive(ReadDriveSnapshot())) fail(broken->invariant, broken->detail);
    removeDrive();
    // With keepScript set, an empty scriptFile is a failure too, since writeScript() returns false
    // for it.
    if (setup_.keepScript && !writeScript())
      fail("the run's script is kept", "it cannot be written to " + setup_.scriptFile);
    return RunSummary{lines_.size(), errors_.size()};
  }

  // The crash reports of signals and sanitizers name the run that was going on.
  [[noreturn]] void crashed(const std::string& what) {
    report("CRASHED (" + what + ")", "crash", what);
    std::_Exit(1);
  }

  // std::_Exit runs no destructors and flushes no streams, so report() has to flush its output and
  // remove the drive before this point.
  [[noreturn]] void fail(const std::string& invariant, const std::string& detail) {
    report("FAILED", invariant, detail);
    std::_Exit(1);
  }

  // A run stopped from outside leaves no drive behind.
  [[noreturn]] void stopped() {
    removeDrive();
    std::_Exit(1);
  }

 private:
  // shell_ is only borrowed from the session, so wherever session_ is reset shell_ is cleared with
  // it, and a new start sets it again.
  void start() {
    session_ = std::make_unique<objects::ShellSession>();
    if (!session_->started())
      fail("the shell starts on the drive", "the start failed (the journal says why)");
    shell_ = WpsShell::current();
  }

  // The shell ends and starts again on the same drive; every object below the desktop whose
  // record could be kept comes back with its title and class.
  void restart() {
    struct Kept {
      std::string title;
      std::string className;
    };
    std::map<std::string, Kept> kept;
    // The shell's end closes the views first, and a settings page that closes may still
    // rename its object (a title typed on the General page): what is kept is what stands
    // after that.
    shell_->views().closeAll();
    // Saves still waiting must reach the disk before the snapshot, which decides below whose
    // record could be kept.
    shell_->runDeferredSaves();
    DriveSnapshot disk = ReadDriveSnapshot();
    for (const SnapshotEntry& entry : disk.entries) {
      // A folder's record is looked for in the folder itself, any other object's in its parent:
      // for C:\A and for C:\A\b.txt alike the record file of C:\A counts. Where that file is
      // absent or not Good, nothing is expected of the restart.
      std::string recordPlace =
          entry.kind == SnapshotEntry::Kind::Folder ? entry.dosPath : WpsParentPath(entry.dosPath);
      const SnapshotFolder* folder = disk.folder(recordPlace);
      if (folder == nullptr || folder->status != WpsRecordStatus::Good) continue;
      // Only objects awake now are compared later. Title and class are copied as strings because
      // the objects do not outlive the session.
      if (WPObject* object = shell_->awakeObject(entry.dosPath))
        kept[entry.dosPath] = Kept{object->wpQueryTitle(), object->somGetClassName()};
    }
    session_.reset();
    shell_ = nullptr;
    start();
    for (const auto& [path, was] : kept) {
      WPObject* object = shell_->objectFromPath(path);
      if (object == nullptr) fail("a restart keeps every object", path + " is gone");
      if (was.title != object->wpQueryTitle())
        fail("a restart keeps every object's title",
             path + " was \"" + was.title + "\", is \"" + object->wpQueryTitle() + "\"");
      if (was.className != object->somGetClassName())
        fail("a restart keeps every object's class",
             path + " was a " + was.className + ", is a " + object->somGetClassName());
    }
    // Messages posted during the restart are handled within this line, before the next one is
    // asked for.
    pm::Core::get().dispatchPosted();
  }

  // The clock moves on in slices, and at each what has come due runs, as it would while a
  // person waits.
  static void wait(script::Runner& runner, const script::Command& command) {
    if (command.words.size() != 2) throw script::ScriptError("wait takes the milliseconds");
    long milliseconds = script::parseNumber(command.words[1], "milliseconds");
    // The last slice is cut to what is left: 25 milliseconds pass as 10, 10 and 5. Zero moves
    // nothing.
    for (long waited = 0; waited < milliseconds; waited += kWaitSlice.count()) {
      std::chrono::milliseconds left{milliseconds - waited};
      runner.driver().advanceClock(std::min(kWaitSlice, left));
      pm::Core::get().pollDescriptors();
    }
  }

  // Only a ScriptError is taken as an outcome; other exceptions pass through. afterCommand() runs
  // after a failed command too, because what it reported before failing must still be true.
  script::Handler wrap(script::Handler inner) {
    return [this, inner](script::Runner& runner, const script::Command& command) {
      std::size_t from = runner.driver().journal().size();
      bool failed = false;
      try {
        inner(runner, command);
      } catch (const script::ScriptError& error) {
        failed = true;
        errors_.push_back("error: line " + std::to_string(command.line) + ": " + error.what());
      }
      afterCommand(command, failed, from);
    };
  }

  // What the command said of itself agrees with the disk; a command that must fail did.
  void afterCommand(const script::Command& command, bool failed, std::size_t journalFrom) {
    // Line numbers count from 1 and lines_ from 0. This relies on the runner numbering lines in
    // the order nextLine() gave them.
    if (mustFail_.count(command.line) && !failed)
      fail("an invalid command gives a script error",
           "line " + std::to_string(command.line) + " \"" + lines_[command.line - 1] +
               "\" gave none");
    const std::vector<std::string>& journal = runner_->driver().journal();
    // A command that reads further lines while it runs contains other commands, whose entries were
    // checked when they ended. If the outer one began at entry 10 and the last inner one checked
    // up to 14, the outer one goes on from 14, since the disk may have changed since the earlier
    // reports.
    for (std::size_t i = std::max(journalFrom, journalChecked_); i < journal.size(); ++i) {
      std::vector<std::string> words;
      try {
        words = script::splitWords(journal[i]);
      } catch (const script::ScriptError&) {
        // The journal also holds free text that does not split into words; it names no path to
        // check.
        continue;
      }
      if (words.size() != 2) continue;
      bool there = Exists(words[1]);
      if ((words[0] == "created" || words[0] == "moved" || words[0] == "kept") && !there)
        fail("what a command reports is on the disk", journal[i] + ", but it is not there");
      if (words[0] == "deleted" && there)
        fail("what a command reports is on the disk", journal[i] + ", but it is still there");
    }
    journalChecked_ = journal.size();
  }

  std::optional<std::string> nextLine() {
    // Each request replaces the alarm before it, so the time covers the checks here and the
    // command that follows.
    alarm(kLineSeconds);
    bool modal = !pm::Core::get().modalStack().empty();
    if (modal) {
      // The 21st line asked for under a modal dialog fails. The count restarts only when a line is
      // asked for with no dialog up, so dialogs that follow one another directly share it.
      if (++modalInputs_ > kModalInputs)
        fail("a modal dialog goes away after its inputs",
             std::to_string(kModalInputs) + " lines did not end it");
    } else {
      modalInputs_ = 0;
      if (feed_.atStepStart()) {
        // Taken at a step's start only: later lines of the step, and lines for a modal dialog, are
        // chosen from this same snapshot and view list.
        snapshot_ = ReadDriveSnapshot();
        if (auto broken = CheckRunningShell(*shell_, snapshot_))
          fail(broken->invariant, broken->detail);
        views_.clear();
        for (WpsView* view : shell_->views().all())
          views_.push_back({view->object->realPath(), ViewWord(view->view)});
      }
    }
    int stepBefore = feed_.step();
    std::optional<std::string> line = feed_.next(snapshot_, views_, modal);
    if (!line) return std::nullopt;
    if (feed_.step() != stepBefore) {
      stepLine_ = static_cast<int>(lines_.size()) + 1;
      stepJournal_ = runner_->driver().journal().size();
      stepErrors_ = errors_.size();
    }
    lines_.push_back(*line);
    phase_ = "step " + std::to_string(feed_.step()) + ", script line " +
             std::to_string(lines_.size());
    // The size is tested first because the subtraction is unsigned and would wrap for a line
    // shorter than the mark.
    if (line->size() >= std::string(kMustFailMark).size() &&
        line->compare(line->size() - std::string(kMustFailMark).size(), std::string::npos,
                      kMustFailMark) == 0)
      mustFail_.insert(static_cast<int>(lines_.size()));
    return line;
  }

  // The signature goes on a line of its own so that two runs can be compared by it; whatever
  // varies, such as paths and line numbers, belongs in detail.
  void report(const std::string& headline, const std::string& signature,
              const std::string& detail) {
    std::ostream& out = std::cout;
    out << "shell_random: " << setup_.name << ": " << headline << " in " << phase_
        << ", after " << lines_.size() << " script lines\n";
    out << "  broken: " << signature << "\n  " << detail << "\n";
    out << "signature: " << signature << "\n";
    if (runner_ != nullptr) {
      const std::vector<std::string>& journal = runner_->driver().journal();
      out << "journal of the step (from script line " << stepLine_ << "):\n";
      for (std::size_t i = stepJournal_; i < journal.size(); ++i) out << "  " << journal[i] << "\n";
      for (std::size_t i = stepErrors_; i < errors_.size(); ++i) out << "  " << errors_[i] << "\n";
    }
    bool written = writeScript();
    std::size_t from = lines_.size() > kTailLines ? lines_.size() - kTailLines : 0;
    out << "script so far";
    if (written) out << " (all " << lines_.size() << " lines in " << setup_.scriptFile << ")";
    out << ", its last " << lines_.size() - from << " lines:\n";
    for (std::size_t i = from; i < lines_.size(); ++i)
      out << "  " << (i + 1) << ": " << lines_[i] << "\n";
    out << "reproduce: " << setup_.program << " " << feed_.reproduce(feed_.step()) << "\n";
    // Shrinking starts from the script file, so the command is offered only when the file was
    // written.
    if (written) out << "shrink:    " << setup_.program << " --shrink " << setup_.scriptFile << "\n";
    out.flush();
    removeDrive();
  }

  bool writeScript() const {
    if (setup_.scriptFile.empty()) return false;
    std::ofstream file(setup_.scriptFile, std::ios::trunc);
    for (const std::string& line : lines_) file << line << "\n";
    return static_cast<bool>(file);
  }

  // drive_ stays empty until the directory is made, so a run that fails before that removes
  // nothing. Errors are ignored, as this also runs while a failure is being reported.
  void removeDrive() {
    if (drive_.empty()) return;
    std::error_code ignored;
    fs::remove_all(drive_, ignored);
  }

  // Both references are the caller's and must outlive the run.
  LineFeed& feed_;
  const RunSetup& setup_;
  std::string drive_;
  script::Runner* runner_ = nullptr;
  std::unique_ptr<objects::ShellSession> session_;
  WpsShell* shell_ = nullptr;
  DriveSnapshot snapshot_;
  std::vector<OpenView> views_;
  std::vector<std::string> lines_;
  // Numbers of the marked lines, counted from 1 as the runner counts them.
  std::set<int> mustFail_;
  std::vector<std::string> errors_;
  std::size_t journalChecked_ = 0;
  int modalInputs_ = 0;
  int stepLine_ = 1;
  std::size_t stepJournal_ = 0;
  std::size_t stepErrors_ = 0;
  std::string phase_ = "the run's start";
};

// The run going on, for the reports of crashes.
ShellRun* currentRun = nullptr;

void OnStop(int) {
  if (currentRun != nullptr) currentRun->stopped();
  std::_Exit(1);
}

// A hang is reported as a failed check, the rest as crashes. Whatever is not compared by name is
// called SIGILL, so a further signal installed below needs its own name here.
void OnSignal(int signal) {
  const char* name = signal == SIGALRM   ? "a line that never ends"
                     : signal == SIGABRT ? "SIGABRT"
                     : signal == SIGSEGV ? "SIGSEGV"
                     : signal == SIGBUS  ? "SIGBUS"
                     : signal == SIGFPE  ? "SIGFPE"
                                         : "SIGILL";
  if (currentRun != nullptr) {
    if (signal == SIGALRM) currentRun->fail("every line ends", name);
    currentRun->crashed(name);
  }
  std::_Exit(1);
}

void OnSomError(int code, const char* fileName, int lineNumber) {
  if (currentRun != nullptr)
    currentRun->fail("no SOM error", "SOM error " + std::to_string(code) + " in " +
                                         (fileName != nullptr ? fileName : "?") + ", line " +
                                         std::to_string(lineNumber));
  std::_Exit(1);
}

#if defined(__SANITIZE_ADDRESS__)
void OnSanitizerDeath() {
  if (currentRun != nullptr) currentRun->crashed("the sanitizer's report above");
}
#endif

// With the address sanitizer, the memory and arithmetic signals are left to it, so that its own
// report comes out before the death callback adds the run's. The handlers stay installed after the
// run and then find currentRun null.
void InstallCrashReports() {
  std::signal(SIGALRM, OnSignal);
  std::signal(SIGABRT, OnSignal);
  std::signal(SIGTERM, OnStop);
  std::signal(SIGINT, OnStop);
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(OnSanitizerDeath);
#else
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(signal, OnSignal);
#endif
  somSetErrorHandler(OnSomError);
}

}  // namespace

RunSummary RunShell(LineFeed& feed, const RunSetup& setup) {
  ShellRun run(feed, setup);
  // Set before the handlers are installed, so that a signal finds its run, and cleared before the
  // run goes out of scope.
  currentRun = &run;
  InstallCrashReports();
  RunSummary summary = run.run();
  currentRun = nullptr;
  return summary;
}
