// `classwright import` killed with SIGKILL at random moments of its run: each kill leaves either
// no notebook in the folder or the whole one (every page file as an uninterrupted import writes
// it, and its method-list file), and the next start removes whatever an unfinished import left
// (temporaries in the folder, in C:\ and in C:\SOM, page files and a method-list file that no
// notebook names). The delays come from a seed drawn for each run and printed with a failure;
// QUILLERY_IMPORT_KILL_SEED repeats a run, QUILLERY_IMPORT_KILLS kills more often.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "platform/dos/file.h"
#include "platform/wps/record.h"
#include "tests/quillery/generate/counter_oidl.h"
#include "tests/support/folder_records.h"
#include "tests/support/host_files.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

constexpr int kKills = 20;
constexpr const char* kFolder = "C:\\DESKTOP\\WPObject";

// The program with its arguments, started on the drive with nothing on its terminal.
pid_t Start(const fs::path& drive, const Lines& arguments, const fs::path& output) {
  std::vector<std::string> words = {CLASSWRIGHT_PROGRAM, "--drive", "C=" + drive.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  if (::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Lines SplitLines(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// A notebook as it lies on the drive: its page files by number and its method-list file.
struct NotebookFiles {
  std::map<int, std::string> pages;
  std::string methodList;
  bool operator==(const NotebookFiles&) const = default;
};

// What a failure shows of them: each page's number and size, the method list's size.
void PrintTo(const NotebookFiles& files, std::ostream* out) {
  for (const auto& [page, text] : files.pages) *out << "P" << page << ":" << text.size() << " ";
  *out << "method list:" << files.methodList.size();
}

class ImportKillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/classwright-kill-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    base_ = pattern;
    c_ = base_ / "c";
    pristine_ = base_ / "pristine";
    file_ = (base_ / "counter.csc").string();
    ASSERT_TRUE(testsupport::WriteHostFile(file_, kCounterOidl));
    // A folder titled WPObject, which gives the notebook the parent class that the file names.
    ASSERT_EQ(Run(pristine_, {"run", Script("create WPFolder \"WPObject\" in C:\\DESKTOP\n")}),
              0);
    folderNames_ = VisibleNames(pristine_);
  }
  void TearDown() override { fs::remove_all(base_); }

  std::string Script(const std::string& text) const {
    std::string path = (base_ / "commands.script").string();
    testsupport::WriteHostFile(path, text);
    return path;
  }
  int Run(const fs::path& drive, const Lines& arguments) const {
    pid_t pid = Start(drive, arguments, base_ / "output");
    return pid < 0 ? -1 : Wait(pid);
  }
  Lines Output() const { return SplitLines(testsupport::ReadHostFile(base_ / "output")); }
  Lines Import() const { return {"import", file_, "--into", kFolder}; }

  // The drive as it was before any import, its files with the attributes and times that the
  // shell left them with.
  void Restore() const {
    fs::remove_all(c_);
    std::vector<std::string> words = {"cp", "-a", pristine_.string(), c_.string()};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    ASSERT_EQ(::posix_spawnp(&pid, "cp", nullptr, nullptr, argv.data(), environ), 0);
    ASSERT_EQ(Wait(pid), 0);
  }

  // What a person's view of the folder lists: its names without the record files and the
  // temporaries, which no view shows.
  static std::set<std::string> VisibleNames(const fs::path& drive) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(drive / "DESKTOP" / "WPObject")) {
      std::string name = entry.path().filename().string();
      if (!WpsIsRecordFileName(name) && !DosIsReplaceTemporary(name)) names.insert(name);
    }
    return names;
  }

  // The notebook Counter in the folder: its notebook ID from its record, and its files; none
  // when the folder shows no Counter.
  std::optional<NotebookFiles> Notebook(std::string* id) const {
    fs::path directory = c_ / "DESKTOP" / "WPObject" / "Counter";
    if (!fs::exists(directory)) return std::nullopt;
    WpsRecordFile records;
    std::string problem;
    EXPECT_EQ(testsupport::ReadStoredRecords(directory, &records, &problem),
              WpsRecordStatus::Good)
        << problem;
    if (!records.folder) return NotebookFiles{};
    EXPECT_EQ(records.folder->className, "ClassNotebook");
    *id = records.folder->state["ClassNotebook"][11].bytes;
    return FilesOf(*id);
  }

  NotebookFiles FilesOf(const std::string& id) const {
    NotebookFiles files;
    for (const auto& entry : fs::directory_iterator(c_)) {
      std::string name = Upper(entry.path().filename().string());
      if (name.size() == 12 && name.compare(0, 5, id) == 0 && name.compare(8, 4, ".NBK") == 0)
        files.pages[std::stoi(name.substr(6, 2))] = testsupport::ReadHostFile(entry.path());
    }
    files.methodList = testsupport::ReadHostFile(c_ / "SOM" / "Counter.MTH");
    return files;
  }

  // What an unfinished import may leave that no notebook names: temporaries anywhere on the
  // drive, page files of another ID than the notebook's, a method-list file without it.
  Lines Debris(const std::string& id, bool notebook) const {
    Lines debris;
    for (const auto& entry : fs::recursive_directory_iterator(c_)) {
      std::string name = entry.path().filename().string();
      std::string upper = Upper(name);
      bool pageFile = entry.path().parent_path() == c_ && upper.size() == 12 &&
                      upper.compare(8, 4, ".NBK") == 0;
      if (DosIsReplaceTemporary(name) || (pageFile && upper.compare(0, 5, id) != 0))
        debris.push_back(entry.path().string());
    }
    if (!notebook && fs::exists(c_ / "SOM" / "Counter.MTH")) debris.push_back("Counter.MTH");
    return debris;
  }

  // The folder shows the pristine names, or those and Counter; a Counter holds what an
  // uninterrupted import gives. True when it does show Counter.
  bool ExpectNoneOrWhole(std::string* id) const {
    std::set<std::string> names = VisibleNames(c_);
    std::optional<NotebookFiles> files = Notebook(id);
    std::set<std::string> expected = folderNames_;
    if (files) expected.insert("Counter");
    EXPECT_EQ(names, expected);
    if (files) {
      EXPECT_EQ(*files, whole_) << "the notebook with the ID " << *id;
    }
    return files.has_value();
  }

  fs::path base_, c_, pristine_;
  std::string file_;
  std::set<std::string> folderNames_;
  NotebookFiles whole_;  // what an uninterrupted import leaves
};

TEST_F(ImportKillTest, AKilledImportLeavesNoNotebookOrTheWholeOneAndNoDebris) {
  unsigned seed = std::random_device{}();
  if (const char* given = std::getenv("QUILLERY_IMPORT_KILL_SEED"))
    seed = static_cast<unsigned>(std::strtoul(given, nullptr, 10));
  SCOPED_TRACE("QUILLERY_IMPORT_KILL_SEED=" + std::to_string(seed));

  // An uninterrupted import: what the notebook holds, and how long the run takes, over which
  // the kills are spread.
  Restore();
  auto begin = std::chrono::steady_clock::now();
  ASSERT_EQ(Run(c_, Import()), 0);
  auto run = std::chrono::steady_clock::now() - begin;
  std::string id;
  std::optional<NotebookFiles> whole = Notebook(&id);
  ASSERT_TRUE(whole.has_value());
  ASSERT_FALSE(whole->methodList.empty());
  ASSERT_EQ(whole->pages.size(), 18u);  // pages 2 and 3 keep their defaults: no files
  whole_ = *whole;
  ASSERT_EQ(Debris(id, true), Lines{});

  std::mt19937 random(seed);
  std::uniform_int_distribution<long long> delays(
      0, std::chrono::duration_cast<std::chrono::microseconds>(run).count());
  int kills = kKills;
  if (const char* given = std::getenv("QUILLERY_IMPORT_KILLS")) kills = std::atoi(given);
  for (int kill = 0; kill < kills; ++kill) {
    auto delay = std::chrono::microseconds(delays(random));
    SCOPED_TRACE("kill " + std::to_string(kill) + " after " + std::to_string(delay.count()) +
                 " microseconds");
    Restore();
    pid_t pid = Start(c_, Import(), base_ / "output");
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);
    Wait(pid);

    std::string notebookId;
    bool made = ExpectNoneOrWhole(&notebookId);
    if (Debris(notebookId, made).empty()) continue;
    // The next start removes what the import left; the view still shows the same.
    ASSERT_EQ(Run(c_, {"run", Script("ls \"C:\\\\DESKTOP\\\\WPObject\"\n")}), 0);
    Lines listing = Output();
    EXPECT_EQ(std::count(listing.begin(), listing.end(), "\"Counter\" ClassNotebook"),
              made ? 1 : 0);
    EXPECT_EQ(ExpectNoneOrWhole(&notebookId), made);
    EXPECT_EQ(Debris(notebookId, made), Lines{});
  }
}

}  // namespace
