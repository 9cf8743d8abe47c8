#include "quillery/import/idlparser.h"

#include <strings.h>

#include <deque>
#include <limits>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "quillery/import/definitiontext.h"
#include "quillery/import/definitionlimits.h"
#include "quillery/import/idllexer.h"
#include "quillery/import/passthrublocks.h"
#include "quillery/import/releasekinds.h"

namespace {

constexpr std::string_view kPrivateSymbol = "__PRIVATE__";
constexpr std::string_view kSomIdlSymbol = "__SOMIDL__";
constexpr std::string_view kMetaclassPrefix = "M_";

// The IDL definitions that no page holds: passed over to their ";".
constexpr std::string_view kTypeWords[] = {"typedef", "struct", "union",
                                           "enum",    "const",  "exception"};

// The method modifiers that set a flag of the New Methods page.
struct MethodModifier {
  std::string_view name;
  int flag;
};
constexpr MethodModifier kMethodModifiers[] = {
    {"method", kNewMethod},
    {"offset", kNewOffset},
    {"procedure", kNewProcedure},
    {"namelookup", kNewNameLookup},
};

// The IDL writer's note after an element, "//# OIDL: TEXT, FLAG, FLAG": what of the element's
// notebook text its IDL form does not give back: the declaration as the notebook has it, when
// the IDL changed it, and the flags that IDL has no form of.
constexpr std::string_view kOidlNote = "OIDL:";
constexpr std::string_view kNoteFlags[] = {"public", "internal"};
// The IDL writer's notes after the includes of the metaclass's and the ancestors' files.
constexpr std::string_view kMetaclassNote = "metaclass";
constexpr std::string_view kAncestorNote = "ancestor";
// The IDL writer's notes after "metaclass = NAME;" where the file alone would not tell whether
// the Metaclass page names it or the class's items make it.
constexpr std::string_view kNamedNote = "named";
constexpr std::string_view kImplicitNote = "implicit";
// A note that begins its line with "--" is a comment entry of the New Methods page.
constexpr std::string_view kCommentEntry = "--";

struct OidlNote {
  std::string_view declaration;
  bool flags[std::size(kNoteFlags)] = {};
  bool flag(std::string_view name) const {
    for (std::size_t n = 0; n < std::size(kNoteFlags); ++n)
      if (kNoteFlags[n] == name) return flags[n];
    return false;
  }
};

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

// The note's parts: its flags from the end, the declaration before them.
OidlNote ReadOidlNote(std::string_view text) {
  OidlNote note;
  text = TrimBlanks(text.substr(kOidlNote.size()));
  for (bool found = true; found && !text.empty();) {
    found = false;
    for (std::size_t n = 0; n < std::size(kNoteFlags); ++n) {
      std::string_view flag = kNoteFlags[n];
      if (text.size() < flag.size() || text.substr(text.size() - flag.size()) != flag) continue;
      std::string_view before = TrimBlanks(text.substr(0, text.size() - flag.size()));
      if (!before.empty() && before.back() != ',') continue;
      if (!before.empty()) before.remove_suffix(1);
      note.flags[n] = found = true;
      text = TrimBlanks(before);
    }
  }
  note.declaration = text;
  return note;
}

// A note's declaration as the notebook holds it: the writer wrote its line feeds as "\n" and
// its backslashes as "\\", so that the note stays on its line.
std::string UnescapedNote(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
      out.push_back(text[++i] == 'n' ? '\n' : '\\');
      continue;
    }
    out.push_back(text[i]);
  }
  return out;
}

// The attribute and data modifiers that SOM knows; none has a place on the Data page.
constexpr std::string_view kDataModifiers[] = {"indirect", "nodata", "noget", "noset",
                                               "staticdata"};

// The binding files of the passthru pages as IDL targets name them ("C_h", "C_h_before",
// "C_h_after"), in page order; SOM 2 has only h and ih (and the C++ xh and xih), the others
// are the pages' own.
constexpr std::string_view kPassthruSuffixes[kPassthruPages] = {"h",  "ph",  "ih", "c",
                                                                "sc", "psc", "cs2"};
constexpr std::string_view kOidlTargets[kPassthruPages] = {"C.H",  "C.PH",  "C.IH", "C.C",
                                                           "C.SC", "C.PSC", "C.CS2"};
constexpr int kHeaderPage = 0;
constexpr int kPrivateHeaderPage = 1;

template <std::size_t N>
bool OneOf(std::string_view word, const std::string_view (&words)[N]) {
  for (std::string_view candidate : words)
    if (word == candidate) return true;
  return false;
}

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// A prefix without the "_" that ends it: the stem that goes with it ("cnt_", "cnt").
std::string_view StemOfPrefix(std::string_view prefix) {
  if (!prefix.empty() && prefix.back() == '_') prefix.remove_suffix(1);
  return prefix;
}

// The OIDL interface file of an IDL one: "wpobject.idl" is "wpobject.sc".
std::string OidlInterfaceFile(std::string_view file) {
  std::string_view stem = file.substr(0, file.size() - 4);
  std::string_view extension = file.substr(file.size() - 3);
  return std::string(stem) + (extension == "IDL" ? ".SC" : ".sc");
}

bool IsIdlFile(std::string_view file) {
  return file.size() > 4 && SameText(file.substr(file.size() - 4), ".idl");
}

// A passthru literal as its line: only \" is an escape.
std::string_view LiteralText(std::string_view literal, ClassDefinition& d) {
  if (literal.find("\\\"") == std::string_view::npos) return literal;
  std::string made;
  for (std::size_t at = 0; at < literal.size(); ++at) {
    if (literal[at] == '\\' && at + 1 < literal.size() && literal[at + 1] == '"') ++at;
    made += literal[at];
  }
  return d.keep(std::move(made));
}

// A modifier statement of an implementation: `name;` or `name = value;`.
struct Setting {
  std::string_view name;
  std::string_view value;
  int line = 0;
  std::string_view description;
  // The writer's note on a metaclass: "OIDL: named" (the Metaclass page names it) or "OIDL:
  // implicit" (the class's items make it; the page names none).
  std::string_view note;
};

// `item: modifier;` (or `item: modifier = value;`), one per modifier.
struct Qualified {
  std::string_view item;
  std::string_view modifier;
  int line = 0;
  bool inPrivate = false;
  bool isPublic = false;  // the writer's note says so
  std::string_view description;
};

struct PassthruStatement {
  std::string_view target;
  std::string_view text;
  int line = 0;
  bool inPrivate = false;
};

struct Interface {
  std::string_view name;
  int line = 0;
  std::string_view parent;
  int parentLine = 0;
  std::string_view description;
  int implementationLine = 0;
  std::vector<ImportedMethod> methods;
  std::vector<std::string_view> methodNames;
  std::vector<bool> privateMethods;
  std::vector<ImportedVariable> variables;
  std::vector<std::string_view> attributes;
  std::vector<Setting> settings;
  std::vector<Qualified> qualified;
  std::vector<ImportedReleaseName> releaseOrder;
  int releaseOrderLine = 0;
  std::vector<PassthruStatement> passthrus;
  // Comment entries noted since the last declaration, for their place among the methods.
  std::vector<ImportedMethod> pendingEntries;
  std::vector<bool> pendingPrivate;

  const Setting* setting(std::string_view wanted) const {
    for (const Setting& setting : settings)
      if (setting.name == wanted) return &setting;
    return nullptr;
  }
};

enum class IncludeRole { Unknown, Metaclass, Ancestor };

struct IncludeLine {
  std::string_view file;
  int line = 0;
  bool quoted = false;
  std::string_view description;
  IncludeRole role = IncludeRole::Unknown;
};

// An open #if, #ifdef or #ifndef.
struct Condition {
  bool active;          // its lines are read
  bool taken;           // a branch of it was read
  bool privateRegion;   // its lines are read because __PRIVATE__ is defined
  bool parentActive;
  int line;
  std::string_view directive;
  bool skipped = false;  // lines of a branch not read
};

class Parser {
 public:
  Parser(std::string_view text, ClassDefinition& definition, ImportProblems& problems)
      : text_(text), lexer_(text), d_(definition), problems_(problems) {}

  void run() {
    for (;;) {
      const Token& token = peek();
      if (token.kind == TokenKind::End) break;
      if (token.kind == TokenKind::Comment) {
        Token comment = take();
        if (pendingInclude_ >= 0 && includes_[pendingInclude_].description.empty())
          includes_[pendingInclude_].description = commentText(comment);
        else
          leaveOut(comment);
        continue;
      }
      if (token.is(';')) {
        take();
      } else if (token.kind == TokenKind::Word && token.text == "interface") {
        interfaceDefinition();
      } else if (token.kind == TokenKind::Word && token.text == "module") {
        passOver("a module", "IDL modules");
      } else if (token.kind == TokenKind::Word && OneOf(token.text, kTypeWords)) {
        passOver(std::string("an IDL ") + std::string(token.text), "IDL types");
      } else {
        problems_.error(token.line, Described(token) + " where an IDL definition should begin");
        if (!take().is(';')) skipStatement();
      }
    }
    for (const Condition& condition : conditions_)
      problems_.error(condition.line, "the #" + std::string(condition.directive) +
                                          " has no #endif");
    assemble();
  }

 private:
  // ---- tokens

  const Token& peek() {
    if (!hasAhead_) fetch();
    return ahead_;
  }
  void fetch() {
    bool spaced = false;
    notes_.clear();
    for (;;) {
      lexer_.next(&ahead_);
      spaced = spaced || ahead_.spaced;
      if (ahead_.kind == TokenKind::Error) {
        problems_.error(ahead_.line, std::string(ahead_.text));
        spaced = true;
        continue;
      }
      if (ahead_.kind == TokenKind::Directive) {
        directive(ahead_);
        spaced = true;
        continue;
      }
      if (ahead_.kind == TokenKind::End) break;
      if (!active()) {
        conditions_.back().skipped = true;
        continue;
      }
      if (ahead_.kind == TokenKind::Comment && ahead_.form == CommentForm::Note) {
        note(ahead_);
        continue;
      }
      // A comment after a directive on its line remarks on the directive.
      if (ahead_.kind == TokenKind::Comment && ahead_.line == directiveLine_) continue;
      break;
    }
    ahead_.spaced = spaced;
    if (ahead_.kind != TokenKind::Comment) pendingInclude_ = -1;
    hasAhead_ = true;
  }
  Token take() {
    peek();
    hasAhead_ = false;
    return ahead_;
  }

  bool beginsLine(std::string_view token) const {
    std::size_t at = static_cast<std::size_t>(token.data() - text_.data());
    while (at > 0 && (text_[at - 1] == ' ' || text_[at - 1] == '\t')) --at;
    return at == 0 || text_[at - 1] == '\n';
  }

  // A note: the role of the include on its line, a comment entry of the New Methods page, or
  // one that a statement reads (statementNote).
  void note(const Token& token) {
    std::string_view text = TrimBlanks(token.text);
    if (pendingInclude_ >= 0 && includes_[pendingInclude_].line == token.line) {
      if (text == kMetaclassNote) includes_[pendingInclude_].role = IncludeRole::Metaclass;
      if (text == kAncestorNote) includes_[pendingInclude_].role = IncludeRole::Ancestor;
      return;
    }
    std::string_view raw = token.text;
    while (!raw.empty() && (raw.back() == '\r' || raw.back() == ' ')) raw.remove_suffix(1);
    if (body_ && raw.substr(0, kCommentEntry.size()) == kCommentEntry &&
        beginsLine({token.text.data() - 3, 3})) {
      ImportedMethod entry;
      entry.typeName = raw;
      entry.line = token.line;
      body_->pendingEntries.push_back(entry);
      body_->pendingPrivate.push_back(inPrivate());
      return;
    }
    notes_.push_back({text, token.line});
  }

  // The writer's "//# OIDL:" note on the line of the statement that just ended.
  OidlNote statementNote() {
    peek();
    for (const auto& [text, line] : notes_)
      if (line == semicolonLine_ && text.substr(0, kOidlNote.size()) == kOidlNote) {
        OidlNote note = ReadOidlNote(text);
        if (note.declaration.find('\\') != std::string_view::npos)
          note.declaration = d_.keep(UnescapedNote(note.declaration));
        return note;
      }
    return {};
  }
  // Inside a statement a comment has no page to go to: it is left out with a warning.
  const Token& peekInside() {
    while (peek().kind == TokenKind::Comment) {
      leaveOut(take());
      peek();
      ahead_.spaced = true;
    }
    return ahead_;
  }
  bool nextIs(char punct) { return peekInside().is(punct); }
  bool nextIsWord() { return peekInside().kind == TokenKind::Word; }

  void leaveOut(const Token& comment) {
    problems_.warning(comment.line, "a comment where no page keeps one: left out");
  }

  std::string_view commentText(const Token& comment) {
    if (comment.form == CommentForm::Block) return LineFeedText(comment.text, d_);
    return slashesLines(comment.text);
  }

  // The text of "//" lines as the IDL writer writes a description: each line after its "//"
  // and the one blank that follows it, the blanks after that kept (an indented line of a
  // description stays indented).
  std::string_view slashesLines(std::string_view comment) {
    auto lineText = [](std::string_view line) {
      std::size_t start = line.find("//");
      start = start == std::string_view::npos ? line.size() : start + 2;
      if (start < line.size() && line[start] == ' ') ++start;
      std::size_t end = line.size();
      while (end > start && line[end - 1] == '\r') --end;
      return line.substr(start, end - start);
    };
    std::size_t newline = comment.find('\n');
    if (newline == std::string_view::npos) return lineText(comment);
    std::string lines;
    for (std::size_t at = 0;;) {
      std::size_t end = comment.find('\n', at);
      if (at > 0) lines += '\n';
      lines.append(lineText(comment.substr(at, end == std::string_view::npos ? end : end - at)));
      if (end == std::string_view::npos) return d_.keep(std::move(lines));
      at = end + 1;
    }
  }

  // The comment right after an element: its description.
  std::string_view description() {
    if (peek().kind != TokenKind::Comment) return {};
    return commentText(take());
  }

  // Passes over the rest of a statement that cannot be read, to its ";" (or the "}" that
  // ends the block it stands in, which is left for the block).
  void skipStatement() {
    int depth = 0;
    for (;;) {
      const Token& token = peek();
      if (token.kind == TokenKind::End) return;
      if (token.is('}') && depth == 0) return;
      Token taken = take();
      if (taken.is('{')) ++depth;
      if (taken.is('}')) --depth;
      if (taken.is(';') && depth == 0) return;
    }
  }

  // Reads the token that must come next; reports what came instead and passes over the
  // statement.
  bool expect(char punct, const char* where) {
    const Token& token = peekInside();
    if (token.is(punct)) {
      take();
      return true;
    }
    problems_.error(token.line, Expected(punct, where, token));
    skipStatement();
    return false;
  }

  // The tokens of a statement up to its ";" (taken, not kept), braces and parentheses
  // balanced; false, with the error told, when a "}" or the end of the file comes first.
  bool statementTokens(std::vector<Token>* tokens, const char* what) {
    tokens->clear();
    int braces = 0, brackets = 0;  // brackets: "(" and "["
    int openLine = 0;              // of the outermost "(" or "[" not closed
    for (;;) {
      const Token& token = peekInside();
      if (token.kind == TokenKind::End || (token.is('}') && braces == 0)) {
        if (brackets > 0)
          problems_.error(openLine, "a \"(\" or \"[\" that is not closed in " +
                                        std::string(what));
        else
          problems_.error(token.line, std::string("expected \";\" after ") + what +
                                          ", found " + Described(token));
        return false;
      }
      Token taken = take();
      if (taken.is(';') && braces == 0 && brackets == 0) {
        // Before anything after it is read: a directive there may open or close a region.
        semicolonLine_ = taken.line;
        statementPrivate_ = inPrivate();
        return true;
      }
      if (taken.is('{')) ++braces;
      if (taken.is('}')) --braces;
      if ((taken.is('(') || taken.is('[')) && brackets++ == 0) openLine = taken.line;
      if ((taken.is(')') || taken.is(']')) && brackets > 0) --brackets;
      tokens->push_back(taken);
    }
  }

  // What no page holds, passed over to its ";" with a warning.
  void passOver(const std::string& what, const char* kind) {
    int line = take().line;
    problems_.warning(line, what + ": no page holds " + kind + ", left out");
    skipStatement();
  }

  // ---- the preprocessor

  bool active() const { return conditions_.empty() || conditions_.back().active; }
  bool inPrivate() const {
    for (const Condition& condition : conditions_)
      if (condition.privateRegion) return true;
    return false;
  }
  bool defined(std::string_view name) const {
    return name == kSomIdlSymbol || name == kPrivateSymbol ||
           defines_.count(std::string(name)) > 0;
  }

  void directive(const Token& token) {
    std::string_view text = token.text;
    std::size_t end = 0;
    while (end < text.size() && text[end] >= 'a' && text[end] <= 'z') ++end;
    std::string_view name = text.substr(0, end);
    std::string_view rest = text.substr(end);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    int line = token.line;
    pendingInclude_ = -1;
    directiveLine_ = line;
    if (name == "ifdef" || name == "ifndef" || name == "if") return openCondition(name, rest, line);
    if (name == "else" || name == "elif") return elseBranch(name, rest, line);
    if (name == "endif") return closeCondition(line);
    if (!active()) {
      conditions_.back().skipped = true;
      return;
    }
    if (name == "include") return include(rest, line);
    if (name == "define") return define(rest, line);
    if (name == "undef") {
      defines_.erase(std::string(rest));
      return;
    }
    if (name.empty() && rest.empty()) return;  // a "#" alone
    problems_.warning(line, "the directive " + Quoted("#" + std::string(text)) +
                                " has no place on the pages: left out");
  }

  // The value of a condition: #ifdef NAME, #ifndef NAME, #if 0, #if 1, #if defined(NAME),
  // #if !defined(NAME). False in *known when the reader cannot tell.
  bool evaluate(std::string_view name, std::string_view rest, bool* known, bool* privateRegion) {
    *known = true;
    *privateRegion = false;
    std::string_view symbol = rest.substr(0, rest.find_first_of(" \t"));
    if (name == "ifdef" || name == "ifndef") {
      bool value = defined(symbol) == (name == "ifdef");
      *privateRegion = name == "ifdef" && symbol == kPrivateSymbol;
      return value;
    }
    std::string expression;
    for (char c : rest)
      if (c != ' ' && c != '\t') expression += c;
    if (expression == "0" || expression == "1") return expression == "1";
    bool negated = !expression.empty() && expression.front() == '!';
    std::string_view inner = std::string_view(expression).substr(negated ? 1 : 0);
    if (inner.substr(0, 8) == "defined(" && inner.back() == ')') {
      std::string_view tested = inner.substr(8, inner.size() - 9);
      *privateRegion = !negated && tested == kPrivateSymbol;
      return defined(tested) != negated;
    }
    *known = false;
    return false;
  }

  void openCondition(std::string_view name, std::string_view rest, int line) {
    bool parentActive = active();
    bool known = true, privateRegion = false;
    bool value = evaluate(name, rest, &known, &privateRegion);
    if (!known && parentActive)
      problems_.error(line, "the condition " + Quoted("#" + std::string(name) + " " +
                                                      std::string(rest)) +
                                " cannot be told: the reader takes #ifdef, #ifndef, #if 0, "
                                "#if 1 and #if defined(NAME)");
    // A condition that cannot be told is refused; its lines are read all the same, so that
    // the errors after it are the file's own.
    value = (value || !known) && parentActive;
    conditions_.push_back(
        {value, value, value && privateRegion, parentActive, line, name, false});
  }

  void elseBranch(std::string_view name, std::string_view rest, int line) {
    if (conditions_.empty()) {
      problems_.error(line, "#" + std::string(name) + " without #if");
      return;
    }
    Condition& condition = conditions_.back();
    reportSkipped(condition);
    bool value = !condition.taken && condition.parentActive;
    bool privateRegion = false;
    if (name == "elif") {
      bool known = true;
      bool tested = evaluate("if", rest, &known, &privateRegion);
      if (!known && value)
        problems_.error(line, "the condition " + Quoted("#elif " + std::string(rest)) +
                                  " cannot be told: the reader takes #ifdef, #ifndef, #if 0, "
                                  "#if 1 and #if defined(NAME)");
      value = value && tested;
    }
    condition.active = value;
    condition.taken = condition.taken || value;
    condition.privateRegion = value && privateRegion;
    condition.line = line;
    condition.directive = name;
    condition.skipped = false;
  }

  void closeCondition(int line) {
    if (conditions_.empty()) {
      problems_.error(line, "#endif without #if");
      return;
    }
    reportSkipped(conditions_.back());
    conditions_.pop_back();
  }

  void reportSkipped(const Condition& condition) {
    if (!condition.skipped || !condition.parentActive) return;
    problems_.warning(condition.line,
                      "the lines under this #" + std::string(condition.directive) +
                          " are not read, as the SOM compiler would not read them with "
                          "__SOMIDL__ and __PRIVATE__ defined: left out");
  }

  void define(std::string_view rest, int line) {
    std::size_t end = rest.find_first_of(" \t(");
    std::string_view name = rest.substr(0, end);
    if (name.empty()) {
      problems_.error(line, "#define names nothing");
      return;
    }
    defines_.emplace(name);
    if (end != std::string_view::npos)
      problems_.warning(line, "the macro " + Quoted(name) + " is not expanded: left out");
  }

  void include(std::string_view rest, int line) {
    char open = rest.empty() ? '\0' : rest.front();
    char close = open == '<' ? '>' : open == '"' ? '"' : '\0';
    std::size_t end = close ? rest.find(close, 1) : std::string_view::npos;
    if (end == std::string_view::npos) {
      problems_.error(line, "the #include names no file in <> or \"\"");
      return;
    }
    std::string_view file = rest.substr(1, end - 1);
    if (file.empty()) {
      problems_.error(line, "the #include names no file");
      return;
    }
    includes_.push_back({file, line, open == '"', {}});
    pendingInclude_ = static_cast<int>(includes_.size()) - 1;
  }

  // ---- definitions

  // `interface NAME;` or `interface NAME [: PARENT, ...] { ... };`
  void interfaceDefinition() {
    int line = take().line;
    if (!nextIsWord()) {
      problems_.error(peekInside().line, "the interface statement names no interface");
      return skipStatement();
    }
    Token name = take();
    if (nextIs(';')) {
      take();
      return;
    }
    for (const Interface& other : interfaces_)
      if (other.name == name.text) {
        problems_.error(line, "a second definition of the interface " + Quoted(name.text) +
                                  " (the first is on line " + std::to_string(other.line) + ")");
        return skipBlock();
      }
    Interface& i = interfaces_.emplace_back();
    i.name = name.text;
    i.line = line;
    if (nextIs(':')) {
      take();
      for (bool first = true;; first = false) {
        int at = peekInside().line;
        std::string_view parent = scopedName();
        if (parent.empty()) {
          problems_.error(at, "the interface " + Quoted(i.name) + " names no parent after \":\"");
          return skipBlock();
        }
        if (first) {
          i.parent = parent;
          i.parentLine = at;
        } else {
          problems_.warning(at, "the parent " + Quoted(parent) + " of " + Quoted(i.name) +
                                    ": a notebook has one parent class, this one is left out");
        }
        if (!peek().is(',')) break;  // a comment after the head is the class's description
        take();
      }
    }
    i.description = description();
    if (!expect('{', "to begin the interface's body")) return;
    body(i);
  }

  // A name, also a scoped one ("Module::Name").
  std::string_view scopedName() {
    Joined name;
    while (nextIsWord()) {
      name.add(take());
      if (!peek().is(':')) break;
      Token colon = take();
      if (!nextIs(':')) {
        problems_.error(colon.line, "a single \":\" inside a name");
        return name.text(d_);
      }
      name.add(colon);
      name.add(take());
    }
    return name.text(d_);
  }

  // Passes over a block that cannot be read, with what comes up to its end.
  void skipBlock() {
    int depth = 0;
    for (;;) {
      const Token& token = peek();
      if (token.kind == TokenKind::End) return;
      Token taken = take();
      if (taken.is('{')) ++depth;
      if (taken.is('}') && --depth <= 0) break;
      if (taken.is(';') && depth == 0) return;
    }
    if (peek().is(';')) take();
  }

  void body(Interface& i) {
    Interface* outer = body_;
    body_ = &i;
    bodyItems(i);
    flushEntries(i);
    body_ = outer;
  }

  void bodyItems(Interface& i) {
    for (;;) {
      flushEntries(i);
      const Token& token = peek();
      if (token.kind == TokenKind::End) {
        problems_.error(token.line, "the interface " + Quoted(i.name) + " does not end");
        return;
      }
      if (token.kind == TokenKind::Comment) {
        leaveOut(take());
      } else if (token.is('}')) {
        take();
        if (nextIs(';')) take();
        return;
      } else if (token.is(';')) {
        take();
      } else if (token.kind == TokenKind::Word && token.text == "implementation") {
        implementation(i);
      } else if (token.kind == TokenKind::Word &&
                 (token.text == "attribute" || token.text == "readonly")) {
        attribute(i);
      } else if (token.kind == TokenKind::Word && OneOf(token.text, kTypeWords)) {
        passOver(std::string("an IDL ") + std::string(token.text), "IDL types");
      } else {
        operation(i);
      }
    }
  }

  // The tokens [begin, end) joined as the OIDL reader joins them: a blank where the file has
  // white space. An operation's name (the last token) gets a blank before it, so that the pages
  // derive it ("char*name" is "char* name").
  std::string_view declarationText(const Token* begin, const Token* end, bool operation = false) {
    const Token* name = end - 1;
    bool spaceName = operation && name != begin && !name->spaced &&
                     !((name - 1)->is('*') && (name - 1)->spaced);
    Joined joined;
    for (const Token* token = begin; token != end; ++token) {
      if (token == name && spaceName) {
        Token spaced = *token;
        spaced.spaced = true;
        joined.add(spaced);
      } else {
        joined.add(*token);
      }
    }
    return joined.text(d_);
  }

  // `[oneway] TYPE NAME(PARAMETERS) [raises(...)] [context(...)];`
  void operation(Interface& i) {
    int line = peek().line;
    if (!statementTokens(&tokens_, "an operation")) return;
    std::size_t open = 0;
    while (open < tokens_.size() && !tokens_[open].is('(')) ++open;
    std::size_t first = 0;
    if (!tokens_.empty() && tokens_[0].kind == TokenKind::Word && tokens_[0].text == "oneway") {
      problems_.warning(line, "\"oneway\" has no place on the New Methods page: left out");
      first = 1;
    }
    if (open == tokens_.size() || open < first + 2 ||
        tokens_[open - 1].kind != TokenKind::Word) {
      problems_.error(line, Quoted(joinedText(0, tokens_.size())) +
                                " is no operation (a type, a name and a parameter list)");
      return;
    }
    ImportedMethod method;
    method.line = line;
    method.typeName = declarationText(at(first), at(open), true);
    std::size_t close = matching(open);
    method.parameters = parameters(open + 1, close, tokens_[open - 1].text, line);
    OidlNote note = statementNote();
    if (!note.declaration.empty()) noteDeclaration(note.declaration, &method);
    method.flags[kNewPublic] = note.flag("public");
    for (std::size_t at = close + 1; at < tokens_.size();) {
      std::string_view clause = tokens_[at].text;
      if ((clause == "raises" || clause == "context") && at + 1 < tokens_.size() &&
          tokens_[at + 1].is('(')) {
        problems_.warning(line, "the " + std::string(clause) + " clause of " +
                                    Quoted(tokens_[open - 1].text) +
                                    " has no place on the New Methods page: left out");
        at = matching(at + 1) + 1;
        continue;
      }
      problems_.error(line, Quoted(clause) + " after the parameter list of " +
                                Quoted(tokens_[open - 1].text));
      return;
    }
    method.description = description();
    flushEntries(i, line);
    i.methods.push_back(method);
    i.methodNames.push_back(tokens_[open - 1].text);
    i.privateMethods.push_back(statementPrivate_);
  }

  const Token* at(std::size_t n) const { return tokens_.data() + n; }

  // The place of the ")" that closes the "(" at `open` (the end when none does).
  std::size_t matching(std::size_t open) const {
    int depth = 0;
    for (std::size_t at = open; at < tokens_.size(); ++at) {
      if (tokens_[at].is('(')) ++depth;
      if (tokens_[at].is(')') && --depth == 0) return at;
    }
    return tokens_.size();
  }

  std::string joinedText(std::size_t begin, std::size_t end) {
    Joined joined;
    for (std::size_t at = begin; at < end; ++at) joined.add(tokens_[at]);
    return std::string(joined.view());
  }

  // The writer's note of a method's notebook text, "TYPE NAME(PARAMETERS)", in place of what
  // the IDL gives back.
  void noteDeclaration(std::string_view declaration, ImportedMethod* method) {
    std::size_t open = declaration.find('(');
    if (open == std::string_view::npos || declaration.back() != ')') return;
    method->typeName = TrimBlanks(declaration.substr(0, open));
    method->parameters = declaration.substr(open + 1, declaration.size() - open - 2);
  }

  // The comment entries noted before the line of the declaration that comes now, in their
  // place; those that reading its note and description came upon after it stay noted.
  void flushEntries(Interface& i, int before = std::numeric_limits<int>::max()) {
    std::size_t kept = 0;
    for (std::size_t n = 0; n < i.pendingEntries.size(); ++n) {
      if (i.pendingEntries[n].line >= before) {
        i.pendingEntries[kept] = i.pendingEntries[n];
        i.pendingPrivate[kept++] = i.pendingPrivate[n];
        continue;
      }
      i.methods.push_back(i.pendingEntries[n]);
      i.methodNames.push_back({});
      i.privateMethods.push_back(i.pendingPrivate[n]);
    }
    i.pendingEntries.resize(kept);
    i.pendingPrivate.resize(kept);
  }

  // The parameter text of the pages: "T a, OUT T b, INOUT T c, ...".
  std::string_view parameters(std::size_t begin, std::size_t end, std::string_view method,
                              int line) {
    if (begin >= end) return {};
    std::string text;
    int depth = 0;
    std::size_t start = begin;
    for (std::size_t at = begin; at <= end; ++at) {
      bool last = at == end;
      if (!last && (tokens_[at].is('(') || tokens_[at].is('['))) ++depth;
      if (!last && (tokens_[at].is(')') || tokens_[at].is(']'))) --depth;
      if (!last && !(depth == 0 && tokens_[at].is(','))) continue;
      if (start != begin) text += ", ";
      parameter(start, at, last, method, line, &text);
      start = at + 1;
    }
    return d_.keep(std::move(text));
  }

  void parameter(std::size_t begin, std::size_t end, bool last, std::string_view method,
                 int line, std::string* text) {
    std::string_view direction = begin < end ? tokens_[begin].text : std::string_view();
    const char* prefix = direction == "in"      ? ""
                         : direction == "out"   ? "OUT "
                         : direction == "inout" ? "INOUT "
                                                : nullptr;
    if (prefix) {
      ++begin;
    } else if (begin != end) {
      prefix = "";
      problems_.warning(line, "a parameter of " + Quoted(method) +
                                  " has no direction (in, out or inout): taken as in");
    }
    if (begin == end) {
      problems_.error(line, "an empty parameter in the list of " + Quoted(method));
      return;
    }
    if (last && end - begin == 2 && tokens_[begin].text == "va_list" &&
        tokens_[begin + 1].text == "ap") {
      *text += "...";
      return;
    }
    text->append(prefix).append(declarationText(at(begin), at(end)));
  }

  // `[readonly] attribute TYPE a, b;`: public data, the nearest that the Data page holds.
  void attribute(Interface& i) {
    int line = peek().line;
    if (!statementTokens(&tokens_, "an attribute")) return;
    std::size_t first = tokens_[0].text == "readonly" ? 1 : 0;
    if (first >= tokens_.size() || tokens_[first].text != "attribute") {
      problems_.error(line, "\"readonly\" without \"attribute\"");
      return;
    }
    std::size_t before = i.variables.size();
    if (!declarators(first + 1, i, line)) return;
    for (std::size_t v = before; v < i.variables.size(); ++v) {
      i.variables[v].publicFlag = 1;
      std::string_view name = DerivedName(i.variables[v].typeName);
      i.attributes.push_back(name);
      problems_.warning(line, "the " + std::string(first ? "readonly attribute " : "attribute ") +
                                  Quoted(name) + " is read as public data, the nearest that "
                                  "the Data page holds (OIDL's "
                                  "get_" + std::string(name) + " macro for _get_" +
                                  std::string(name) + " and _set_" + std::string(name) + ")");
    }
  }

  // The declarators of tokens_[begin...] ("TYPE a, *b, c[4]"), each a data item of the
  // interface (private in a private region); the description after the statement goes to the
  // last.
  bool declarators(std::size_t begin, Interface& i, int line) {
    std::vector<std::pair<std::size_t, std::size_t>> parts;
    int depth = 0;
    std::size_t start = begin;
    for (std::size_t at = begin; at <= tokens_.size(); ++at) {
      bool last = at == tokens_.size();
      if (!last && (tokens_[at].is('(') || tokens_[at].is('['))) ++depth;
      if (!last && (tokens_[at].is(')') || tokens_[at].is(']'))) --depth;
      if (last || (depth == 0 && tokens_[at].is(','))) {
        parts.emplace_back(start, at);
        start = at + 1;
      }
    }
    // The first part is the type and the first declarator: its name is its last word outside
    // brackets, with the "*" before it.
    auto [typeBegin, firstEnd] = parts[0];
    std::size_t name = firstEnd;
    depth = 0;
    for (std::size_t at = typeBegin; at < firstEnd; ++at) {
      if (tokens_[at].is('[') || tokens_[at].is('(')) ++depth;
      if (tokens_[at].is(']') || tokens_[at].is(')')) --depth;
      if (depth == 0 && tokens_[at].kind == TokenKind::Word) name = at;
    }
    std::size_t declarator = name;
    while (declarator > typeBegin && tokens_[declarator - 1].is('*')) --declarator;
    if (name == firstEnd || declarator == typeBegin) {
      problems_.error(line, Quoted(joinedText(typeBegin, tokens_.size())) +
                                " is no declaration (a type and a name)");
      return false;
    }
    std::string_view type = declarationText(at(typeBegin), at(declarator));
    // The writer's note gives the notebook's text of a declaration that IDL changed, as one item.
    OidlNote note = statementNote();
    if (!note.declaration.empty()) parts.resize(1);
    for (std::size_t n = 0; n < parts.size(); ++n) {
      auto [partBegin, partEnd] = parts[n];
      if (partBegin == partEnd) {
        problems_.error(line, "an empty declarator after " + Quoted(type));
        return false;
      }
      ImportedVariable variable;
      variable.line = line;
      variable.privateFlag = statementPrivate_;
      variable.internalFlag = note.flag("internal");
      if (!note.declaration.empty()) {
        variable.typeName = note.declaration;
      } else if (n == 0) {
        variable.typeName = declarationText(at(typeBegin), at(partEnd));
      } else {
        variable.typeName = d_.keep(std::string(type) + " " +
                                    std::string(declarationText(at(partBegin), at(partEnd))));
      }
      i.variables.push_back(variable);
    }
    i.variables.back().description = description();
    return true;
  }

  // ---- the implementation statement

  void implementation(Interface& i) {
    int line = take().line;
    if (i.implementationLine != 0) {
      problems_.error(line, "a second implementation statement in " + Quoted(i.name) +
                                " (the first is on line " +
                                std::to_string(i.implementationLine) + ")");
      return skipBlock();
    }
    i.implementationLine = line;
    if (!expect('{', "after \"implementation\"")) return;
    Interface* body = body_;
    body_ = nullptr;
    implementationBlock(i);
    body_ = body;
  }

  void implementationBlock(Interface& i) {
    for (;;) {
      const Token& token = peek();
      if (token.kind == TokenKind::End) {
        problems_.error(token.line, "the implementation of " + Quoted(i.name) + " does not end");
        return;
      }
      if (token.kind == TokenKind::Comment) {
        leaveOut(take());
      } else if (token.is(';')) {
        take();
      } else if (token.is('}')) {
        take();
        if (nextIs(';')) take();
        return;
      } else {
        implementationStatement(i);
      }
    }
  }

  void implementationStatement(Interface& i) {
    int line = peek().line;
    if (!statementTokens(&tokens_, "a statement of the implementation")) return;
    const Token& head = tokens_[0];
    bool word = head.kind == TokenKind::Word;
    bool two = tokens_.size() >= 2;
    if (word && head.text == "passthru") return passthru(i, line);
    if (word && head.text == "releaseorder" && two && tokens_[1].is(':'))
      return releaseOrder(i, line);
    if (word && two && tokens_[1].is(':') && !(tokens_.size() > 2 && tokens_[2].is(':')))
      return qualified(i, line);
    if (word && (tokens_.size() == 1 || tokens_[1].is('='))) return setting(i, line);
    declarators(0, i, line);
  }

  void setting(Interface& i, int line) {
    Setting setting{tokens_[0].text, {}, line, {}};
    if (tokens_.size() > 1) {
      if (tokens_.size() == 2) {
        problems_.error(line, "the modifier " + Quoted(setting.name) + " has no value after \"=\"");
        return;
      }
      if (tokens_.size() == 3 && tokens_[2].kind == TokenKind::String) {
        setting.value = tokens_[2].text;
      } else {
        Joined value;
        for (std::size_t at = 2; at < tokens_.size(); ++at) value.add(tokens_[at]);
        setting.value = value.text(d_);
      }
    }
    if (i.setting(setting.name)) {
      problems_.error(line, "the modifier " + Quoted(setting.name) + " is given twice in " +
                                Quoted(i.name));
      return;
    }
    setting.note = statementNote().declaration;
    setting.description = description();
    i.settings.push_back(setting);
  }

  bool isModifier(std::string_view word) const {
    if (word == "override") return true;
    for (const MethodModifier& modifier : kMethodModifiers)
      if (modifier.name == word) return true;
    return false;
  }

  // `item: modifier, modifier = value;`; the qualifier and the modifier in either order.
  void qualified(Interface& i, int line) {
    std::string_view item = tokens_[0].text;
    std::vector<std::string_view> modifiers;
    for (std::size_t at = 2; at < tokens_.size(); ++at) {
      if (tokens_[at].kind != TokenKind::Word) {
        problems_.error(line, "the modifiers of " + Quoted(item) + " are no list of names");
        return;
      }
      modifiers.push_back(tokens_[at].text);
      if (at + 2 < tokens_.size() && tokens_[at + 1].is('=')) at += 2;  // a value: no page
      if (at + 1 < tokens_.size() && !tokens_[at + 1].is(',')) {
        problems_.error(line, "the modifiers of " + Quoted(item) + " are no list of names");
        return;
      }
      ++at;
    }
    if (modifiers.empty()) {
      problems_.error(line, "no modifier after " + Quoted(item) + ":");
      return;
    }
    if (modifiers.size() == 1 && isModifier(item) && !isModifier(modifiers[0]))
      std::swap(item, modifiers[0]);
    bool isPublic = statementNote().flag("public");
    std::string_view text = description();
    bool isPrivate = statementPrivate_;
    for (std::string_view modifier : modifiers)
      i.qualified.push_back({item, modifier, line, isPrivate, isPublic, text});
  }

  void releaseOrder(Interface& i, int line) {
    if (i.releaseOrderLine != 0) {
      problems_.error(line, "a second releaseorder statement in " + Quoted(i.name) +
                                " (the first is on line " + std::to_string(i.releaseOrderLine) +
                                ")");
      return;
    }
    i.releaseOrderLine = line;
    // An entry is the words up to the next comma, as the Release Order page names a data item
    // whose type has several words ("long total").
    for (std::size_t at = 2; at < tokens_.size(); ++at) {
      Joined name;
      int entryLine = tokens_[at].line;
      for (; at < tokens_.size() && !tokens_[at].is(','); ++at) {
        if (tokens_[at].kind != TokenKind::Word) {
          problems_.error(tokens_[at].line, "the release order holds " +
                                                Quoted(tokens_[at].text) +
                                                " where a name should stand");
          return;
        }
        name.add(tokens_[at]);
      }
      if (name.empty()) {
        problems_.error(entryLine, "a release order entry without a name");
        return;
      }
      i.releaseOrder.push_back({name.text(d_), true, entryLine});
      if (at + 1 == tokens_.size()) {
        problems_.error(line, "a release order entry without a name");
        return;
      }
    }
    if (peek().kind == TokenKind::Comment) leaveOut(take());
  }

  // `passthru TARGET = "line" "line" ...;`
  void passthru(Interface& i, int line) {
    if (tokens_.size() < 4 || tokens_[1].kind != TokenKind::Word || !tokens_[2].is('=')) {
      problems_.error(line, "the passthru statement is no \"passthru TARGET = \"line\" ...;\"");
      return;
    }
    std::string_view text;
    std::string joined;
    for (std::size_t at = 3; at < tokens_.size(); ++at) {
      if (tokens_[at].kind != TokenKind::String) {
        problems_.error(line, "the passthru statement holds " + Quoted(tokens_[at].text) +
                                  " where a quoted line should stand");
        return;
      }
      std::string_view literal = LiteralText(tokens_[at].text, d_);
      if (at == 3) {
        text = literal;
      } else {
        if (joined.empty()) joined = text;
        joined.append("\n").append(literal);
      }
    }
    if (!joined.empty()) text = d_.keep(std::move(joined));
    if (peek().kind == TokenKind::Comment) leaveOut(take());
    i.passthrus.push_back({tokens_[1].text, text, line, statementPrivate_});
  }

  // ---- the class that the interfaces make

  Interface* find(std::string_view name) {
    for (Interface& i : interfaces_)
      if (i.name == name) return &i;
    return nullptr;
  }

  void assemble() {
    int end = lexer_.lastLine();
    if (interfaces_.empty()) {
      problems_.error(end, "the file defines no interface (the class)");
      return;
    }
    // The metaclass of an interface: the one its metaclass modifier names, or M_NAME.
    auto metaclassOf = [this](Interface& i) -> Interface* {
      const Setting* named = i.setting("metaclass");
      Interface* meta = find(named ? named->value : std::string(kMetaclassPrefix) +
                                                        std::string(i.name));
      return meta == &i ? nullptr : meta;
    };
    std::unordered_set<const Interface*> metaclasses;
    for (Interface& i : interfaces_)
      if (Interface* meta = metaclassOf(i)) metaclasses.insert(meta);
    Interface* cls = nullptr;
    for (Interface& i : interfaces_)
      if (!metaclasses.count(&i)) {
        cls = &i;
        break;
      }
    if (!cls) cls = &interfaces_.front();
    Interface* meta = metaclassOf(*cls);
    for (const Interface& i : interfaces_)
      if (&i != cls && &i != meta)
        problems_.error(i.line, "a second class " + Quoted(i.name) + ": a notebook holds one "
                                "class, " + Quoted(cls->name) + ", and its metaclass");

    d_.className = cls->name;
    d_.classLine = cls->line;
    d_.classDescription = cls->description;
    if (cls->parent.empty())
      problems_.error(cls->line, "the interface " + Quoted(cls->name) + " names no parent class");
    d_.parentName = cls->parent;
    d_.parentLine = cls->parentLine ? cls->parentLine : cls->line;
    classSettings(*cls, meta);
    if (meta) metaclassSettings(*meta, *cls);
    includes(meta);

    members(*cls, false);
    if (meta) members(*meta, true);
    releaseOrder(*cls, meta);
    for (Interface* i : {cls, meta})
      if (i)
        for (const PassthruStatement& passthru : i->passthrus) keepPassthru(passthru);
  }

  void classSettings(const Interface& cls, const Interface* meta) {
    bool local = false, global = false;
    const Setting* externalStem = nullptr;
    for (const Setting& s : cls.settings) {
      std::string_view name = s.name;
      if (name == "filestem") {
        d_.fileStem = s.value;
      } else if (name == "externalstem") {
        externalStem = &s;
      } else if (name == "functionprefix") {
        d_.functionPrefix = s.value;
      } else if (name == "externalprefix") {
        d_.externalPrefix = s.value;
      } else if (name == "majorversion") {
        d_.majorVersion = s.value;
      } else if (name == "minorversion") {
        d_.minorVersion = s.value;
      } else if (name == "classinit") {
        d_.classInit = s.value;
      } else if (name == "local" && s.value.empty()) {
        local = true;
      } else if (name == "global" && s.value.empty()) {
        global = true;
      } else if (name == "metaclass") {
        d_.metaclassLine = s.line;
        d_.metaclassDescription = s.description;
        if (!implicitMetaclass(cls, meta, s.value)) d_.metaclassName = s.value;
      } else if (!knownWithoutPlace(s, d_.fileStem)) {
        problems_.warning(s.line, "the modifier " + Quoted(name) +
                                      " has no place on the Class pages: left out");
      }
    }
    if (local && global) problems_.error(cls.implementationLine,
                                         "the implementation names both global and local");
    d_.global = !local;
    // An external stem is kept as stated, also where it is the prefix's stem: the page holds
    // it then too, and the IDL writer states it only when the page does.
    if (externalStem) d_.externalStem = externalStem->value;
  }

  // The metaclass that class methods, class data or a class prefix make, M_CLASS defined in
  // the file, is none that the Metaclass page names; one that has an interface file of its
  // own or holds nothing is; the writer's note, where there is one, says which.
  bool implicitMetaclass(const Interface& cls, const Interface* meta, std::string_view name) {
    const Setting* stated = cls.setting("metaclass");
    if (stated && stated->note == kImplicitNote) return true;
    if (!meta || meta->name != name || (stated && stated->note == kNamedNote) ||
        name != std::string(kMetaclassPrefix) + std::string(cls.name))
      return false;
    for (const IncludeLine& include : includes_)
      if (include.role == IncludeRole::Metaclass) return false;
    return !meta->methods.empty() || !meta->variables.empty() || !meta->qualified.empty() ||
           meta->setting("functionprefix") || meta->setting("externalprefix");
  }

  // The modifiers that every class has and no page keeps: the call style of OIDL classes and
  // the class's DLL, which a compile names after the file stem. Others are told.
  bool knownWithoutPlace(const Setting& s, std::string_view fileStem) {
    if (s.name == "callstyle") {
      if (s.value == "oidl") return true;
      problems_.warning(s.line, "the callstyle " + Quoted(s.value) + " has no place on the "
                                "pages, whose classes are called without an Environment: "
                                "left out");
      return true;
    }
    if (s.name == "dllname") {
      std::string_view dll = s.value;
      if (fileStem.empty() || SameText(dll, fileStem) ||
          SameText(dll, std::string(fileStem) + ".dll"))
        return true;
      problems_.warning(s.line, "the dllname " + Quoted(dll) + " has no place on the pages; "
                                "the class's DLL takes its name from the file stem: left out");
      return true;
    }
    return false;
  }

  // The metaclass's own modifiers: its prefix is the class prefix; those that must be the
  // class's are told when they are not.
  void metaclassSettings(const Interface& meta, const Interface& cls) {
    std::string_view externalPrefix, functionPrefix;
    const Setting* externalStem = nullptr;
    for (const Setting& s : meta.settings) {
      if (s.name == "externalprefix") {
        externalPrefix = s.value;
      } else if (s.name == "functionprefix") {
        functionPrefix = s.value;
      } else if (s.name == "externalstem") {
        externalStem = &s;
      } else if (s.name == "filestem" || s.name == "majorversion" || s.name == "minorversion" ||
                 s.name == "local" || s.name == "global") {
        const Setting* own = cls.setting(s.name);
        if (!own || own->value != s.value)
          problems_.warning(s.line, "the metaclass's " + Quoted(s.name) + " is not the class's: "
                                    "the pages keep the class's, left out");
      } else if (!knownWithoutPlace(s, d_.fileStem)) {
        problems_.warning(s.line, "the modifier " + Quoted(s.name) + " of the metaclass " +
                                      Quoted(meta.name) + " has no place on the pages: left out");
      }
    }
    std::string_view prefix = externalPrefix.empty() ? functionPrefix : externalPrefix;
    if (!externalPrefix.empty() && !functionPrefix.empty() && externalPrefix != functionPrefix)
      problems_.warning(meta.implementationLine,
                        "the metaclass's functionprefix " + Quoted(functionPrefix) +
                            " is not its externalprefix " + Quoted(externalPrefix) +
                            ", which the notebook keeps as the class prefix: left out");
    d_.classPrefix = prefix;
    if (externalStem && externalStem->value != StemOfPrefix(prefix))
      problems_.warning(externalStem->line, "the metaclass's externalstem " +
                                                Quoted(externalStem->value) +
                                                " has no place on the pages: left out");
    // SOMObject's metaclass is SOMClass; every other class's is M_ and its name.
    std::string expected = cls.parent == "SOMObject"
                               ? std::string("SOMClass")
                               : std::string(kMetaclassPrefix) + std::string(cls.parent);
    if (meta.parent != expected && !cls.parent.empty())
      problems_.warning(meta.line, "the metaclass " + Quoted(meta.name) + " has the parent " +
                                       Quoted(meta.parent) + "; a notebook's metaclass is "
                                       "derived from the parent's, " + Quoted(expected) +
                                       ": left out");
  }

  // The first include is the parent's, an include noted as the metaclass's or an ancestor's
  // is that; of the others, the next is the metaclass's when the class names a metaclass that
  // the file does not define, the rest are the ancestors'.
  void includes(const Interface* meta) {
    bool metaclassFile = !d_.metaclassName.empty() && !meta;
    for (const IncludeLine& include : includes_)
      if (include.role == IncludeRole::Metaclass) metaclassFile = false;
    for (std::size_t n = 0; n < includes_.size(); ++n) {
      const IncludeLine& include = includes_[n];
      std::string_view file = include.file;
      if (IsIdlFile(file)) file = d_.keep(OidlInterfaceFile(file));
      if (include.quoted)
        problems_.warning(include.line, "the include of " + Quoted(include.file) +
                                            " is kept as <" + std::string(file) +
                                            ">, the only form the pages write");
      if (n == 0) {
        d_.parentFile = {file, include.line};
        d_.parentDescription = include.description;
        continue;
      }
      if (!include.description.empty())
        problems_.warning(include.line, "a comment where no page keeps one: left out");
      bool isMetaclassFile = include.role == IncludeRole::Metaclass ||
                             (include.role == IncludeRole::Unknown && metaclassFile);
      if (isMetaclassFile && d_.metaclassFile.name.empty()) {
        d_.metaclassFile = {file, include.line};
        metaclassFile = false;
      } else {
        d_.ancestorFiles.push_back({file, include.line});
      }
    }
    if (includes_.empty())
      problems_.error(lexer_.lastLine(), "the file includes no interface file of the parent "
                                         "class");
  }

  // The operations, instance variables and overrides of the class, or of the metaclass as
  // class methods, class data and overrides of class methods.
  void members(Interface& i, bool ofMetaclass) {
    std::size_t firstMethod = d_.methods.size();
    for (std::size_t n = 0; n < i.methods.size(); ++n) {
      ImportedMethod& method = d_.methods.emplace_back(std::move(i.methods[n]));
      method.flags[kNewPrivate] = i.privateMethods[n];
      method.flags[kNewClass] = ofMetaclass;
    }
    for (ImportedVariable& variable : i.variables) {
      variable.classFlag = ofMetaclass;
      d_.variables.push_back(std::move(variable));
    }
    // The writer gives the modifiers in the order of the methods: the method after the last
    // one found is looked at first, the names only when it is not that one.
    std::unordered_map<std::string_view, std::size_t> methods;
    std::size_t last = 0;
    auto find = [&](std::string_view item) -> std::size_t {
      for (std::size_t n : {last, last + 1})
        if (n < i.methodNames.size() && i.methodNames[n] == item) return last = n;
      if (methods.empty())
        for (std::size_t n = 0; n < i.methodNames.size(); ++n)
          if (!i.methodNames[n].empty()) methods.emplace(i.methodNames[n], n);
      auto found = methods.find(item);
      return found == methods.end() ? i.methodNames.size() : last = found->second;
    };
    for (const Qualified& q : i.qualified) {
      if (q.modifier == "override") {
        ImportedOverride override;
        override.name = q.item;
        override.description = q.description;
        override.line = q.line;
        override.flags[kOverridePublic] = q.isPublic;
        override.flags[kOverridePrivate] = q.inPrivate;
        override.flags[kOverrideClass] = ofMetaclass;
        d_.overrides.push_back(override);
        continue;
      }
      const MethodModifier* known = nullptr;
      for (const MethodModifier& modifier : kMethodModifiers)
        if (modifier.name == q.modifier) known = &modifier;
      if (!known) {
        const char* page = OneOf(q.modifier, kDataModifiers) ? "Data" : "New Methods";
        problems_.warning(q.line, "the modifier " + Quoted(q.modifier) + " of " +
                                      Quoted(q.item) + " has no place on the " + page +
                                      " page: left out");
        continue;
      }
      std::size_t found = find(q.item);
      if (found == i.methodNames.size()) {
        problems_.warning(q.line, "the modifier " + Quoted(q.modifier) + " of " +
                                      Quoted(q.item) + ", which " + Quoted(i.name) +
                                      " declares no operation of: left out");
        continue;
      }
      d_.methods[firstMethod + found].flags[known->flag] = 1;
    }
  }

  // The class's release order, then the metaclass's names that it does not hold; an
  // attribute's _get_ and _set_ names are the one data entry of its public data.
  void releaseOrder(const Interface& cls, const Interface* meta) {
    bool attributesNamed = !cls.attributes.empty() || (meta && !meta->attributes.empty());
    if (!attributesNamed && (!meta || meta->releaseOrder.empty())) {
      d_.releaseOrder = cls.releaseOrder;
      return;
    }
    std::unordered_set<std::string_view> attributes(cls.attributes.begin(),
                                                    cls.attributes.end());
    if (meta) attributes.insert(meta->attributes.begin(), meta->attributes.end());
    std::unordered_set<std::string_view> taken;
    auto add = [&](const ImportedReleaseName& entry, bool onlyNew) {
      ImportedReleaseName name = entry;
      std::string_view accessor = name.name.substr(0, 5);
      if ((accessor == "_get_" || accessor == "_set_") &&
          attributes.count(name.name.substr(5))) {
        name.name = name.name.substr(5);
        onlyNew = true;
      }
      if (!taken.insert(name.name).second && onlyNew) return;
      d_.releaseOrder.push_back(name);
    };
    for (const ImportedReleaseName& entry : cls.releaseOrder) add(entry, false);
    if (meta)
      for (const ImportedReleaseName& entry : meta->releaseOrder) add(entry, true);
  }

  void keepPassthru(const PassthruStatement& passthru) {
    std::string_view target = passthru.target;
    LONG precede = 1;
    if (target.size() > 6 && target.substr(target.size() - 6) == "_after") {
      target.remove_suffix(6);
      precede = 0;
    } else if (target.size() > 7 && target.substr(target.size() - 7) == "_before") {
      target.remove_suffix(7);
    }
    int page = 0;
    if (target.substr(0, 2) == "C_")
      while (page < kPassthruPages && !SameText(kPassthruSuffixes[page], target.substr(2)))
        ++page;
    else
      page = kPassthruPages;
    if (page == kPassthruPages) {
      problems_.warning(passthru.line, "no Passthru page holds lines for " +
                                           Quoted(passthru.target) + ": left out");
      return;
    }
    if (page == kHeaderPage && passthru.inPrivate) page = kPrivateHeaderPage;
    AddPassthruBlock(page, kOidlTargets[page], precede, passthru.text, passthru.line, &d_,
                     &problems_);
  }

  std::string_view text_;
  IdlLexer lexer_;
  ClassDefinition& d_;
  ImportProblems& problems_;
  Token ahead_;
  bool hasAhead_ = false;
  std::vector<Condition> conditions_;
  std::unordered_set<std::string> defines_;
  std::vector<IncludeLine> includes_;
  int pendingInclude_ = -1;
  std::deque<Interface> interfaces_;
  std::vector<Token> tokens_;
  std::vector<std::pair<std::string_view, int>> notes_;  // passed since the last token
  int semicolonLine_ = 0;      // of the statement that ended last
  bool statementPrivate_ = false;  // it stood in a private region
  int directiveLine_ = 0;
  Interface* body_ = nullptr;  // the interface whose body is read, outside implementations
};

}  // namespace

void ParseIdl(std::string_view text, ClassDefinition* definition, ImportProblems* problems) {
  Parser(text, *definition, *problems).run();
  if (problems->refused()) return;
  CheckDefinitionLimits(*definition, problems);
  ResolveReleaseKinds(definition, problems);
}
