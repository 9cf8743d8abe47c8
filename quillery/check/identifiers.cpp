/*
 * Judges whether a text can serve as a name in C and in the SOM bindings, and cuts the name out of
 * a declaration. NameProblem joins the tests, shape first and reserved words second, and words a
 * failure so that the caller can put the name in front of it. No state is kept; DeclaredName
 * returns a view into its argument, whose text must outlive the result.
 */
#include "quillery/check/identifiers.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<std::string_view, 37> kCKeywords = {
    "_Bool",    "_Complex", "_Imaginary", "auto",     "break",    "case",   "char",
    "const",    "continue", "default",    "do",       "double",   "else",   "enum",
    "extern",   "float",    "for",        "goto",     "if",       "inline", "int",
    "long",     "register", "restrict",   "return",   "short",    "signed", "sizeof",
    "static",   "struct",   "switch",     "typedef",  "union",    "unsigned", "void",
    "volatile", "while"};

constexpr std::array<std::string_view, 4> kSomNames = {"somSelf", "somThis", "class",
                                                       "override"};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsCIdentifier(std::string_view name) {
  if (name.empty() || !IsLetter(name.front())) return false;
  return std::all_of(name.begin(), name.end(), [](char c) { return IsLetter(c) || IsDigit(c); });
}

bool IsReservedName(std::string_view name) {
  return std::find(kCKeywords.begin(), kCKeywords.end(), name) != kCKeywords.end() ||
         std::find(kSomNames.begin(), kSomNames.end(), name) != kSomNames.end();
}

// For "char name [32]" the bracket part goes, then the blank before it, and the cut after the last
// blank leaves "name". "a[2][3]" takes the loop twice. "char *" ends in the asterisk, so its name
// is empty.
std::string_view DeclaredName(std::string_view declaration) {
  std::size_t end = declaration.find_last_not_of(" \t");
  if (end == std::string_view::npos) return {};
  declaration = declaration.substr(0, end + 1);
  // "name[32]" and "name [32]": the brackets follow the name.
  while (!declaration.empty() && declaration.back() == ']') {
    std::size_t open = declaration.rfind('[');
    if (open == std::string_view::npos) break;
    declaration = declaration.substr(0, open);
    std::size_t last = declaration.find_last_not_of(" \t");
    declaration = declaration.substr(0, last == std::string_view::npos ? 0 : last + 1);
  }
  std::size_t cut = declaration.find_last_of(" \t*");
  return cut == std::string_view::npos ? declaration : declaration.substr(cut + 1);
}

std::string NameProblem(std::string_view name) {
  // Comes first because IsCIdentifier refuses an empty text too, which would then get the longer
  // wording.
  if (name.empty()) return "is empty";
  if (!IsCIdentifier(name))
    return "is no C identifier (letters, digits and underscores, not beginning with a digit)";
  if (IsReservedName(name)) return "is a word that C or SOM keeps for itself";
  return std::string();
}
