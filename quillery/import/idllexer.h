// The tokens of a SOM IDL file, one at a time, each with the line it begins on: words
// (identifiers and numbers), quoted literals, single characters of punctuation, comments and
// preprocessor lines. Line ends are "\n" or CR LF (a CR is white space). A "#" first on its
// line begins a preprocessor line, which ends at the line's end or where a comment begins on
// it; a "//#" comment is a note (IBM's form for remarks that are no descriptions); lines that
// begin with "//" one after another are one comment, but a note stands alone.
#pragma once

#include <string_view>

#include "quillery/import/oidllexer.h"
#include "quillery/import/textcursor.h"

class IdlLexer : public TextCursor {
 public:
  // The text must outlive the tokens.
  explicit IdlLexer(std::string_view text) : TextCursor(text) {}

  // The next token, into *token.
  void next(Token* token);

 private:
  void skipSpace(Token* token);
  void directive(Token* token);
  void literal(Token* token);
  void blockComment(Token* token);
  void slashesComment(Token* token);
};
