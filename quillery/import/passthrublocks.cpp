/*
 * The first block with text sets its page's placement and line, and later blocks are measured
 * against these, so call order matters.
 */
#include "quillery/import/passthrublocks.h"

#include <string>

void AddPassthruBlock(int page, std::string_view target, LONG precede, std::string_view text,
                      int line, ClassDefinition* d, ImportProblems* problems) {
  // An empty block gives no warning and leaves the page free for a later one.
  if (text.empty()) return;
  ImportedPassthru& passthru = d->passthru[page];
  if (!passthru.present) {
    passthru = {true, precede, text, line};
    return;
  }
  std::string at = " on line " + std::to_string(passthru.line);
  if (passthru.precedeFlag != precede) {
    problems->warning(line, "a second passthru block for " + std::string(target) +
                                ", placed otherwise than the block" + at +
                                ": its page holds one block, this one is left out");
    return;
  }
  problems->warning(line, "a second passthru block for " + std::string(target) +
                              ": joined to the block" + at + ", as its page holds one");
  // "A" and then "B" give "A\nB"; the line stays the first block's, so a third block's warning
  // names it too.
  passthru.text = d->keep(std::string(passthru.text) + "\n" + std::string(text));
}
