// A place in the text of a definition file and the line it is on, as the lexers of OIDL and
// IDL move through it. Line ends are "\n" or CR LF.
#pragma once

#include <algorithm>
#include <string_view>

#include "quillery/import/token.h"

class TextCursor {
 public:
  explicit TextCursor(std::string_view text) : text_(text) {}

  // The line of the file's last character; asked once the end of the file is reached.
  int lastLine() const {
    // Every line end has been counted; a line end that ends the file begins no line.
    return !text_.empty() && text_.back() == '\n' ? line_ - 1 : line_;
  }

 protected:
  // At the end of the text: the end token, on the last line.
  bool atEnd(Token* token) const {
    if (pos_ < text_.size()) return false;
    token->kind = TokenKind::End;
    token->text = {};
    token->line = lastLine();
    return true;
  }
  std::size_t lineEnd(std::size_t at) const {
    return std::min(text_.find('\n', at), text_.size());
  }
  // Only blanks stand before it on its line.
  bool atLineStart(std::size_t at) const {
    while (at > 0 && IsLineBlank(text_[at - 1])) --at;
    return at == 0 || text_[at - 1] == '\n';
  }
  // Moves to the place, counting the line ends passed.
  void advanceTo(std::size_t at) {
    at = std::min(at, text_.size());
    line_ += static_cast<int>(std::count(text_.begin() + pos_, text_.begin() + at, '\n'));
    pos_ = at;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;

 private:
  static bool IsLineBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
  }
};
