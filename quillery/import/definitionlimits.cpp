#include "quillery/import/definitionlimits.h"

#include <string>

#include "quillery/object/notebookdata.h"
#include "quillery/pages/pageframe.h"
#include "quillery/records/include.h"
#include "quillery/records/limits.h"
#include "quillery/records/passthru.h"
#include "quillery/records/release.h"

namespace {

// One byte of the notebook's fixed array stays free for the ending NUL: an array of 16 bytes would
// take 15 characters.
constexpr std::size_t kClassPrefixLimit = sizeof(ClassNotebookData::classPrefix) - 1;
// A list at this limit still leaves one slot over, while the release order and the tables are
// measured against their full number of slots.
constexpr std::size_t kAncestorFiles = kAncestorFileSlots - 1;

// What a message is about: "the class name", or "the method" and its name.
struct Subject {
  // Both members only borrow their characters, so a Subject is made in the call that uses it and
  // not kept.
  const char* what;
  std::string_view name = {};
  std::string text() const {
    // An item whose own name is empty is told by its kind alone, without a pair of empty quotes.
    return name.empty() ? std::string(what) : std::string(what) + " " + Quoted(name);
  }
};

// Holds the problem list by reference and must not outlive it. The checks return nothing, so a
// caller cannot branch on their outcome.
class Checker {
 public:
  explicit Checker(ImportProblems& problems) : problems_(problems) {}

  void length(const Subject& subject, std::string_view text, std::size_t limit,
              const char* page, int line) {
    // The limit itself is allowed: with a limit of 15, 15 characters pass and 16 are reported. The
    // message text is built only after this test, so values that fit cost no strings.
    if (text.size() <= limit) return;
    problems_.error(line, subject.text() + " has " + std::to_string(text.size()) +
                              " characters; the " + page + " holds " + std::to_string(limit));
  }

  // A list of items longer than its page's: reported on the first item beyond.
  template <class Item>
  void count(const char* what, const std::vector<Item>& items, std::size_t limit,
             const char* page) {
    // This test also guards the index below: with a limit of 3 and five items, items[3] is the
    // fourth item, and its line is the one reported.
    if (items.size() <= limit) return;
    problems_.error(items[limit].line, std::to_string(items.size()) + " " + what + "; the " +
                                           page + " holds " + std::to_string(limit));
  }

  void number(const char* what, std::string_view text, int line) {
    // An empty version passes, since it holds no character that is not a digit. "1.2" and "-1" are
    // reported for the period and the sign. The value is not converted, so its size is left to the
    // length check.
    if (text.find_first_not_of("0123456789") == std::string_view::npos) return;
    problems_.error(line, std::string("the ") + what + " " + Quoted(text) +
                              " is no number; the Class page takes digits only");
  }

  // A parameter or description text of the tables: their page files end each text with a
  // line that holds the byte 0x01, so no line of it may begin with that byte.
  void markedText(const Subject& subject, std::string_view text, const char* page, int line) {
    // The length and the marker are checked independently, so one text can give two errors.
    length(subject, text, kDescriptionLimit, page, line);
    // Here "at" stands on the first byte of a line each time round. For "ab" and a newline
    // followed by 0x01 it goes from 0 to 3 and finds the byte there. A newline that ends the text
    // makes "at" equal to the size, which ends the loop.
    for (std::size_t at = 0; at < text.size();) {
      if (text[at] == '\x01') {
        problems_.error(line, subject.text() + " has a line that begins with the byte 0x01, "
                                               "which the " + page + "'s file keeps as the "
                                               "end of a text");
        // One error for each text is enough, however many of its lines begin with the byte.
        return;
      }
      std::size_t lineEnd = text.find('\n', at);
      if (lineEnd == std::string_view::npos) return;
      at = lineEnd + 1;
    }
  }

 private:
  ImportProblems& problems_;
};

void CheckInclude(Checker& check, const ClassDefinition& d) {
  const char* page = "Include page";
  check.length({"the parent's interface file"}, d.parentFile.name, kEntryLimit, page,
               d.parentFile.line);
  check.length({"the metaclass's interface file"}, d.metaclassFile.name, kEntryLimit, page,
               d.metaclassFile.line);
  // The name is given twice: as the label of the message and as the text to measure.
  for (const ImportedFile& file : d.ancestorFiles)
    check.length({"the interface file", file.name}, file.name, kEntryLimit, page, file.line);
  // The items beyond the limit have been measured above too, so a list that is too long can also
  // give errors about its names.
  check.count("ancestor interface files", d.ancestorFiles, kAncestorFiles, page);
}

void CheckClass(Checker& check, const ClassDefinition& d) {
  const char* page = "Class page";
  // The values of the Class page share the line of the class, whereas the metaclass and parent
  // values below are reported at lines of their own.
  int line = d.classLine;
  check.length({"the class name"}, d.className, kEntryLimit, page, line);
  check.length({"the file stem"}, d.fileStem, kEntryLimit, page, line);
  check.length({"the external stem"}, d.externalStem, kEntryLimit, page, line);
  check.length({"the function prefix"}, d.functionPrefix, kEntryLimit, page, line);
  check.length({"the external prefix"}, d.externalPrefix, kEntryLimit, page, line);
  // This prefix goes into the notebook's instance data and not into a page record, hence its own
  // limit and the word "notebook" in the message.
  check.length({"the class prefix"}, d.classPrefix, kClassPrefixLimit, "notebook", line);
  check.length({"the major version"}, d.majorVersion, kEntryLimit, page, line);
  check.length({"the minor version"}, d.minorVersion, kEntryLimit, page, line);
  check.number("major version", d.majorVersion, line);
  check.number("minor version", d.minorVersion, line);
  check.length({"the class init function"}, d.classInit, kEntryLimit, page, line);
  // Class, metaclass and parent descriptions are measured for length only; the rule about the byte
  // 0x01 belongs to the texts of the tables.
  check.length({"the class description"}, d.classDescription, kDescriptionLimit, page, line);

  check.length({"the metaclass name"}, d.metaclassName, kEntryLimit, "Metaclass page",
               d.metaclassLine);
  check.length({"the metaclass description"}, d.metaclassDescription, kDescriptionLimit,
               "Metaclass page", d.metaclassLine);
  check.length({"the parent class name"}, d.parentName, kEntryLimit, "Parent Class page",
               d.parentLine);
  check.length({"the parent class description"}, d.parentDescription, kDescriptionLimit,
               "Parent Class page", d.parentLine);
}

void CheckLists(Checker& check, const ClassDefinition& d) {
  for (const ImportedReleaseName& entry : d.releaseOrder)
    check.length({"the release order name", entry.name}, entry.name, kEntryLimit,
                 "Release Order page", entry.line);
  check.count("release order entries", d.releaseOrder, kReleaseOrderSlots,
              "Release Order page");
  // The message does not say which passthru page is meant; the line has to tell the user.
  for (const ImportedPassthru& passthru : d.passthru)
    check.length({"the passthru block"}, passthru.text, kPassthruLimit, "Passthru page",
                 passthru.line);
}

void CheckTables(Checker& check, const ClassDefinition& d) {
  const char* data = "Data page";
  for (const ImportedVariable& variable : d.variables) {
    check.length({"the data item", variable.typeName}, variable.typeName, kEntryLimit, data,
                 variable.line);
    check.markedText({"the description of", variable.typeName}, variable.description, data,
                     variable.line);
  }
  check.count("data items", d.variables, kTableSlots, data);

  const char* methods = "New Methods page";
  for (const ImportedMethod& method : d.methods) {
    check.length({"the method", method.typeName}, method.typeName, kEntryLimit, methods,
                 method.line);
    // The parameter list and the description are separate texts, each with the full description
    // limit to itself.
    check.markedText({"the parameter list of", method.typeName}, method.parameters, methods,
                     method.line);
    check.markedText({"the description of", method.typeName}, method.description, methods,
                     method.line);
  }
  check.count("new methods", d.methods, kTableSlots, methods);

  const char* overrides = "Overridden Methods page";
  for (const ImportedOverride& override : d.overrides) {
    check.length({"the overridden method", override.name}, override.name, kEntryLimit,
                 overrides, override.line);
    check.markedText({"the description of", override.name}, override.description, overrides,
                     override.line);
  }
  check.count("overridden methods", d.overrides, kTableSlots, overrides);
}

// The largest definition file: every text of the pages at its limit, each item with more room
// than the longest syntax the OIDL writer puts around one (its keyword or modifiers, at most
// ", public, private, method, procedure, offset, name lookup, class", its punctuation, line ends
// and the frame of its description comment), and the writer's banners; all of it twice, since
// CR LF line ends may double a text that is all line ends, and what is left over is room for a
// person's spacing and the comments that are left out.
constexpr std::uint64_t kItemSyntax = 128;
constexpr std::uint64_t kEntry = kEntryLimit + kItemSyntax;
constexpr std::uint64_t kBanners = 64 * 1024;
constexpr std::uint64_t kLargestDefinition =
    // include statements: the parent's, the metaclass's, the ancestors'
    (kAncestorFiles + 2) * kEntry +
    // class (name, eight attributes with values, class prefix), metaclass and parent, and
    // their three descriptions
    12 * kEntry + 3 * kDescriptionLimit +
    kReleaseOrderSlots * kEntry +
    kPassthruPages * (kPassthruLimit + kItemSyntax) +
    // data items and overridden methods with their descriptions; new methods with their
    // parameter lists as well
    2 * kTableSlots * (kEntry + kDescriptionLimit) +
    kTableSlots * (kEntry + 2 * kDescriptionLimit) +
    kBanners;
constexpr std::uint64_t kLargestDefinitionFile = 2 * kLargestDefinition;

}  // namespace

std::uint64_t LargestDefinitionFileSize() { return kLargestDefinitionFile; }

void CheckDefinitionLimits(const ClassDefinition& d, ImportProblems* problems) {
  // The Checker lives for this call only and writes straight into the caller's list.
  Checker check(*problems);
  CheckInclude(check, d);
  CheckClass(check, d);
  CheckLists(check, d);
  CheckTables(check, d);
}
