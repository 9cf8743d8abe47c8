/*
 * Cuts the text into tokens for the IDL parser. Each call of next skips white space, then picks
 * the token's routine by the first one or two bytes; that routine fills in the token and leaves
 * pos_ behind what it used, where the next call goes on. A NUL byte or an unended literal gives an
 * Error token with a message as its text, and reading can continue after it.
 */
#include "quillery/import/idllexer.h"

#include <algorithm>
#include <array>

namespace {

// The line feed has a class apart from the blanks so that skipSpace can count lines and a run of
// "//" lines can stop at an empty one.
enum ByteClass : unsigned char { kOther = 0, kBlank = 1, kNewline = 2, kWord = 4 };
constexpr std::array<unsigned char, 256> kByteClasses = [] {
  std::array<unsigned char, 256> classes{};
  for (unsigned char c : std::string_view(" \t\r\f\v")) classes[c] = kBlank;
  classes['\n'] = kNewline;
  for (int c = 'a'; c <= 'z'; ++c) classes[c] = classes[c - 'a' + 'A'] = kWord;
  for (int c = '0'; c <= '9'; ++c) classes[c] = kWord;
  classes['_'] = kWord;
  // Bytes from 0x80 up count as word bytes, so a name that holds them stays one token instead of
  // falling into single characters.
  for (int c = 0x80; c < 0x100; ++c) classes[c] = kWord;
  return classes;
}();

unsigned char ClassOf(char c) { return kByteClasses[static_cast<unsigned char>(c)]; }
bool IsBlank(char c) { return ClassOf(c) == kBlank; }

}  // namespace

void IdlLexer::next(Token* token) {
  skipSpace(token);
  token->line = line_;
  if (atEnd(token)) return;
  char c = text_[pos_];
  char following = pos_ + 1 < text_.size() ? text_[pos_ + 1] : '\0';
  if (c == '#' && atLineStart(pos_)) return directive(token);
  if (c == '"' || c == '\'') return literal(token);
  if (c == '/' && following == '*') return blockComment(token);
  if (c == '/' && following == '/') return slashesComment(token);
  // The byte is passed before the error is returned: the parser reads on after an Error token and
  // would otherwise meet the same byte without end.
  if (c == '\0') {
    ++pos_;
    token->kind = TokenKind::Error;
    token->text = "a NUL byte, which no text of the pages can hold";
    return;
  }
  if (ClassOf(c) != kWord) {
    token->kind = TokenKind::Punct;
    token->text = text_.substr(pos_++, 1);
    return;
  }
  const char* text = text_.data();
  std::size_t start = pos_, at = pos_, size = text_.size();
  while (++at < size && ClassOf(text[at]) == kWord) {
  }
  pos_ = at;
  token->kind = TokenKind::Word;
  token->text = text_.substr(start, at - start);
}

void IdlLexer::skipSpace(Token* token) {
  std::size_t at = pos_;
  const char* text = text_.data();
  std::size_t size = text_.size();
  int lines = 0;
  while (at < size) {
    unsigned char type = ClassOf(text[at]);
    if (type != kBlank && type != kNewline) break;
    lines += type == kNewline;
    ++at;
  }
  token->spaced = at != pos_;
  pos_ = at;
  line_ += lines;
}

void IdlLexer::directive(Token* token) {
  // The line up to its end or a comment on it; a comment goes on as a token of its own.
  std::size_t end = lineEnd(pos_);
  std::size_t stop = end;
  // Quoted parts are stepped over, so the "//" in #include "a//b.idl" starts no comment; a quote
  // without its mate on the line leaves the whole line to the directive.
  for (std::size_t at = pos_ + 1; at + 1 < end; ++at) {
    if (text_[at] == '"') {
      std::size_t close = text_.find('"', at + 1);
      if (close == std::string_view::npos || close >= end) break;
      at = close;
    } else if (text_[at] == '/' && (text_[at + 1] == '/' || text_[at + 1] == '*')) {
      stop = at;
      break;
    }
  }
  std::size_t begin = pos_ + 1;
  while (begin < stop && IsBlank(text_[begin])) ++begin;
  std::size_t last = stop;
  while (last > begin && IsBlank(text_[last - 1])) --last;
  token->kind = TokenKind::Directive;
  token->text = text_.substr(begin, last - begin);
  pos_ = stop;
}

void IdlLexer::literal(Token* token) {
  // Only \" (or \' in a character literal) escapes its quote; a literal ends on its line.
  char quote = text_[pos_];
  std::size_t end = lineEnd(pos_);
  for (std::size_t at = pos_ + 1; at < end; ++at) {
    // The backslash stays in the token's text; for passthru lines the parser's LiteralText removes
    // it later.
    if (text_[at] == '\\' && at + 1 < end && text_[at + 1] == quote) {
      ++at;
    } else if (text_[at] == quote) {
      token->kind = TokenKind::String;
      token->text = text_.substr(pos_ + 1, at - pos_ - 1);
      pos_ = at + 1;
      return;
    }
  }
  pos_ = end;
  token->kind = TokenKind::Error;
  token->text = "a quoted literal that does not end on its line";
}

void IdlLexer::blockComment(Token* token) {
  std::size_t from = pos_ + 2;
  std::size_t close = text_.find("*/", from);
  BlockCommentToken(text_, from, close, token);
  advanceTo(close == std::string_view::npos ? text_.size() : close + 2);
}

void IdlLexer::slashesComment(Token* token) {
  std::size_t end = lineEnd(pos_);
  auto note = [this](std::size_t at) { return text_.substr(at, 3) == "//#"; };
  token->kind = TokenKind::Comment;
  if (note(pos_)) {
    token->form = CommentForm::Note;
    token->text = text_.substr(pos_ + 3, end - pos_ - 3);
    pos_ = end;
    return;
  }
  // A comment that begins its line goes on over the "//" lines right after it.
  if (atLineStart(pos_)) {
    // IsBlank is false for a line feed, so an empty line ends the run: "// a", "// b", an empty
    // line and "// c" make two comments. The text keeps each line's "//", which the parser's
    // slashesLines strips.
    for (std::size_t next = end + 1; next < text_.size(); next = end + 1) {
      while (next < text_.size() && IsBlank(text_[next])) ++next;
      if (text_.substr(next, 2) != "//" || note(next)) break;
      end = lineEnd(next);
    }
  }
  token->form = CommentForm::Slashes;
  token->text = text_.substr(pos_, end - pos_);
  advanceTo(end);
}
