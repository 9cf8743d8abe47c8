// The pieces of an OIDL file: plain texts, section banners and description comments,
// gathered in a buffer and written in large parts to a text-mode file (each "\n" becomes
// CR LF on disk). An absent text writes as empty.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/file.h"
#include "platform/dos/os2def.h"

// A record text as a view; an absent text is empty.
inline std::string_view TextOf(PCSZ text) {
  return text ? std::string_view(text) : std::string_view();
}
inline bool Filled(PCSZ text) { return text && text[0]; }

class OidlText {
 public:
  explicit OidlText(DosFile& file);
  ~OidlText() { flush(); }
  OidlText(const OidlText&) = delete;
  OidlText& operator=(const OidlText&) = delete;

  void put(std::string_view text) {
    buffer_.append(text);
    if (buffer_.size() >= kFlushSize) flush();
  }
  // A record text.
  void text(PCSZ text) { put(TextOf(text)); }
  // The rule line, the title line, the rule line.
  void banner(std::string_view titleLine);
  // "/*", the description, "*/" and an empty line; nothing for an empty description.
  void comment(PCSZ description);
  // Hands what the buffer holds to the file.
  void flush();

 private:
  static constexpr std::size_t kFlushSize = 64 * 1024;
  DosFile& file_;
  std::string buffer_;
};
