/*
 * Splits a script line into words in one pass from left to right, after a first pass has refused
 * stray control bytes. Errors are thrown as ScriptError, and printable makes offending bytes
 * readable in their messages.
 */
#include "apps/classwright/script/words.h"

namespace script {
namespace {

// Takes an unsigned char so that bytes from 0x80 up count as text; as negative chars they would
// pass the first test.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

}  // namespace

std::string printable(std::string_view text) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (!IsControl(c)) {
      out += static_cast<char>(c);
      continue;
    }
    out += "\\x";
    // The high four bits come first: byte 0x1B gives digits 1 and 11, written \x1B.
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

std::vector<std::string> splitWords(std::string_view line) {
  for (unsigned char c : line)
    if (IsControl(c) && c != '\t' && c != '\r')
      throw ScriptError("the line holds the control byte " +
                        printable(std::string_view(reinterpret_cast<const char*>(&c), 1)) +
                        " (write a line end inside quotes as \\n)");
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // Tested only where a word would begin, so a#b stays one word.
    if (c == '#') break;
    std::string word;
    if (c == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char q = line[i++];
        if (q == '"') {
          closed = true;
          break;
        }
        if (q != '\\') {
          word += q;
          continue;
        }
        // A backslash at the very end of the line leaves the quote open and is reported as such
        // below.
        if (i >= line.size()) break;
        char e = line[i++];
        if (e == '"' || e == '\\') word += e;
        else if (e == 'n') word += '\n';
        else
          throw ScriptError(std::string("unknown escape \\") + e +
                            " (inside quotes a backslash is written \\\\)");
      }
      if (!closed) throw ScriptError("unclosed quote");
      // Refuses "a"b, which could otherwise be read as one word or two.
      if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
        throw ScriptError("a quoted word must end at a blank");
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
        if (line[i] == '"') throw ScriptError("a quote must start a word");
        word += line[i++];
      }
    }
    // An empty pair of quotes arrives here too and counts as an empty word.
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace script
