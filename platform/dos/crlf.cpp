#include "platform/dos/crlf.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>

namespace {

constexpr std::size_t kPart = 16;
constexpr std::uintptr_t kPageSize = 4096;

// Whether the part of kPart bytes at p lies on one page: reading it is then safe even where
// the text ends inside it, as the C library's string functions read.
bool PartStaysOnPage(const char* p) {
  return (reinterpret_cast<std::uintptr_t>(p) & (kPageSize - 1)) <= kPageSize - kPart;
}

}  // namespace

// Texts are short and many: they are copied a part of 16 bytes at a time, each part stored
// whole and the end moved past the bytes before the first NUL or LF. The bytes a part reads
// past the text lie on the same page; the reads are kept from the address checker, which does
// not know that.
__attribute__((no_sanitize_address)) CrLfCopy CopyAsCrLf(const char* text, char* out,
                                                         const char* limit) {
  const __m128i lineEnd = _mm_set1_epi8('\n');
  const __m128i nul = _mm_setzero_si128();
  while (static_cast<std::size_t>(limit - out) >= kCrLfCopyRoom) {
    if (!PartStaysOnPage(text)) {
      // Byte by byte up to the next page.
      char c = *text;
      if (c == '\0') break;
      ++text;
      if (c == '\n') *out++ = '\r';
      *out++ = c;
      continue;
    }
    __m128i part = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), part);
    auto stops = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(part, nul), _mm_cmpeq_epi8(part, lineEnd))));
    if (stops == 0) {
      text += kPart;
      out += kPart;
      continue;
    }
    auto count = static_cast<std::size_t>(__builtin_ctz(stops));
    text += count;
    out += count;
    if (*text == '\0') break;
    out[0] = '\r';
    out[1] = '\n';
    out += 2;
    ++text;
  }
  return {text, out};
}
#else
CrLfCopy CopyAsCrLf(const char* text, char* out, const char* limit) {
  while (*text != '\0' && static_cast<std::size_t>(limit - out) >= kCrLfCopyRoom) {
    char c = *text++;
    if (c == '\n') *out++ = '\r';
    *out++ = c;
  }
  return {text, out};
}
#endif
