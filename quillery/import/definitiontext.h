// The texts that the readers of OIDL and IDL make of a definition file's tokens.
#pragma once

#include <string>
#include <string_view>

#include "quillery/import/classdefinition.h"
#include "quillery/import/oidllexer.h"
#include "quillery/import/problems.h"

// Tokens put together into one text: a blank where the file has white space between two of
// them, nothing where it has none. While the file spaces them with single blanks the text is
// a view of the file; otherwise it is made in the definition's store.
class Joined {
 public:
  void add(const Token& token) {
    if (empty()) {
      begin_ = token.text.data();
    } else {
      const char* expected = token.spaced ? end_ + 1 : end_;
      bool exact = made_.empty() && token.text.data() == expected &&
                   (!token.spaced || *end_ == ' ');
      if (!exact) {
        if (made_.empty()) made_.assign(begin_, end_);
        if (token.spaced) made_ += ' ';
        made_.append(token.text);
      }
    }
    end_ = token.text.data() + token.text.size();
  }
  bool empty() const { return begin_ == nullptr; }
  // The text while this lives.
  std::string_view view() const {
    if (!made_.empty()) return made_;
    return empty() ? std::string_view()
                   : std::string_view(begin_, static_cast<std::size_t>(end_ - begin_));
  }
  // The text for the definition to keep.
  std::string_view text(ClassDefinition& definition) const {
    return made_.empty() ? view() : definition.keep(made_);
  }

 private:
  const char* begin_ = nullptr;
  const char* end_ = nullptr;
  std::string made_;
};

// A text of several lines as the page holds it, with "\n" line ends: a text with CR LF is
// made in the definition's store. A lone CR stays.
inline std::string_view LineFeedText(std::string_view text, ClassDefinition& definition) {
  std::size_t pair = text.find("\r\n");
  if (pair == std::string_view::npos) return text;
  std::string made(text.substr(0, pair));
  for (std::size_t at = pair; at < text.size(); ++at)
    if (text[at] != '\r' || at + 1 == text.size() || text[at + 1] != '\n') made += text[at];
  return definition.keep(std::move(made));
}

// A token as a message names it.
inline std::string Described(const Token& token) {
  switch (token.kind) {
    case TokenKind::End:
      return "the end of the file";
    default:
      return Quoted(token.text);
  }
}

// What a reader says when a token other than the one it needs comes.
inline std::string Expected(char punct, const char* where, const Token& found) {
  return std::string("expected \"") + punct + "\" " + where + ", found " + Described(found);
}
