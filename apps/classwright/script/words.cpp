#include "apps/classwright/script/words.h"

namespace script {

std::vector<std::string> splitWords(std::string_view line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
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
        if (i >= line.size()) break;
        char e = line[i++];
        if (e == '"' || e == '\\') word += e;
        else if (e == 'n') word += '\n';
        else
          throw ScriptError(std::string("unknown escape \\") + e +
                            " (inside quotes a backslash is written \\\\)");
      }
      if (!closed) throw ScriptError("unclosed quote");
      if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
        throw ScriptError("a quoted word must end at a blank");
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
        if (line[i] == '"') throw ScriptError("a quote must start a word");
        word += line[i++];
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace script
