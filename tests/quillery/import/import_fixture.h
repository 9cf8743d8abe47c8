// Test fixture of the import: the OIDL writer's fixture (the class Counter on the open pages of
// a notebook filed in C:\DESKTOP\SOMObject\WPObject), OIDL files on drive C:, imports into a
// folder, and the page files of a notebook; and the reader alone on a text.
#pragma once

#include <string>
#include <vector>

#include "platform/dos/path.h"
#include "quillery/import/importclass.h"
#include "quillery/import/oidlparser.h"
#include "quillery/records/pagestore.h"
#include "tests/quillery/generate/generate_fixture.h"

// The problems as the command prints them, for the file "f.csc".
inline std::vector<std::string> ProblemLines(const ImportProblems& problems) {
  std::vector<std::string> lines;
  for (const ImportProblem& problem : problems.sorted())
    lines.push_back(ProblemLine("f.csc", problem));
  return lines;
}

// A text read by the reader alone (CR LF allowed), with what it found.
class Parsed {
 public:
  explicit Parsed(std::string text) : text_(std::move(text)) {
    ParseOidl(text_, &definition, &problems);
  }
  Parsed(const Parsed&) = delete;
  Parsed& operator=(const Parsed&) = delete;
  std::vector<std::string> lines() const { return ProblemLines(problems); }

 private:
  std::string text_;  // the definition's views point into it

 public:
  ClassDefinition definition;
  ImportProblems problems;
};

class ImportTest : public GenerateTest {
 protected:
  // The file (a DOS path) imported into the folder; null when it was refused.
  WPObject* Import(const std::string& file, WPFolder* folder, ImportProblems* problems) {
    return ImportClassFile(file, folder, problems);
  }
  // The folder of the test's notebook, C:\DESKTOP\SOMObject\WPObject.
  WPFolder* WPObjectFolder() {
    TestNotebook* notebook = InWPObject();
    return notebook ? notebook->wpQueryFolder() : nullptr;
  }

  static ClassNotebookData& Data(WPObject* notebook) {
    return static_cast<TestNotebook*>(notebook)->data;
  }
  // The bytes of a page file of a notebook; "" when it has none.
  static std::string PageText(WPObject* notebook, int page) {
    const ClassNotebookData& data = Data(notebook);
    return ReadDos(PageFilePath(std::string(DataText(data.notebookDirectory)),
                                std::string(DataText(data.notebookId)), page));
  }
  // The bytes of a DOS file; "" when it does not exist.
  static std::string ReadDos(const std::string& path) {
    std::string host;
    if (DosPathToHost(path.c_str(), &host) != NO_ERROR) return {};
    return std::filesystem::exists(host) ? ReadHost(host) : std::string();
  }
};
