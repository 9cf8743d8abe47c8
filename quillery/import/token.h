// The tokens that the lexers of OIDL and IDL give: words, punctuation, comments and, in IDL,
// quoted literals and preprocessor lines, each with the line it begins on.
#pragma once

#include <string_view>

enum class TokenKind {
  Word,       // a run of characters that are neither white space nor punctuation
  Punct,      // OIDL: one of : ; , = ( ) < > "; IDL: any other character of its own
  Comment,    // a comment of one of the forms below
  String,     // IDL: a quoted literal; the text is what the quotes hold, as written
  Directive,  // IDL: a preprocessor line; the text follows its "#", up to a comment
  End,
  Error,      // the text says what is wrong
};

enum class CommentForm : unsigned char {
  Block,    // "/* */": the text is what it holds, without the frame (CommentText)
  Slashes,  // "//": the text is the comment's lines from the first "//" on (SlashesText)
  Hash,     // "#" after other text on its line: the text is the rest of the line
  Note,     // IDL: "//#", a note that is no description; the text follows the "//#"
};

struct Token {
  TokenKind kind = TokenKind::End;
  CommentForm form = CommentForm::Block;  // of a comment
  std::string_view text;
  int line = 0;
  bool spaced = false;  // white space or a comment comes before it
  bool is(char punct) const { return kind == TokenKind::Punct && text[0] == punct; }
};
