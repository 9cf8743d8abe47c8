/*
 * Cuts the text of an OIDL file into tokens by a table of byte classes, one token for a call of
 * next(). skipSpace() runs first and takes blanks, line ends and "#" lines; the first byte left
 * then picks punctuation, a comment, an error or a word. Token texts are views into the file's
 * text, except an error's, which is a message. skipSpace() counts the line ends it passes; jumps
 * that may cross one go through advanceTo(), and pos_ is set directly where none can lie between.
 * parameters() and passthruBody() read on from pos_, so no token may have been fetched ahead of
 * them.
 */
#include "quillery/import/oidllexer.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::string_view kEndPassthru = "endpassthru";

// The classes of the bytes, looked up once for each byte of a word or of white space.
enum ByteClass : unsigned char {
  kBlank = 1, kNewline = 2, kPunct = 4, kSlash = 8, kNul = 16, kHash = 32
};
// Built at compile time. A byte has one class or none (0, a plain word byte), which is why
// skipSpace() may compare with kNewline instead of masking.
constexpr std::array<unsigned char, 256> kByteClasses = [] {
  std::array<unsigned char, 256> classes{};
  for (unsigned char c : std::string_view(" \t\r\f\v")) classes[c] = kBlank;
  for (unsigned char c : std::string_view(":;,=()<>\"")) classes[c] = kPunct;
  classes['\n'] = kNewline;
  classes['/'] = kSlash;
  classes['#'] = kHash;
  classes[0] = kNul;
  return classes;
}();
// A word ends at any of these; at a "/" only when a comment begins there.
constexpr unsigned char kWordEnd = kBlank | kNewline | kPunct | kSlash | kNul | kHash;

// The cast keeps bytes of 128 and above from becoming negative indexes where char is signed.
unsigned char ClassOf(char c) { return kByteClasses[static_cast<unsigned char>(c)]; }
bool IsBlank(char c) { return ClassOf(c) & kBlank; }
bool IsSpace(char c) { return ClassOf(c) & (kBlank | kNewline); }
bool IsPunct(char c) { return ClassOf(c) & kPunct; }

// The blanks of a comment's frame: what a person types around its text.
bool IsFrameBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string_view CommentText(std::string_view inside) {
  std::size_t start = 0;
  while (start < inside.size() && IsFrameBlank(inside[start])) ++start;
  // Steps over the CR so that the next test takes the "\n"; a CR without a "\n" after it stays in
  // the text. One line end goes at most: "\n\nA" gives "\nA".
  if (inside.substr(start, 2) == "\r\n") ++start;
  if (start < inside.size() && inside[start] == '\n') ++start;
  std::size_t end = inside.size();
  while (end > start && IsFrameBlank(inside[end - 1])) --end;
  // The test against start keeps a line end from being dropped at both ends: for "\n" alone, start
  // and end are both 1 and the text is empty.
  if (end > start && inside[end - 1] == '\n') {
    --end;
    if (end > start && inside[end - 1] == '\r') --end;
  }
  return inside.substr(start, end - start);
}

// A one-line comment leaves *store untouched and gives a view of the comment itself. Several lines
// leave at least one "\n" in *store, so the parser's description() can tell by an empty store
// where the result lives.
std::string_view SlashesText(std::string_view comment, std::string* store) {
  auto lineText = [](std::string_view line) {
    std::size_t start = 0;
    while (start < line.size() && IsFrameBlank(line[start])) ++start;
    start += line.substr(start, 2) == "//" ? 2 : 0;
    while (start < line.size() && IsFrameBlank(line[start])) ++start;
    std::size_t end = line.size();
    while (end > start && (IsFrameBlank(line[end - 1]) || line[end - 1] == '\r')) --end;
    return line.substr(start, end - start);
  };
  std::size_t newline = comment.find('\n');
  if (newline == std::string_view::npos) return lineText(comment);
  store->clear();
  for (std::size_t at = 0;;) {
    std::size_t end = comment.find('\n', at);
    if (at > 0) *store += '\n';
    // "// one\n  // two\r" adds "one", then a line end and "two".
    store->append(lineText(comment.substr(at, end == std::string_view::npos ? end : end - at)));
    if (end == std::string_view::npos) return *store;
    at = end + 1;
  }
}

void OidlLexer::next(Token* token) {
  token->spaced = skipSpace();
  token->line = line_;
  if (atEnd(token)) return;
  char c = text_[pos_];
  unsigned char type = ClassOf(c);
  if (type & kPunct) {
    token->kind = TokenKind::Punct;
    token->text = text_.substr(pos_++, 1);
    return;
  }
  if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '*') return blockComment(token);
  if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') return slashesComment(token);
  // A "#" that begins its line was passed over by skipSpace() already, so this one follows other
  // text.
  if (c == '#') return hashComment(token);
  if (c == '\0') {
    // Stepping over the byte lets the next call go on behind it; otherwise the same error would
    // come back without end.
    ++pos_;
    token->kind = TokenKind::Error;
    token->text = "a NUL byte, which no text of the pages can hold";
    return;
  }
  // The scan runs on locals: a store to a member could change the bytes for all the compiler
  // knows, which would keep them out of registers.
  const char* text = text_.data();
  std::size_t start = pos_, at = pos_, size = text_.size();
  // The first byte is not tested, so a lone "/" makes a word and the scan moves on by at least one
  // byte. "a/b" is one word; "a//b" ends after "a".
  while (++at < size) {
    type = ClassOf(text[at]);
    if (type & kWordEnd) {
      if (!(type & kSlash)) break;
      char following = at + 1 < size ? text[at + 1] : '\0';
      if (following == '/' || following == '*') break;
    }
  }
  pos_ = at;
  token->kind = TokenKind::Word;
  token->text = text_.substr(start, at - start);
}

bool OidlLexer::skipSpace() {
  std::size_t start = pos_;
  const char* text = text_.data();
  std::size_t size = text_.size();
  for (;;) {
    // On locals, as the word scan of next().
    std::size_t at = pos_;
    int lines = 0;
    while (at < size) {
      unsigned char type = ClassOf(text[at]);
      if (!(type & (kBlank | kNewline))) break;
      lines += type == kNewline;
      ++at;
    }
    pos_ = at;
    line_ += lines;
    // skipHashLine() stops before the line end, so another round counts that line end and takes
    // the blanks behind it. A "#" after other text ends the loop and is left to next().
    if (at == size || text[at] != '#' || !skipHashLine()) break;
  }
  return pos_ != start;
}

bool OidlLexer::skipHashLine() {
  if (!atLineStart(pos_)) return false;
  std::size_t end = lineEnd(pos_);
  // The parser compares the kept line whole with the banners, so the CR of a CR LF must not be
  // part of it.
  std::size_t last = end > pos_ && text_[end - 1] == '\r' ? end - 1 : end;
  hashComments_.push_back(text_.substr(pos_, last - pos_));
  pos_ = end;
  return true;
}

void OidlLexer::slashesComment(Token* token) {
  std::size_t end = lineEnd(pos_);
  // A comment that begins its line goes on over the lines that begin with "//" right after it.
  if (atLineStart(pos_)) {
    for (std::size_t next = end + 1; next < text_.size(); next = end + 1) {
      while (next < text_.size() && IsBlank(text_[next])) ++next;
      // The blanks skipped above hold no line end, so an empty line ends the run, and end stays at
      // the last "//" line.
      if (text_.substr(next, 2) != "//") break;
      end = lineEnd(next);
    }
  }
  token->kind = TokenKind::Comment;
  token->form = CommentForm::Slashes;
  token->text = text_.substr(pos_, end - pos_);
  advanceTo(end);
}

void OidlLexer::hashComment(Token* token) {
  std::size_t end = lineEnd(pos_);
  token->kind = TokenKind::Comment;
  token->form = CommentForm::Hash;
  token->text = text_.substr(pos_ + 1, end - pos_ - 1);
  pos_ = end;
}

void BlockCommentToken(std::string_view text, std::size_t from, std::size_t close,
                       Token* token) {
  if (close == std::string_view::npos) {
    token->kind = TokenKind::Error;
    token->text = "a comment that does not end";
    return;
  }
  token->kind = TokenKind::Comment;
  token->form = CommentForm::Block;
  token->text = CommentText(text.substr(from, close - from));
}

void OidlLexer::blockComment(Token* token) {
  std::size_t from = pos_ + 2;
  std::size_t close = commentEnd(from);
  BlockCommentToken(text_, from, close, token);
  // After an unclosed comment the rest of the text is passed over, so that its words are not read
  // as statements.
  advanceTo(close == std::string_view::npos ? text_.size() : close + 2);
}

std::size_t OidlLexer::commentEnd(std::size_t from) const {
  std::size_t close = text_.find("*/", from);
  if (close == std::string_view::npos) return close;
  auto blankSpan = [this](std::size_t begin, std::size_t end) {
    return std::all_of(text_.begin() + begin, text_.begin() + end, IsBlank);
  };
  auto lineStart = [this](std::size_t at) {
    std::size_t newline = text_.rfind('\n', at);
    return newline == std::string_view::npos ? 0 : newline + 1;
  };
  bool openedAlone = blankSpan(from, lineEnd(from));
  bool closedAlone =
      blankSpan(lineStart(close), close) && blankSpan(close + 2, lineEnd(close + 2));
  if (!openedAlone || closedAlone) return close;
  // The OIDL writer puts "/*" and "*/" on lines of their own around a description and writes
  // the description as it is: a "*/" inside it does not end the comment, the next line that
  // holds "*/" alone does, unless another comment begins first.
  for (std::size_t start = lineEnd(close) + 1; start < text_.size(); start = lineEnd(start) + 1) {
    std::string_view line = text_.substr(start, lineEnd(start) - start);
    if (line.find("/*") != std::string_view::npos) break;
    std::size_t mark = line.find("*/");
    if (mark != std::string_view::npos && blankSpan(start, start + mark) &&
        blankSpan(start + mark + 2, start + line.size()))
      return start + mark;
  }
  return close;
}

bool OidlLexer::parameters(std::string_view* text) {
  // Only parentheses and the "/" that may begin a comment stop the scan.
  static constexpr std::array<bool, 256> kStops = [] {
    std::array<bool, 256> stops{};
    stops['('] = stops[')'] = stops['/'] = true;
    return stops;
  }();
  std::size_t start = pos_;
  // The "(" already read counts as 1. In "int a, void (*f)(int));" the depth goes 2, 1, 2, 1, and
  // 0 at the last ")".
  int depth = 1;
  for (std::size_t i = pos_; i < text_.size(); ++i) {
    char c = text_[i];
    if (!kStops[static_cast<unsigned char>(c)]) continue;
    char following = i + 1 < text_.size() ? text_[i + 1] : '\0';
    if (c == '/' && following == '*') {
      std::size_t close = text_.find("*/", i + 2);
      if (close == std::string_view::npos) break;
      i = close + 1;
    } else if (c == '/' && following == '/') {
      // The loop goes on at the line end; without one, i becomes the text's size and the loop
      // stops.
      i = std::min(text_.find('\n', i), text_.size()) - 1;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')' && --depth == 0) {
      *text = text_.substr(start, i - start);
      advanceTo(i + 1);
      return true;
    }
  }
  advanceTo(text_.size());
  return false;
}

LineRest OidlLexer::restOfLine(std::size_t from, std::size_t end) const {
  LineRest rest = LineRest::Blank;
  for (std::size_t at = from;;) {
    while (at < end && IsBlank(text_[at])) ++at;
    if (at == end) return rest;
    std::string_view two = text_.substr(at, 2);
    if (two == "//") return LineRest::Comment;
    if (two != "/*") return LineRest::Text;
    std::size_t close = text_.find("*/", at + 2);
    if (close == std::string_view::npos || close + 2 > end) return LineRest::Text;
    at = close + 2;
    rest = LineRest::Comment;
  }
}

bool OidlLexer::passthruBody(std::string_view* body, LineRest* rest) {
  std::size_t eol = lineEnd(pos_);
  *rest = restOfLine(pos_, eol);
  std::size_t start = eol + 1;
  for (std::size_t line = start; line < text_.size();) {
    std::size_t word = line;
    while (word < text_.size() && IsBlank(text_[word])) ++word;
    std::size_t after = word + kEndPassthru.size();
    // The byte after the word decides: a line that begins with "endpassthru2" stays in the body.
    if (text_.substr(word, kEndPassthru.size()) == kEndPassthru &&
        (after >= text_.size() || IsSpace(text_[after]) || IsPunct(text_[after]) ||
         text_[after] == '/')) {
      *body = text_.substr(start, line - start);
      // The body keeps the line end of its last line, and is empty when endpassthru stands on the
      // very next line. A ";" after the word is left to the parser.
      advanceTo(after);
      return true;
    }
    std::size_t newline = text_.find('\n', line);
    if (newline == std::string_view::npos) break;
    line = newline + 1;
  }
  advanceTo(text_.size());
  return false;
}
