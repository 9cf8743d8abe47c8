/*
 * Chooses the parser for a class definition file. ReaderByContent steps over white space, comments
 * and "#" lines and decides at the first word, or earlier at an include of an ".idl" file; only
 * when it returns null does DefinitionReaderFor try the file name against the readers' extensions.
 * The reader handed back is a constant of this file, so the caller owns nothing.
 */
#include "quillery/import/definitionreader.h"

#include <strings.h>

#include <string>

#include "quillery/import/idlparser.h"
#include "quillery/import/oidlparser.h"

namespace {

constexpr DefinitionReader kOidl{"OIDL", ".csc", ParseOidl};
constexpr DefinitionReader kIdl{"IDL", ".idl", ParseIdl};
constexpr const DefinitionReader* kReaders[] = {&kOidl, &kIdl};

// The words that begin a statement or definition of each language.
constexpr std::string_view kOidlWords[] = {"include", "class",    "metaclass", "parent",
                                           "release", "passthru", "data",      "methods"};
constexpr std::string_view kIdlWords[] = {"interface", "module", "typedef",   "struct",
                                          "union",     "enum",   "exception", "const"};

bool IsWordByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Case does not count, so "ORDER.IDL" ends with ".idl"; the size test comes first because the
// subtraction would wrap for a shorter text.
bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() &&
         strncasecmp(text.data() + text.size() - end.size(), end.data(), end.size()) == 0;
}

template <std::size_t N>
bool OneOf(std::string_view word, const std::string_view (&words)[N]) {
  for (std::string_view candidate : words)
    if (word == candidate) return true;
  return false;
}

// The reader that the content asks for, or null when it tells nothing.
const DefinitionReader* ReaderByContent(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    char c = text[at];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
      ++at;
    } else if (text.substr(at, 2) == "/*") {
      std::size_t close = text.find("*/", at + 2);
      if (close == std::string_view::npos) return nullptr;
      at = close + 2;
    } else if (text.substr(at, 2) == "//" || c == '#') {
      std::size_t end = std::min(text.find('\n', at), text.size());
      std::string_view line = text.substr(at, end - at);
      if (c == '#' && line.find("include") != std::string_view::npos) {
        // The last closing mark ends the file name: in "#include <wpobject.idl>" the part before
        // ">" ends with ".idl". Any other include decides nothing and the scan goes on.
        std::size_t close = line.find_last_of(">\"");
        if (close != std::string_view::npos && EndsWith(line.substr(0, close), ".idl"))
          return &kIdl;
      }
      at = end;
    } else {
      // A byte that begins no word leaves the word empty, which is in neither list, so a file that
      // starts with "{" is left to its extension.
      std::size_t end = at;
      while (end < text.size() && IsWordByte(text[end])) ++end;
      std::string_view word = text.substr(at, end - at);
      if (OneOf(word, kIdlWords)) return &kIdl;
      if (OneOf(word, kOidlWords)) return &kOidl;
      return nullptr;
    }
  }
  return nullptr;
}

}  // namespace

const DefinitionReader& DefinitionReaderFor(std::string_view text, std::string_view file) {
  if (const DefinitionReader* reader = ReaderByContent(text)) return *reader;
  for (const DefinitionReader* reader : kReaders)
    if (EndsWith(file, reader->extension)) return *reader;
  return kOidl;
}
