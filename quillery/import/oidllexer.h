// The tokens of an OIDL file, one at a time, each with the line it begins on: words, punctuation
// and comments. Line ends are "\n" or CR LF (a CR is white space). White space and "#" comment
// lines (a "#" first on its line) are passed over; the "#" lines are kept until the reader
// forgets them, since the OIDL writer's banners tell which include is which. A "#" after other
// text on its line begins a comment to the line's end, as "//" does; lines that begin with "//"
// one after another are one comment. The raw texts of a method's parameter list and of a
// passthru block are read whole when the reader asks for them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "quillery/import/textcursor.h"
#include "quillery/import/token.h"

// The token of a block comment whose text begins at `from` of the text and ends at `close` (its
// "*/"), or the error of one that does not end (`close` npos).
void BlockCommentToken(std::string_view text, std::size_t from, std::size_t close,
                       Token* token);

// What follows the statement on the line of a passthru statement: blanks, comments, or text.
enum class LineRest { Blank, Comment, Text };

// The text of a block comment without its frame: blanks after "/*" and, when only they stand
// there, the line end that follows; blanks before "*/" and, when only they stand there, the
// line end before them. "/*\nA counter.\n*/" and "/* A counter. */" both hold "A counter.".
// A line end is "\n" or CR LF; those inside the text stay as they are.
std::string_view CommentText(std::string_view inside);

// The text of a "//" comment, given from its first "//" to the end of its last line: each
// line's text after its "//", without the blanks around it, the lines joined with "\n".
// "//  A counter.\r" holds "A counter."; a comment of several lines is made in *store.
std::string_view SlashesText(std::string_view comment, std::string* store);

class OidlLexer : public TextCursor {
 public:
  // The text has "\n" line ends; it must outlive the tokens.
  explicit OidlLexer(std::string_view text) : TextCursor(text) {}

  // The next token, into *token (filled in place: tokens go by the million).
  void next(Token* token);

  // Right after the "(" of a parameter list: the text up to the matching ")", which is passed
  // over too; parentheses inside comments do not count. False at the end of the file.
  bool parameters(std::string_view* text);

  // Right after the ";" of a passthru statement: the lines from the next line up to the line
  // that begins with the word "endpassthru", which is passed over. *rest tells what the rest of
  // the statement's own line held; a "#" there begins no comment, as in the lines passed
  // through. False when no line begins with "endpassthru".
  bool passthruBody(std::string_view* body, LineRest* rest);

  // The "#" comment lines passed over since the reader last forgot them, without line ends.
  const std::vector<std::string_view>& hashComments() const { return hashComments_; }
  void forgetHashComments() { hashComments_.clear(); }

 private:
  // Passes over white space and "#" comment lines; true when anything was passed.
  bool skipSpace();
  // Passes over the "#" comment line that begins here, if one does.
  bool skipHashLine();
  void blockComment(Token* token);
  // The "//" comment that begins here, with the "//" lines that follow when it begins its line.
  void slashesComment(Token* token);
  // The "#" comment that begins here, after other text on its line.
  void hashComment(Token* token);
  LineRest restOfLine(std::size_t from, std::size_t end) const;
  // The position of the "*/" that ends a block comment whose text begins at `from`, or npos.
  std::size_t commentEnd(std::size_t from) const;

  std::vector<std::string_view> hashComments_;
};
