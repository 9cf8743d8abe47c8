/*
 * Reads OIDL text into a ClassDefinition with one token of lookahead. run() looks at the first
 * token of a statement; statement() gathers the words up to the next punctuation and picks a
 * reader by them, by that punctuation and by the section in force. Problems are collected while
 * the reading goes on, so one run can report several; as a rule a statement that cannot be read is
 * passed over to its ";". The roles of the includes are settled after the whole text was read,
 * because the metaclass statement may follow them. Limits and release kinds come last, and are
 * left alone for a refused file.
 */
#include "quillery/import/oidlparser.h"

#include <string>

#include "quillery/import/definitionlimits.h"
#include "quillery/import/definitiontext.h"
#include "quillery/import/oidllexer.h"
#include "quillery/import/passthrublocks.h"
#include "quillery/import/releasekinds.h"

namespace {

// Set by "data:" and "methods:" and by no other statement, so items that follow a passthru block
// still belong to the section before it.
enum class Section { None, Data, Methods };

// Which interface file an include names: told by the OIDL writer's banner above it, or by
// its place when no banner says (the first is the parent's, the next the metaclass's when
// the file has a metaclass statement, the rest the ancestors').
enum class IncludeRole { Unknown, Parent, Metaclass, Ancestor };

struct IncludeBanner {
  std::string_view title;
  IncludeRole role;
};
// Compared whole with the "#" lines that the lexer keeps, so a title includes its "#" but no line
// end; a line that differs by one blank is no banner.
constexpr IncludeBanner kIncludeBanners[] = {
    {"# Include parent's class interface file.", IncludeRole::Parent},
    {"# Include metaclass interface file.", IncludeRole::Metaclass},
    {"# Include ancestor interface file(s).", IncludeRole::Ancestor},
};

struct IncludeLine {
  std::string_view file;
  IncludeRole role;
  int line;
};

// The class attributes that take a value, and where they go.
struct ValueAttribute {
  std::string_view name;
  std::string_view ClassDefinition::*field;
};
// The member pointer lets classValue() store a value without a case for each name. A name of
// several words is compared as the words joined, in lower case as written here.
constexpr ValueAttribute kValueAttributes[] = {
    {"file stem", &ClassDefinition::fileStem},
    {"external stem", &ClassDefinition::externalStem},
    {"function prefix", &ClassDefinition::functionPrefix},
    {"external prefix", &ClassDefinition::externalPrefix},
    {"class prefix", &ClassDefinition::classPrefix},
    {"major version", &ClassDefinition::majorVersion},
    {"minor version", &ClassDefinition::minorVersion},
    {"classinit", &ClassDefinition::classInit},
};

// A name's place is the index of its flag, so the order must not change alone: "offset" sets
// flags[4]. "class" is flags[6] here but flags[2] for an override, hence two tables.
constexpr std::string_view kNewMethodModifiers[kNewMethodFlags] = {
    "public", "private", "method", "procedure", "offset", "name lookup", "class"};
constexpr std::string_view kOverrideModifiers[kOverrideFlags] = {"public", "private", "class"};

struct DataModifier {
  std::string_view name;
  LONG ImportedVariable::*flag;
};
constexpr DataModifier kDataModifiers[] = {
    {"internal", &ImportedVariable::internalFlag},
    {"private", &ImportedVariable::privateFlag},
    {"public", &ImportedVariable::publicFlag},
    {"class", &ImportedVariable::classFlag},
};

// The binding files of the seven passthru pages, in page order.
constexpr std::string_view kPassthruTargets[kPassthruPages] = {
    "C.H", "C.PH", "C.IH", "C.C", "C.SC", "C.PSC", "C.CS2"};

// The blank is part of the match, so that "overrides x" is not taken for an override of "x".
constexpr std::string_view kOverride = "override ";

std::string Upper(std::string_view text) {
  // A changed copy; bytes other than "a" to "z" stay as they are, whatever the locale.
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

// A line end ("\n" or CR LF) that begins or ends a text, taken off it.
void DropLeadingLineEnd(std::string_view* text) {
  // substr() gives a shorter piece when the text has fewer than two bytes, so an empty text loses
  // nothing.
  text->remove_prefix(text->substr(0, 2) == "\r\n" ? 2 : text->substr(0, 1) == "\n" ? 1 : 0);
}
void DropTrailingLineEnd(std::string_view* text) {
  // Takes off one line end at most. The size test below keeps the look at the byte before from
  // leaving a text that is just "\n".
  if (text->empty() || text->back() != '\n') return;
  text->remove_suffix(text->size() > 1 && (*text)[text->size() - 2] == '\r' ? 2 : 1);
}

// The lines of a passthru block as the page holds them: the lines from the one after the
// statement up to the endpassthru line, less the empty line that the OIDL writer puts before
// them and the one after them.
std::string_view PassthruText(std::string_view body) {
  // "\n#define A 1\n\n" becomes "#define A 1\n\n", then "#define A 1\n", then "#define A 1".
  // Without the writer's empty lines, "#define A 1\n" gives the same text, as the third step then
  // finds no line end. Further empty lines belong to the page and stay.
  DropLeadingLineEnd(&body);
  DropTrailingLineEnd(&body);  // the last line's own
  DropTrailingLineEnd(&body);
  return body;
}

class Parser {
 public:
  // The definition and the problems are held by reference and the lexer reads the caller's text,
  // so these must outlive the parser.
  Parser(std::string_view text, ClassDefinition& definition, ImportProblems& problems)
      : lexer_(text), d_(definition), problems_(problems) {}

  void run() {
    for (;;) {
      const Token& token = peek();
      if (token.kind == TokenKind::End) break;
      if (token.kind == TokenKind::Comment) {
        // Comments come here when description() did not take them: one ahead of the first
        // statement, or a second one after a description.
        leaveOut(take());
      } else if (token.kind == TokenKind::Word) {
        statement();
      } else {
        problems_.error(token.line, Described(token) + " where a statement should begin");
        skipStatement();
      }
    }
    // Must come before the checks below, since it fills parentFile. A line of 0 means that no such
    // statement was seen; the readers set the line before they read the name, so a broken class
    // statement is not reported as missing too.
    resolveIncludes();
    int end = lexer_.lastLine();
    if (d_.classLine == 0) problems_.error(end, "the file has no class statement");
    if (d_.parentLine == 0) problems_.error(end, "the file has no parent statement");
    if (d_.parentFile.name.empty())
      problems_.error(end, "the file includes no interface file of the parent class");
  }

 private:
  // The next token; errors of the lexer are reported and passed over.
  const Token& peek() {
    if (!hasAhead_) fetch();
    return ahead_;
  }
  // A NUL byte is reported and the token after it is fetched. For an unclosed comment the lexer
  // has gone to the end of the text, so nothing of the comment follows its report.
  void fetch() {
    for (;;) {
      lexer_.next(&ahead_);
      if (ahead_.kind != TokenKind::Error) break;
      problems_.error(ahead_.line, std::string(ahead_.text));
    }
    hasAhead_ = true;
  }
  Token take() {
    // A copy is returned because the next peek overwrites ahead_; a reference from peek() must not
    // be used after that.
    peek();
    hasAhead_ = false;
    return ahead_;
  }
  // Inside a statement a block comment has no page to go to: it is left out with a warning,
  // and stands for white space.
  const Token& peekInside() {
    if (peek().kind == TokenKind::Comment) passComments();
    return ahead_;
  }
  void passComments() {
    while (peek().kind == TokenKind::Comment) {
      leaveOut(take());
      peek();
      ahead_.spaced = true;
    }
  }
  void leaveOut(const Token& comment) {
    problems_.warning(comment.line, comment.form == CommentForm::Hash
                                        ? "a \"#\" comment that does not begin its line: left out"
                                        : "a comment where no page keeps one: left out");
  }

  // The statement's last token was read: "#" lines from here on belong to what follows.
  void endStatement() { lexer_.forgetHashComments(); }

  // Passes over the rest of a statement that cannot be read, to its ";".
  void skipStatement() {
    for (;;) {
      Token token = take();
      // The test for End stops the loop when the last statement has no ";".
      if (token.kind == TokenKind::End || token.is(';')) break;
    }
    endStatement();
  }

  // Reads the token that must come next; reports what came instead and passes over the
  // statement.
  bool expect(char punct, const char* where) {
    // After false the bad statement has been passed over already, so callers just return. After
    // true they must call endStatement() themselves once the ";" was read.
    const Token& token = peekInside();
    if (token.is(punct)) {
      take();
      return true;
    }
    problems_.error(token.line, Expected(punct, where, token));
    if (token.is(';')) {
      take();
      endStatement();
    } else {
      skipStatement();
    }
    return false;
  }

  // The words up to the next punctuation.
  Joined words() {
    Joined joined;
    for (;;) {
      // The token that stops the loop stays ahead for the caller to look at.
      const Token& token = peekInside();
      if (token.kind != TokenKind::Word) return joined;
      joined.add(token);
      // Consumes the token without the copy that take() would make.
      hasAhead_ = false;
    }
  }

  // The "//" or block comment right after a statement: its description. A "#" comment after
  // the statement on its line is none: it is left out.
  std::string_view description() {
    // The next token counts, not its line: a comment below the statement is its description too.
    // Callers run endStatement() first, because this peek may already collect the "#" banner of
    // the next include, which endStatement() would then throw away.
    while (peek().kind == TokenKind::Comment && peek().form == CommentForm::Hash)
      leaveOut(take());
    if (peek().kind != TokenKind::Comment) return {};
    Token comment = take();
    if (comment.form == CommentForm::Block) return LineFeedText(comment.text, d_);
    std::string lines;
    std::string_view text = SlashesText(comment.text, &lines);
    // With several lines, text points into the local string, so the definition must keep that
    // string; with one line it points into the file's text.
    return lines.empty() ? text : d_.keep(std::move(lines));
  }

  void statement() {
    // Taken before the words are read, so that messages name the line where the statement begins,
    // even if it runs over several.
    int line = peek().line;
    Joined head = words();
    std::string_view keyword = head.view();
    const Token& next = peekInside();
    // These words are keywords before a ":" and not elsewhere: in the methods section, "parent("
    // goes on to method().
    if (next.is(':')) {
      if (keyword == "class") return classStatement(line);
      if (keyword == "metaclass") return metaclassStatement(line);
      if (keyword == "parent") return parentStatement(line);
      if (keyword == "release order") return releaseOrder(line);
      if (keyword == "passthru") return passthru(line);
      if (keyword == "data" || keyword == "methods") return section(keyword, line);
    }
    if (keyword == "include" && (next.is('<') || next.is('"'))) return include(line);
    // Tested before method(), which would take the statement for a method without a parameter
    // list. "override somInit" passes on "somInit".
    if (section_ == Section::Methods && keyword.substr(0, kOverride.size()) == kOverride)
      return overrideStatement(head.text(d_).substr(kOverride.size()), line);
    if (section_ == Section::Methods && keyword == kOverride.substr(0, kOverride.size() - 1)) {
      problems_.error(line, "the override statement names no method");
      return skipStatement();
    }
    // In a section, whatever no keyword claimed is an item of it; the error below is for words
    // ahead of the first section.
    if (section_ == Section::Methods) return method(head.text(d_), line);
    if (section_ == Section::Data) return variable(head, line);
    problems_.error(line, Quoted(keyword) + " is no OIDL statement (outside the data and "
                                            "methods sections)");
    skipStatement();
  }

  // "data:" or "methods:". A second section of a kind goes on where the first ended: its
  // items join the first's, which the page holds as one list.
  void section(std::string_view keyword, int line) {
    take();
    endStatement();
    section_ = keyword == "data" ? Section::Data : Section::Methods;
    // The reference picks the line kept for this kind of section, so the first of each kind is
    // remembered apart.
    int& first = section_ == Section::Data ? dataLine_ : methodsLine_;
    if (first == 0) {
      first = line;
      return;
    }
    problems_.warning(line, "a second " + std::string(keyword) + " section (the first is on line " +
                                std::to_string(first) + "): its items join the first's");
  }

  void include(int line) {
    char close = take().text[0] == '<' ? '>' : '"';
    Joined file;
    // Punctuation such as the ":" of a drive is part of the name. Stopping at ";" as well makes a
    // missing ">" cost this one statement instead of the text up to a later ">".
    while (peekInside().kind != TokenKind::End && !peekInside().is(close) &&
           !peekInside().is(';'))
      file.add(take());
    if (!expect(close, "at the end of the included file's name")) return;
    endStatementOfInclude(file.text(d_), line, close == '"');
  }

  void endStatementOfInclude(std::string_view file, int line, bool quoted) {
    // Read before endStatement() forgets the lines, and before a token after the name is fetched,
    // which could bring in the next banner. The role stays in force until another banner comes, so
    // several ancestor includes can stand under one.
    for (std::string_view comment : lexer_.hashComments())
      for (const IncludeBanner& banner : kIncludeBanners)
        if (comment == banner.title) includeRole_ = banner.role;
    endStatement();
    if (file.empty()) {
      problems_.error(line, "the include statement names no file");
      return;
    }
    if (quoted)
      problems_.warning(line, "the include of " + Quoted(file) + " is written back as <" +
                                  std::string(file) + ">, the only form the pages write");
    includes_.push_back({file, includeRole_, line});
  }

  void classStatement(int line) {
    take();
    if (d_.classLine != 0) {
      problems_.error(line, "a second class statement (the first is on line " +
                                std::to_string(d_.classLine) + ")");
      return skipStatement();
    }
    d_.classLine = line;
    Joined name = words();
    if (name.empty()) {
      problems_.error(line, "the class statement names no class");
      return skipStatement();
    }
    d_.className = name.text(d_);
    bool global = false, local = false;
    // "class: Counter, file stem = counter, local;" comes round twice: the first attribute has a
    // "=" and goes to classValue(), the second sets local.
    while (peekInside().is(',')) {
      take();
      int at = peekInside().line;
      Joined attribute = words();
      if (attribute.empty()) {
        problems_.error(at, "a class attribute without a name");
        return skipStatement();
      }
      std::string_view attributeName = attribute.text(d_);
      if (peekInside().is('=')) {
        take();
        Joined value = words();
        if (value.empty()) {
          problems_.error(at, "the class attribute " + Quoted(attributeName) + " has no value");
          return skipStatement();
        }
        classValue(attributeName, value.text(d_), at);
      } else if (attributeName == "global") {
        global = true;
      } else if (attributeName == "local") {
        local = true;
      } else {
        unknownAttribute(attributeName, at);
      }
    }
    if (!expect(';', "after the class statement's attributes")) return;
    endStatement();
    if (global && local)
      problems_.error(line, "the class statement names both global and local");
    else if (!global && !local)
      problems_.warning(line, "the class statement names neither global nor local: the "
                              "Class page's default, global, is taken");
    // With neither word this gives global, as the warning says.
    d_.global = !local;
    d_.classDescription = description();
  }

  void classValue(std::string_view name, std::string_view value, int line) {
    for (const ValueAttribute& attribute : kValueAttributes) {
      if (attribute.name != name) continue;
      // An empty field means that the attribute was not given yet. classStatement() refuses an
      // attribute without a value before it calls this, so a first value cannot go unnoticed.
      if (!(d_.*attribute.field).empty())
        problems_.error(line, "the class attribute " + Quoted(name) + " is given twice");
      d_.*attribute.field = value;
      return;
    }
    unknownAttribute(name, line);
  }

  void unknownAttribute(std::string_view name, int line) {
    problems_.warning(line, "the class attribute " + Quoted(name) +
                                " has no place on the Class pages: left out");
  }

  void metaclassStatement(int line) {
    take();
    if (d_.metaclassLine != 0) {
      problems_.error(line, "a second metaclass statement (the first is on line " +
                                std::to_string(d_.metaclassLine) + ")");
      return skipStatement();
    }
    // resolveIncludes() also reads this line: when it is not 0, an include without a banner may be
    // the metaclass's.
    d_.metaclassLine = line;
    if (!className("metaclass", "after the metaclass's name", &d_.metaclassName, line)) return;
    d_.metaclassDescription = description();
  }

  void parentStatement(int line) {
    take();
    if (d_.parentLine != 0) {
      problems_.error(line, "a second parent statement (the first is on line " +
                                std::to_string(d_.parentLine) + ")");
      return skipStatement();
    }
    d_.parentLine = line;
    if (!className("parent", "after the parent class's name", &d_.parentName, line)) return;
    d_.parentDescription = description();
  }

  // The class name of a metaclass or parent statement and its ";".
  bool className(const char* statement, const char* after, std::string_view* name, int line) {
    // The local variable hides the method of the same name, hence "this->".
    Joined words = this->words();
    if (words.empty()) {
      problems_.error(line, std::string("the ") + statement + " statement names no class");
      skipStatement();
      return false;
    }
    *name = words.text(d_);
    if (!expect(';', after)) return false;
    endStatement();
    return true;
  }

  void releaseOrder(int line) {
    take();
    if (releaseOrderLine_ != 0) {
      problems_.error(line, "a second release order statement (the first is on line " +
                                std::to_string(releaseOrderLine_) + ")");
      return skipStatement();
    }
    releaseOrderLine_ = line;
    // An empty list, "release order: ;", is allowed.
    if (peekInside().is(';')) {
      take();
      return endStatement();
    }
    for (;;) {
      int at = peekInside().line;
      Joined name = words();
      // Reached after a "," too, so "a, b, ;" is refused for the name missing after the last
      // comma.
      if (name.empty()) {
        problems_.error(at, "a release order entry without a name");
        return skipStatement();
      }
      // The entries keep the order of the file, and each has its own line, as a list may run over
      // many.
      d_.releaseOrder.push_back({name.text(d_), true, at});
      if (!peekInside().is(',')) break;
      take();
    }
    if (expect(';', "after a release order entry")) endStatement();
  }

  void passthru(int line) {
    take();
    Joined target = words();
    if (target.empty()) {
      problems_.error(line, "the passthru statement names no binding file");
      return skipStatement();
    }
    std::string_view file = target.text(d_);
    // Stays 1 for "before" and when no modifier is given; "after" alone makes it 0.
    LONG precede = 1;
    bool before = false, after = false;
    while (peekInside().is(',')) {
      take();
      int at = peekInside().line;
      std::string_view modifier = words().text(d_);
      if (modifier == "before") {
        before = true;
      } else if (modifier == "after") {
        after = true;
      } else {
        problems_.warning(at, "the passthru modifier " + Quoted(modifier) +
                                  " has no place on the Passthru pages: left out");
      }
    }
    if (!expect(';', "after the passthru statement")) return;
    endStatement();
    if (before && after) problems_.error(line, "the passthru statement says both before and after");
    if (after && !before) precede = 0;
    std::string_view body;
    LineRest rest = LineRest::Blank;
    // expect() took the ";" and nothing was peeked since, so the lexer stands right behind it. A
    // peek before this call would turn the first lines of the block into tokens.
    bool ended = lexer_.passthruBody(&body, &rest);
    if (rest == LineRest::Text)
      problems_.error(line, "text after the passthru statement on its line (the lines to pass "
                            "through begin on the next line)");
    else if (rest == LineRest::Comment)
      problems_.warning(line, "a comment where no page keeps one: left out");
    // The rest of the statement's line is reported first, so a block without an end can give both
    // errors. Nothing of such a block is kept.
    if (!ended) {
      problems_.error(line, "the passthru block has no endpassthru line");
      return;
    }
    if (peekInside().is(';')) take();
    endStatement();
    keepPassthru(file, precede, LineFeedText(PassthruText(body), d_), line);
  }

  void keepPassthru(std::string_view file, LONG precede, std::string_view text, int line) {
    // The case of the name does not matter: "C.ih" becomes "C.IH" and finds page 2, counted from
    // 0. A page equal to kPassthruPages means that none matched.
    std::string target = Upper(file);
    int page = 0;
    while (page < kPassthruPages && kPassthruTargets[page] != target) ++page;
    if (page == kPassthruPages) {
      problems_.warning(line, "no Passthru page holds lines for " + Quoted(file) +
                                  ": left out");
      return;
    }
    AddPassthruBlock(page, target, precede, text, line, &d_, &problems_);
  }

  void variable(Joined declaration, int line) {
    // Commas inside parentheses belong to the type. In "int (*f)(int, long), private;" the first
    // comma is met at depth 1 and kept; the second, at depth 0, ends the declaration, and
    // "private" is read as a modifier. A ";" ends it at any depth.
    int depth = 0;
    for (;;) {
      const Token& token = peekInside();
      if (token.kind == TokenKind::End || token.is(';') || (depth == 0 && token.is(','))) break;
      if (token.is('(')) ++depth;
      // A stray ")" must not take the depth below 0, or the comma before the modifiers would no
      // longer be seen.
      if (token.is(')') && depth > 0) --depth;
      declaration.add(take());
    }
    ImportedVariable variable;
    variable.typeName = declaration.text(d_);
    variable.line = line;
    while (peekInside().is(',')) {
      take();
      int at = peekInside().line;
      std::string_view modifier = words().text(d_);
      const DataModifier* known = nullptr;
      for (const DataModifier& candidate : kDataModifiers)
        if (candidate.name == modifier) known = &candidate;
      if (known)
        variable.*known->flag = 1;
      else
        problems_.warning(at, "the data modifier " + Quoted(modifier) +
                                  " has no place on the Data page: left out");
    }
    if (!expect(';', "after a data item")) return;
    endStatement();
    variable.description = description();
    d_.variables.push_back(variable);
  }

  void method(std::string_view typeName, int line) {
    if (!peekInside().is('(')) {
      problems_.error(line, "the method " + Quoted(typeName) + " has no parameter list");
      return skipStatement();
    }
    // Takes the "(" and fetches nothing after it, since parameters() reads the raw text from
    // there.
    take();
    ImportedMethod method;
    method.typeName = typeName;
    method.line = line;
    if (!lexer_.parameters(&method.parameters)) {
      problems_.error(line, "the parameter list of " + Quoted(typeName) + " does not end");
      // No skipStatement() is needed: parameters() has moved to the end of the text.
      return;
    }
    method.parameters = LineFeedText(method.parameters, d_);
    modifiers(kNewMethodModifiers, method.flags, "New Methods");
    if (!expect(';', "after a method")) return;
    endStatement();
    method.description = description();
    d_.methods.push_back(method);
  }

  void overrideStatement(std::string_view name, int line) {
    ImportedOverride override;
    override.name = name;
    override.line = line;
    modifiers(kOverrideModifiers, override.flags, "Overridden Methods");
    // An override has no parameter list here, so "override somInit(...);" is reported at its "("
    // and passed over.
    if (!expect(';', "after an overridden method")) return;
    endStatement();
    override.description = description();
    d_.overrides.push_back(override);
  }

  // ", MODIFIER" after a method: the flags of those its page has, a warning for the others.
  template <std::size_t N>
  void modifiers(const std::string_view (&names)[N], LONG (&flags)[N], const char* page) {
    while (peekInside().is(',')) {
      take();
      int at = peekInside().line;
      std::string_view modifier = words().text(d_);
      std::size_t i = 0;
      while (i < N && names[i] != modifier) ++i;
      // An i of N means that no name matched. The empty modifier of ", ," ends there as well and
      // gets the warning.
      if (i < N)
        flags[i] = 1;
      else
        problems_.warning(at, "the method modifier " + Quoted(modifier) + " has no place on "
                                  "the " + page + " page: left out");
    }
  }

  void resolveIncludes() {
    bool metaclass = d_.metaclassLine != 0;
    // Both point into includes_, which must not grow while they are in use.
    const IncludeLine* parent = nullptr;
    const IncludeLine* metaclassFile = nullptr;
    // Banners are settled in a pass of their own, so that an include without one cannot take the
    // parent's place from a later include whose banner names it.
    for (const IncludeLine& include : includes_) {
      // Points to the slot that the role fills, and is null for ancestors and for includes without
      // a banner, which the next loop places.
      const IncludeLine** taken = include.role == IncludeRole::Parent      ? &parent
                                  : include.role == IncludeRole::Metaclass ? &metaclassFile
                                                                           : nullptr;
      if (taken && *taken)
        problems_.error(include.line, "a second include of the " +
                                          std::string(taken == &parent ? "parent's"
                                                                       : "metaclass's") +
                                          " interface file (the first is on line " +
                                          std::to_string((*taken)->line) + ")");
      else if (taken)
        *taken = &include;
    }
    // For the files a, b and c without banners, a is the parent's; with a metaclass statement b is
    // the metaclass's and c an ancestor's, without one b and c are both ancestors'.
    for (const IncludeLine& include : includes_) {
      if (include.role == IncludeRole::Unknown && !parent) {
        parent = &include;
      } else if (include.role == IncludeRole::Unknown && metaclass && !metaclassFile) {
        metaclassFile = &include;
      } else if (&include != parent && &include != metaclassFile) {
        d_.ancestorFiles.push_back({include.file, include.line});
      }
    }
    if (parent) d_.parentFile = {parent->file, parent->line};
    if (metaclassFile) d_.metaclassFile = {metaclassFile->file, metaclassFile->line};
  }

  OidlLexer lexer_;
  ClassDefinition& d_;
  ImportProblems& problems_;
  // Holds an unread token just while hasAhead_ is true.
  Token ahead_;
  bool hasAhead_ = false;
  Section section_ = Section::None;
  IncludeRole includeRole_ = IncludeRole::Unknown;
  std::vector<IncludeLine> includes_;
  // For this line and the two below, 0 means that no such statement was seen yet.
  int releaseOrderLine_ = 0;
  int dataLine_ = 0;
  int methodsLine_ = 0;
};

}  // namespace

void ParseOidl(std::string_view text, ClassDefinition* definition, ImportProblems* problems) {
  Parser(text, *definition, *problems).run();
  // A refused definition may lack its class or parent or hold half-read parts, so the checks that
  // look at it as a whole are not run.
  if (problems->refused()) return;
  CheckDefinitionLimits(*definition, problems);
  ResolveReleaseKinds(definition, problems);
}
