// The tokens of an OIDL file, one at a time, each with the line it begins on: words, punctuation
// and block comments. Line ends are "\n" or CR LF (a CR is white space). White space, "//" comments
// and "#" comment lines (a "#" first on its line) are passed over; the "#" lines are kept until the
// reader forgets them, since the OIDL writer's banners tell which include is which. The raw texts
// of a method's parameter list and of a passthru block are read whole when the reader asks for
// them.
#pragma once

#include <string_view>
#include <vector>

enum class TokenKind {
  Word,     // a run of characters that are neither white space nor punctuation
  Punct,    // one of : ; , = ( ) < > "
  Comment,  // a block comment; its text is what it holds, without the frame
  End,
  Error,    // the text says what is wrong
};

struct Token {
  TokenKind kind = TokenKind::End;
  std::string_view text;
  int line = 0;
  bool spaced = false;  // white space or a comment comes before it
  bool is(char punct) const { return kind == TokenKind::Punct && text[0] == punct; }
};

// The text of a block comment without its frame: blanks after "/*" and, when only they stand
// there, the line end that follows; blanks before "*/" and, when only they stand there, the
// line end before them. "/*\nA counter.\n*/" and "/* A counter. */" both hold "A counter.".
// A line end is "\n" or CR LF; those inside the text stay as they are.
std::string_view CommentText(std::string_view inside);

class OidlLexer {
 public:
  // The text has "\n" line ends; it must outlive the tokens.
  explicit OidlLexer(std::string_view text) : text_(text) {}

  // The next token, into *token (filled in place: tokens go by the million).
  void next(Token* token);

  // Right after the "(" of a parameter list: the text up to the matching ")", which is passed
  // over too; parentheses inside comments do not count. False at the end of the file.
  bool parameters(std::string_view* text);

  // Right after the ";" of a passthru statement: the lines from the next line up to the line
  // that begins with the word "endpassthru", which is passed over. *textAfter tells whether
  // the rest of the statement's own line held more than blanks. False when no line begins
  // with "endpassthru".
  bool passthruBody(std::string_view* body, bool* textAfter);

  // The line of the file's last character; asked once the end of the file is reached.
  int lastLine() const;

  // The "#" comment lines passed over since the reader last forgot them, without line ends.
  const std::vector<std::string_view>& hashComments() const { return hashComments_; }
  void forgetHashComments() { hashComments_.clear(); }

 private:
  // Passes over white space and line comments; true when anything was passed.
  bool skipSpace();
  // Passes over the "//" or "#" comment that begins here, if one does.
  bool skipLineComment();
  bool atLineStart(std::size_t at) const;
  void blockComment(Token* token);
  // The position of the "*/" that ends a block comment whose text begins at `from`, or npos.
  std::size_t commentEnd(std::size_t from) const;
  void advanceTo(std::size_t at);  // counts the line ends passed

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
  std::vector<std::string_view> hashComments_;
};
