/*
 * Gathers the file's bytes in one buffer, which goes to the file when the next piece does not fit,
 * on flush and at destruction.
 */
#include "quillery/generate/oidltext.h"

OidlText::OidlText(DosFile& file)
    : file_(file), buffer_(std::make_unique_for_overwrite<char[]>(kBufferSize)) {}

void OidlText::text(std::string_view text) {
  while (!text.empty()) {
    const char* lineEnd = static_cast<const char*>(std::memchr(text.data(), '\n', text.size()));
    if (!lineEnd) {
      append(text.data(), text.size());
      return;
    }
    std::size_t count = static_cast<std::size_t>(lineEnd - text.data());
    append(text.data(), count);
    append("\r\n", 2);
    // Drops the line feed too: "ab\ncd" has written "ab" and CR LF, and "cd" remains.
    text.remove_prefix(count + 1);
  }
}

void OidlText::banner(OidlBytes titleLine) {
  constexpr OidlBytes kRuleLine =
      "#*******************************************************************\n"_oidl;
  put(kRuleLine);
  put(titleLine);
  put(kRuleLine);
}

void OidlText::appendAfterFlush(const char* data, std::size_t size) {
  // Earlier bytes must go first, or a large piece written directly would overtake them.
  flush();
  if (size > kBufferSize) {
    file_.write(data, size);
    return;
  }
  std::memcpy(buffer_.get(), data, size);
  end_ = size;
}

void OidlText::flush() {
  if (end_ > 0) file_.write(buffer_.get(), end_);
  end_ = 0;
}
