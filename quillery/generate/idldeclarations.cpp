/*
 * Rewrites C declarations as IDL by copying the text piece by piece and replacing only what
 * differs. AppendIdlParameters splits a prototype at its top-level commas, takes the direction
 * mark off each piece and passes the rest to AppendIdlType. Alongside the IDL it builds the text
 * that the reverse rules would give, and the comparison of the two decides its result.
 */
#include "quillery/generate/idldeclarations.h"

namespace {

bool IsWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The direction mark that begins a parameter and the IDL keyword it gives.
struct Direction {
  std::string_view mark;
  std::string_view keyword;
  // A lower-case mark also comes back in capitals, so a text with "out" in it does not compare
  // equal at the end.
  std::string_view reverse;  // the mark the reverse rules put back
};
constexpr Direction kDirections[] = {
    {"IN", "in", ""}, {"OUT", "out", "OUT "}, {"INOUT", "inout", "INOUT "},
    {"in", "in", ""}, {"out", "out", "OUT "}, {"inout", "inout", "INOUT "},
};
constexpr Direction kUnmarked = {"", "in", ""};

// The parameter's direction, and the rest of it after the mark.
const Direction& TakeDirection(std::string_view& parameter) {
  for (const Direction& direction : kDirections) {
    std::string_view mark = direction.mark;
    // The blank after the mark is required, so "INOUT x" is not taken for IN, and a type such as
    // "INDEX" stays whole.
    if (parameter.size() > mark.size() && parameter.substr(0, mark.size()) == mark &&
        IsBlank(parameter[mark.size()])) {
      parameter = Trimmed(parameter.substr(mark.size()));
      return direction;
    }
  }
  return kUnmarked;
}

}  // namespace

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool AppendIdlType(std::string& out, std::string_view declaration) {
  bool changed = false;
  std::size_t copied = 0;
  for (std::size_t at = declaration.find("int"); at != std::string_view::npos;
       at = declaration.find("int", at + 3)) {
    bool wordStart = at == 0 || !IsWordCharacter(declaration[at - 1]);
    bool wordEnd = at + 3 == declaration.size() || !IsWordCharacter(declaration[at + 3]);
    if (!wordStart || !wordEnd) continue;
    std::size_t end = at;
    while (end > copied && IsBlank(declaration[end - 1])) --end;
    // In "unsigned short int x" the word before is "short", so the copy stops after it and goes on
    // behind "int", which gives "unsigned short x". In "unsigned int x" it is "unsigned", so
    // "long" takes the place of "int".
    std::size_t begin = end;
    while (begin > copied && IsWordCharacter(declaration[begin - 1])) --begin;
    std::string_view before = declaration.substr(begin, end - begin);
    if (before == "short" || before == "long") {
      out.append(declaration.substr(copied, end - copied));
    } else {
      out.append(declaration.substr(copied, at - copied));
      out.append("long");
    }
    copied = at + 3;
    changed = true;
  }
  out.append(declaration.substr(copied));
  return changed;
}

bool AppendIdlParameters(std::string& out, std::string_view parameters) {
  std::string_view all = Trimmed(parameters);
  // Blanks alone give no parameter, but the reverse rules would lose them, so only a truly empty
  // text is exact.
  if (all.empty()) return parameters.empty();
  if (all == "void") return false;
  // What the reverse rules would make of the IDL form, compared with the text at the end.
  thread_local std::string reverse;
  reverse.clear();
  bool exact = true;
  bool first = true;
  std::size_t start = 0;
  int depth = 0;
  // The extra round at i == size closes the last parameter, which no comma ends. Commas inside
  // parentheses or brackets do not split.
  for (std::size_t i = 0; i <= parameters.size(); ++i) {
    if (i < parameters.size()) {
      char c = parameters[i];
      if (c == '(' || c == '[') ++depth;
      if ((c == ')' || c == ']') && depth > 0) --depth;
      if (c != ',' || depth > 0) continue;
    }
    std::string_view parameter = Trimmed(parameters.substr(start, i - start));
    start = i + 1;
    if (parameter.empty()) {
      exact = false;
      continue;
    }
    if (!first) {
      out.append(", ");
      reverse.append(", ");
    }
    first = false;
    if (parameter == "...") {
      out.append("in va_list ap");
      reverse.append("...");
      continue;
    }
    const Direction& direction = TakeDirection(parameter);
    out.append(direction.keyword);
    out.push_back(' ');
    reverse.append(direction.reverse);
    std::size_t typeStart = out.size();
    if (AppendIdlType(out, parameter)) exact = false;
    // Takes the type as it was just written to out, so it holds "long" where the notebook had
    // "int".
    reverse.append(out, typeStart, std::string::npos);
  }
  return exact && reverse == parameters;
}
