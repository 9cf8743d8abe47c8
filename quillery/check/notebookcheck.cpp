/*
 * Finds what in a class notebook would spoil a compile or break clients of the class, and lists it
 * as problems tied to pages. CheckNotebook fetches the notebook's data, builds the records and
 * hands both to a NotebookChecker, whose steps run in turn and append to one problem list. The
 * first steps judge single fields and names; the later ones compare tables with each other, with
 * the ancestors' method lists and with the release order of a released class. The lists of methods
 * and variables that the steps share are views into the records, so the records must outlive the
 * checker.
 */
#include "quillery/check/notebookcheck.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/dos/file.h"
#include "quillery/check/identifiers.h"
#include "quillery/check/releasecompat.h"
#include "quillery/check/releasedclass.h"
#include "platform/wps/names.h"
#include "quillery/generate/compilercommand.h"
#include "quillery/generate/makeoidl.h"
#include "quillery/generate/oidlrecords.h"
#include "quillery/generate/oidltext.h"
#include "quillery/pages/pagetable.h"

namespace {

// The values are the notebook's own page numbers: they go into NotebookProblem::page and to
// NotebookPage unchanged, so they must agree with the page table.
enum Page {
  kCompilerSetupPage = 1,
  kIncludePage = 4,
  kClassNamePage = 5,
  kClassAttributesPage = 6,
  kReleaseOrderPage = 8,
  kParentClassPage = 10,
  kDataPage = 18,
  kNewMethodsPage = 19,
  kOverridesPage = 20,
};

// The release order holds whole texts such as "(Method) getCount". releaseOrder compares them
// exactly, blank included, and tells the two kinds apart by the second character alone, so a
// change of these words must keep an M there for methods and something else for variables.
constexpr std::string_view kMethodEntry = "(Method) ";
constexpr std::string_view kDataEntry = "(Data) ";

std::string PageTitle(int page) { return NotebookPage(page).name; }

// A method or a variable as the Release Order page offers it.
struct Member {
  std::string_view declaration;  // the type-and-name text
  std::string_view releaseName;  // the derived name, which the release order uses
  ULONG place;                   // 1-based, in its table
};

// The entries of a table before its first empty text, less the comment entries ("--").
std::vector<Member> Members(const TableTextColumn* column) {
  std::vector<Member> members;
  if (!column) return members;
  ULONG place = 0;
  ForEachEntry(*column, [&](PCSZ text) {
    // Counted before comments are skipped, so that a place in a message is the position in the
    // table. With a "--" entry first, the method after it has place 2.
    ++place;
    std::string_view declaration(text);
    if (declaration.starts_with("--")) return;
    members.push_back({declaration, DerivedName(declaration), place});
  });
  return members;
}

// The methods of the ancestors' method-list files, comment entries left out: as spelt, and
// by their names without regard to case (the nearest ancestor's spelling).
struct KnownMethods {
  std::unordered_set<std::string_view> exact;
  std::unordered_map<std::string, std::string_view> folded;

  void add(std::string_view name) {
    if (name.starts_with("--")) return;
    exact.insert(name);
    // emplace keeps the first spelling when two names differ only in case, so the order in which
    // names are added decides which one a message shows.
    folded.emplace(WpsUpperName(std::string(name)), name);
  }
};

// A version text as a number: empty is 0; nullopt when it is no whole number.
std::optional<long> VersionNumber(std::string_view text) {
  long value = 0;
  for (char c : text) {
    // The bound is tested before the multiplication: 99999999 may take one more digit and become
    // 999999999, which fits a 32-bit long, while a further digit gives nullopt. Signs, blanks and
    // points are refused as well, so "1.2" is no version number.
    if (c < '0' || c > '9' || value > 99999999) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Holds references to the data and the records and views into their texts, and copies none of
// them. Neither may change or go away while a check runs.
class NotebookChecker {
 public:
  NotebookChecker(WPObject* notebook, ClassNotebookData& data, const OidlRecords& records)
      : notebook_(notebook), data_(data), r_(records) {
    methods_ = Members(r_.newMethods ? &r_.newMethods->typeNames : nullptr);
    variables_ = Members(r_.data ? &r_.data->typeNames : nullptr);
  }

  // The order of the calls is the order of the problems in the result. The list is moved out at
  // the end, so an object serves for one check. The released class may be null, which
  // compatibility handles.
  std::vector<NotebookProblem> check(const ReleasedClass* released) {
    compilerSetup();
    includes();
    classNames();
    versions();
    parentClass();
    members(variables_, kDataPage, "variable");
    members(methods_, kNewMethodsPage, "method");
    sameNames();
    releaseOrder();
    overrides();
    compatibility(released);
    return std::move(problems_);
  }

 private:
  void error(int page, std::string text) { problems_.push_back({page, false, std::move(text)}); }
  void warning(int page, std::string text) { problems_.push_back({page, true, std::move(text)}); }

  // The parts join into one sentence: the description, the quoted value, and the ending that
  // NameProblem supplies, such as "is empty". A name without a problem adds nothing.
  void name(int page, std::string_view what, std::string_view value) {
    std::string problem = NameProblem(value);
    if (!problem.empty()) error(page, std::string(what) + " " + Quoted(value) + " " + problem);
  }

  void compilerSetup() {
    if (OidlFilePath(r_.setup.get()).empty()) {
      error(kCompilerSetupPage,
            "no OIDL file name with a period is given; type one, such as counter.csc");
      // Without an output path there is nothing to compile, so the directories are not judged
      // until a file name is given.
      return;
    }
    if (SetupChangesCommandLine(*r_.setup.get()))
      error(kCompilerSetupPage,
            "a directory or the OIDL file name holds &, | or \", which would change the "
            "compiler's command line; take them out");
  }

  // A null record counts as an empty field here. The parent's file and the metaclass's file are
  // judged separately, so one notebook can get both errors; the second applies just when a
  // metaclass is named.
  void includes() {
    const IncludeRecord* include = r_.include.get();
    if (!include || !Filled(include->parentFile)) {
      std::string parent(DataText(data_.parentClassName));
      error(kIncludePage,
            "no interface file of the parent class" +
                (parent.empty() ? std::string() : " " + Quoted(parent)) +
                " is known (the include table INCLUDE.WPS in " +
                std::string(DataText(data_.methodListDirectory)) +
                " names none for it); type the parent's .sc file on this page");
    }
    const MetaclassRecord* metaclass = r_.metaclass.get();
    if (metaclass && Filled(metaclass->name) && (!include || !Filled(include->metaclassFile)))
      error(kIncludePage, "the metaclass " + Quoted(metaclass->name) +
                              " comes with no interface file; type its .sc file on this page");
  }

  void classNames() {
    const ClassNameRecord* names = r_.className.get();
    if (!names || !Filled(names->className)) {
      error(kClassNamePage, "no class name is given; type it on this page");
    } else {
      name(kClassNamePage, "the class name", names->className);
    }
    // Apart from the class name, the names here are optional and are judged when filled in. The
    // function and external prefixes must have their flag set too, so a text left behind under a
    // cleared flag raises no error.
    if (names && Filled(names->fileStem)) name(kClassNamePage, "the file stem", names->fileStem);
    if (names && names->functionPrefixFlag && Filled(names->functionPrefix))
      name(kClassNamePage, "the function prefix", names->functionPrefix);
    if (names && names->externalPrefixFlag && Filled(names->externalPrefix))
      name(kClassNamePage, "the external prefix", names->externalPrefix);
    // This prefix comes from the notebook's data instead of a record, and its error points to the
    // New Methods page, not to the class name page as the others do.
    if (data_.classPrefix[0])
      name(kNewMethodsPage, "the class prefix", DataText(data_.classPrefix));
  }

  void versions() {
    const ClassAttributesRecord* attributes = r_.attributes.get();
    if (!attributes) return;
    for (auto [what, text] : {std::pair{"major", attributes->majorVersion},
                              std::pair{"minor", attributes->minorVersion}})
      if (!VersionNumber(TextOf(text)))
        error(kClassAttributesPage, std::string("the ") + what + " version " + Quoted(TextOf(text)) +
                                        " is no whole number; type one, such as 1");
  }

  void parentClass() {
    const ParentClassRecord* parent = r_.parentClass.get();
    if (!parent || !Filled(parent->name)) {
      error(kParentClassPage,
            "the notebook has no parent class; file it in the class folder of its parent "
            "(a folder titled with the parent's name)");
      return;
    }
    std::string problem = NameProblem(parent->name);
    if (!problem.empty())
      error(kParentClassPage, "the parent class " + Quoted(parent->name) +
                                  ", the title of the notebook's folder, " + problem +
                                  "; file the notebook in the class folder of its parent");
  }

  // Two ways of finding a name must agree: DeclaredName takes the last word, while the release
  // order takes the text after the first blank. For "unsigned long count" these are "count" and
  // "long count", so the entry is an error although "count" itself is a good name. "ULONG count"
  // gives "count" both ways.
  void members(const std::vector<Member>& members, int page, const char* what) {
    std::unordered_map<std::string_view, ULONG> first;
    for (const Member& member : members) {
      std::string_view declared = DeclaredName(member.declaration);
      std::string problem = NameProblem(declared);
      if (!problem.empty()) {
        error(page, std::string("the name of the ") + what + " " + Quoted(member.declaration) +
                        " " + problem);
      } else if (declared != member.releaseName) {
        error(page, std::string("the release order takes ") + Quoted(member.releaseName) +
                        " (the text after the first blank) as the name of the " + what + " " +
                        Quoted(member.declaration) +
                        "; write its type as one word, such as ULONG or a typedef");
      }
      // A repeated name leaves the first place in the map, so with entries 2, 5 and 7 alike the
      // errors name 2 and 5, then 2 and 7. The test also runs for names already found faulty
      // above.
      auto [known, added] = first.emplace(member.releaseName, member.place);
      if (!added)
        error(page, std::string("two ") + what + "s are named " + Quoted(member.releaseName) +
                        " (entries " + std::to_string(known->second) + " and " +
                        std::to_string(member.place) + "); rename or delete one of them");
    }
  }

  // Method against variable only; repeats within one table are reported by members. The map points
  // at elements of methods_, which must not grow while it is in use.
  void sameNames() {
    std::unordered_map<std::string_view, const Member*> methods;
    for (const Member& method : methods_) methods.emplace(method.releaseName, &method);
    for (const Member& variable : variables_) {
      auto method = methods.find(variable.releaseName);
      if (method != methods.end())
        error(kDataPage, "the variable " + Quoted(variable.declaration) +
                             " has the name of the new method " +
                             Quoted(method->second->declaration) + "; rename one of them");
    }
  }

  // Every method and variable that the Release Order page offers is in the release order
  // once, and every entry names one of them.
  void releaseOrder() {
    std::unordered_map<std::string_view, ULONG> counts;  // views into the list's entries
    std::vector<std::string_view> entries;
    if (r_.releaseOrder)
      ForEachEntry(r_.releaseOrder->entries, [&](PCSZ entry) {
        // Counts each distinct text and keeps it once, at its first appearance. The errors at the
        // end therefore follow the order of the list, one for each stray text however often it
        // occurs.
        if (++counts[entry] == 1) entries.emplace_back(entry);
      });
    std::unordered_set<std::string> offered;
    auto member = [&](const Member& m, std::string_view prefix, const char* what) {
      std::string entry = std::string(prefix) + std::string(m.releaseName);
      // A name declared twice is looked up once, since members has already reported the repeat.
      // The set must still hold every offered text, because the last loop takes whatever is not in
      // it for a stray entry.
      if (!offered.insert(entry).second) return;
      auto counted = counts.find(entry);
      ULONG count = counted == counts.end() ? 0 : counted->second;
      if (count == 0)
        error(kReleaseOrderPage, std::string("the ") + what + " " + Quoted(m.releaseName) +
                                     " is not in the release order; add it at the end");
      else if (count > 1)
        error(kReleaseOrderPage, std::string("the ") + what + " " + Quoted(m.releaseName) +
                                     " is in the release order " + std::to_string(count) +
                                     " times; remove all but the first");
    };
    for (const Member& m : methods_) member(m, kMethodEntry, "method");
    for (const Member& m : variables_) member(m, kDataEntry, "variable");
    for (std::string_view entry : entries) {
      if (offered.count(std::string(entry))) continue;
      // An entry without an M in second place, even a malformed one, is reported as a variable.
      bool method = entry.size() > 1 && entry[1] == 'M';
      // The view was made from a whole null-terminated entry, so its data can be passed on as a C
      // string. A view of just a part could not. A null result is shown as an empty name.
      PCSZ name = ReleaseEntryName(entry.data());
      error(kReleaseOrderPage,
            std::string("the release order names the ") + (method ? "method " : "variable ") +
                Quoted(name ? name : "") + ", which " +
                PageTitle(method ? kNewMethodsPage : kDataPage) +
                " does not declare; remove it, or declare it again");
    }
  }


  void overrides() {
    const OverriddenMethodsRecord* overrides = r_.overrides.get();
    // Leaves before the ancestors' files are read, as there is nothing to compare with them.
    if (!overrides || ColumnEntries(overrides->names) == 0) return;
    NotebookMemory memory(notebook_);
    ParentMethodList* list = NewRecord<ParentMethodList>(memory);
    // When no memory can be had for the list, the overrides go unchecked and no problem is
    // reported.
    if (!list) return;
    getmeths(notebook_, list);
    std::unordered_set<std::string_view> introduced;
    for (const Member& method : methods_) introduced.insert(method.releaseName);
    KnownMethods known;
    ForEachEntry(list->names, [&](PCSZ name) { known.add(name); });
    std::vector<std::string> missing = MissingMethodLists();

    std::unordered_map<std::string_view, ULONG> first;
    ULONG place = 0;
    // Each return in this lambda ends the work on one entry, so an entry gets at most one problem:
    // comment, repeat, new method of this class, or unknown to the ancestors, in that order. The
    // place counts comment entries too, as in Members.
    ForEachEntry(overrides->names, [&](PCSZ text) {
      std::string_view name(text);
      ++place;
      if (name.starts_with("--")) {
        error(kOverridesPage, Quoted(name) + " is a comment, no method; delete it");
        return;
      }
      auto [seen, added] = first.emplace(name, place);
      if (!added) {
        error(kOverridesPage, Quoted(name) + " is overridden twice (entries " +
                                  std::to_string(seen->second) + " and " +
                                  std::to_string(place) + "); delete one of them");
        return;
      }
      if (introduced.count(name)) {
        error(kOverridesPage, Quoted(name) +
                                  " is a new method of this class, which it cannot override; "
                                  "delete the override or rename the method");
        return;
      }
      overridden(name, known, missing);
    });
    // The sets in known hold views into this list, so it is deleted only after the last lookup.
    DeleteRecord(memory, list);
  }

  // An exact match passes silently. A match but for case is an error that shows the right
  // spelling: "wpopen" is answered with "wpOpen" if an ancestor's list has that. With no match at
  // all the verdict depends on the files: an error when all of them could be opened, otherwise a
  // warning that names the unreadable ones, since the method may stand in one of them.
  void overridden(std::string_view name, const KnownMethods& known,
                  const std::vector<std::string>& missing) {
    if (known.exact.count(name)) return;
    auto other = known.folded.find(WpsUpperName(std::string(name)));
    if (other != known.folded.end()) {
      error(kOverridesPage, Quoted(name) + " is no method of an ancestor; the ancestor's is " +
                                Quoted(other->second) + ", spelt so");
    } else if (missing.empty()) {
      error(kOverridesPage, Quoted(name) + " is no method of an ancestor; pick one from the "
                                           "known parent methods");
    } else {
      std::string files;
      for (const std::string& file : missing) files += (files.empty() ? "" : ", ") + file;
      warning(kOverridesPage, Quoted(name) + " is in no method-list file of the ancestors; " +
                                  files + " could not be read, so it may be one of theirs");
    }
  }

  // The ancestors' method-list files that cannot be read, as getmeths looks for them.
  std::vector<std::string> MissingMethodLists() const {
    std::vector<std::string> missing;
    for (const std::string& path : AncestorMethodListPaths(data_)) {
      DosFile file;
      // Opening the file is the whole test; what it contains is not looked at.
      if (file.open(path.c_str(), DosAccess::Read, DosMode::Text) != NO_ERROR)
        missing.push_back(path);
    }
    return missing;
  }

  void compatibility(const ReleasedClass* released) {
    // Owns the class read from the OIDL file until the method ends, because released and the views
    // in before point into it.
    std::unique_ptr<ReleasedClass> current;
    if (!released) {
      current = CurrentOidlFile();
      released = current.get();
    }
    if (!released) return;
    std::vector<std::string_view> before, after;
    for (const ImportedReleaseName& name : released->definition.releaseOrder)
      before.push_back(name.name);
    if (r_.releaseOrder)
      ForEachEntry(r_.releaseOrder->entries, [&](PCSZ entry) {
        // Entries for which no name can be found are left out, so they do not count towards the
        // places compared.
        if (PCSZ name = ReleaseEntryName(entry)) after.emplace_back(name);
      });
    const ClassAttributesRecord* attributes = r_.attributes.get();
    std::optional<long> oldMajor = VersionNumber(released->definition.majorVersion);
    std::optional<long> oldMinor = VersionNumber(released->definition.minorVersion);
    std::optional<long> newMajor = VersionNumber(attributes ? TextOf(attributes->majorVersion) : "");
    std::optional<long> newMinor = VersionNumber(attributes ? TextOf(attributes->minorVersion) : "");
    // A version that is no number on either side counts as not grown, which keeps the stricter
    // verdict. An absent attributes record reads as version 0 and so cannot have grown either.
    bool majorGrew = oldMajor && newMajor && *newMajor > *oldMajor;
    bool minorGrew = oldMinor && newMinor && *newMinor > *oldMinor;
    const std::string& file = released->file;
    for (const ReleaseOrderChange& change : CompareReleaseOrders(before, after)) {
      std::string text = Quoted(change.name);
      switch (change.kind) {
        case ReleaseOrderChange::kRemoved:
          text += " was entry " + std::to_string(change.releasedPlace) +
                  " of the release order of " + file + " and is no longer in it";
          break;
        case ReleaseOrderChange::kMoved:
          text += " moved from entry " + std::to_string(change.releasedPlace) + " of " + file +
                  " to entry " + std::to_string(change.newPlace) + " of the release order";
          break;
        case ReleaseOrderChange::kInserted:
          text += " is added as entry " + std::to_string(change.newPlace) +
                  " of the release order, before entries of " + file;
          break;
        case ReleaseOrderChange::kAppended:
          // Entries added at the end need a higher minor or major version and are otherwise only a
          // warning. From 1.2 to 1.3 or to 2.0 they pass without a word. Both continue statements
          // go on to the next change, past the verdict below, which is for changes that break
          // clients.
          if (majorGrew || minorGrew) continue;
          warning(kReleaseOrderPage,
                  text + " is added to the release order of " + file +
                      " with the minor version unchanged; raise the minor version on " +
                      PageTitle(kClassAttributesPage) +
                      ", so that clients that need the new entries can ask for that version");
          continue;
      }
      // A removed, moved or inserted entry is an error while the major version stays, and a
      // warning once it has grown, say from 1 to 2. A higher minor version does not help here.
      // Both numbers have values in this branch, because majorGrew requires them.
      if (majorGrew) {
        warning(kReleaseOrderPage, text + "; the major version grew from " +
                                       std::to_string(*oldMajor) + " to " +
                                       std::to_string(*newMajor) +
                                       ", so every client must be compiled again");
      } else {
        error(kReleaseOrderPage,
              text + ", which breaks every client compiled against that class; " +
                  (change.kind == ReleaseOrderChange::kRemoved ? "put it back at its place"
                   : change.kind == ReleaseOrderChange::kMoved ? "give it its place again"
                                                               : "add it at the end instead") +
                  ", or raise the major version on " + PageTitle(kClassAttributesPage));
      }
    }
  }

  // The OIDL file that a compile would replace, when there is one that can be read.
  std::unique_ptr<ReleasedClass> CurrentOidlFile() {
    std::string path = OidlFilePath(r_.setup.get());
    if (path.empty()) return nullptr;
    DosFile probe;
    // A file that cannot be opened gives null without a problem, so a class that has not been
    // compiled yet is simply not compared. The probe is closed again before ReadReleasedClass gets
    // the same path.
    if (probe.open(path.c_str(), DosAccess::Read, DosMode::Binary) != NO_ERROR) return nullptr;
    probe.close();
    ImportProblems problems;
    std::unique_ptr<ReleasedClass> released = ReadReleasedClass(path, &problems);
    if (!released) {
      std::string first;
      // Looks for the first problem that is not a warning, to give a reason for the failure in one
      // line. The class stays null, so after this warning compatibility makes no comparison.
      for (const ImportProblem& problem : problems.sorted())
        if (!problem.warning) {
          first = ProblemLine(path, problem);
          break;
        }
      warning(kReleaseOrderPage, "the release order is not compared with " + path +
                                     ", which is no class definition that can be read (" +
                                     first + ")");
    }
    return released;
  }

  WPObject* notebook_;
  ClassNotebookData& data_;
  const OidlRecords& r_;
  std::vector<Member> methods_, variables_;
  std::vector<NotebookProblem> problems_;
};

}  // namespace

std::vector<NotebookProblem> CheckNotebook(WPObject* notebook, const ReleasedClass* released) {
  ClassNotebookData* data = ClassNotebookGetData(notebook);
  // Without notebook data no record can be built, so this single error, placed on the first page,
  // is the whole result.
  if (!data) return {{kCompilerSetupPage, false, "the object is no class notebook"}};
  OidlRecords records(notebook, *data);
  // The problems own their texts, so the result stays valid after the records and the checker are
  // gone.
  return NotebookChecker(notebook, *data, records).check(released);
}

std::string NotebookProblemLine(std::string_view notebookPath, const NotebookProblem& problem) {
  return std::string(notebookPath) + ": " + PageTitle(problem.page) + ": " +
         (problem.warning ? "warning: " : "") + problem.text;
}
