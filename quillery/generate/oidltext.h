// The pieces of an OIDL file: fixed texts, record texts, section banners and description
// comments, gathered in a buffer as the file's bytes (each "\n" as CR LF) and written in large
// parts to a file open in binary mode. An absent text writes as empty.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/dos/crlf.h"
#include "platform/dos/file.h"
#include "platform/dos/os2def.h"

// A record text as a view; an absent text is empty.
inline std::string_view TextOf(PCSZ text) {
  return text ? std::string_view(text) : std::string_view();
}
inline bool Filled(PCSZ text) { return text && text[0]; }

// A fixed text of the file as its bytes on disk, written "text"_oidl: each "\n" of the literal
// is made CR LF when the program is compiled.
struct OidlBytes {
  std::string_view bytes;
};

template <std::size_t N>
struct OidlLiteral {
  consteval OidlLiteral(const char (&text)[N]) {
    for (std::size_t i = 0; i + 1 < N; ++i) {
      if (text[i] == '\n') bytes[size++] = '\r';
      bytes[size++] = text[i];
    }
  }
  char bytes[2 * N] = {};
  std::size_t size = 0;
};

template <OidlLiteral Literal>
consteval OidlBytes operator""_oidl() {
  return {std::string_view(Literal.bytes, Literal.size)};
}

// A fixed text of at most 16 bytes, kept in a block of 16 that is copied whole: a modifier
// taken from a table costs one copy of constant size instead of a call.
struct OidlShortBytes {
  consteval OidlShortBytes(OidlBytes text) : size(static_cast<unsigned char>(text.bytes.size())) {
    if (text.bytes.size() > sizeof bytes) throw "a short text holds at most 16 bytes";
    for (std::size_t i = 0; i < text.bytes.size(); ++i) bytes[i] = text.bytes[i];
  }
  char bytes[16] = {};
  unsigned char size;
};

class OidlText {
 public:
  explicit OidlText(DosFile& file);
  ~OidlText() { flush(); }
  OidlText(const OidlText&) = delete;
  OidlText& operator=(const OidlText&) = delete;

  [[gnu::always_inline]] void put(OidlBytes piece) {
    append(piece.bytes.data(), piece.bytes.size());
  }
  [[gnu::always_inline]] void put(const OidlShortBytes& piece) {
    if (kBufferSize - end_ < sizeof piece.bytes) flush();
    std::memcpy(buffer_.get() + end_, piece.bytes, sizeof piece.bytes);
    end_ += piece.size;
  }
  // A record text, its line ends made CR LF as it is copied.
  [[gnu::always_inline]] void text(PCSZ text) {
    if (!text) return;
    for (;;) {
      char* buffer = buffer_.get();
      CrLfCopy copied = CopyAsCrLf(text, buffer + end_, buffer + kBufferSize);
      end_ = static_cast<std::size_t>(copied.out - buffer);
      if (*copied.text == '\0') return;
      text = copied.text;
      flush();
    }
  }
  void text(std::string_view text);
  // The rule line, the title line, the rule line.
  void banner(OidlBytes titleLine);
  // "/*", the description, "*/" and an empty line; nothing for an empty description.
  [[gnu::always_inline]] void comment(PCSZ description) {
    if (!Filled(description)) return;
    put("/*\n"_oidl);
    text(description);
    put("\n*/\n\n"_oidl);
  }
  // Hands what the buffer holds to the file.
  void flush();

 private:
  // Parts of more than the file's own buffer go to the host as they are, without a copy.
  static constexpr std::size_t kBufferSize = 128 * 1024;

  // Bytes as they go to disk. Inlined at each of the writer's many calls, also across the
  // libraries where the optimiser would weigh them against the size of the whole program.
  [[gnu::always_inline]] void append(const char* data, std::size_t size) {
    if (size > kBufferSize - end_) {
      appendAfterFlush(data, size);
      return;
    }
    std::memcpy(buffer_.get() + end_, data, size);
    end_ += size;
  }
  void appendAfterFlush(const char* data, std::size_t size);

  DosFile& file_;
  std::unique_ptr<char[]> buffer_;
  std::size_t end_ = 0;
};
