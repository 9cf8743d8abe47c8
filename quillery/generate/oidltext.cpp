#include "quillery/generate/oidltext.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

OidlText::OidlText(DosFile& file)
    : file_(file), buffer_(std::make_unique_for_overwrite<char[]>(kBufferSize)) {}

#if defined(__SSE2__)
namespace {

constexpr std::size_t kPart = 16;
constexpr std::uintptr_t kPageSize = 4096;

// Whether the part of kPart bytes at p lies on one page: reading it is then safe even where
// the text ends inside it, as the C library's string functions read.
bool PartStaysOnPage(const char* p) {
  return (reinterpret_cast<std::uintptr_t>(p) & (kPageSize - 1)) <= kPageSize - kPart;
}

}  // namespace

// Record texts are short and many: they are copied a part of 16 bytes at a time, each part
// stored whole and the buffer's end moved past the bytes before the first NUL or LF. The bytes
// a part reads past the text belong to the same page; the reads are kept from the address
// checker, which does not know that.
__attribute__((no_sanitize_address)) void OidlText::text(PCSZ text) {
  if (!text) return;
  const __m128i lineEnd = _mm_set1_epi8('\n');
  const __m128i nul = _mm_setzero_si128();
  // The buffer and its end in locals: a byte stored may alias the members otherwise.
  char* const buffer = buffer_.get();
  std::size_t end = end_;
  for (;;) {
    if (kBufferSize - end < kPart + 2) {  // room for a whole part and a CR LF
      end_ = end;
      flush();
      end = end_;
    }
    char* out = buffer + end;
    if (!PartStaysOnPage(text)) {
      // Byte by byte up to the next page.
      char c = *text++;
      if (c == '\0') break;
      if (c == '\n') {
        out[0] = '\r';
        out[1] = '\n';
        end += 2;
      } else {
        out[0] = c;
        ++end;
      }
      continue;
    }
    __m128i part = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), part);
    auto stops = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(part, nul), _mm_cmpeq_epi8(part, lineEnd))));
    if (stops == 0) {
      text += kPart;
      end += kPart;
      continue;
    }
    auto count = static_cast<std::size_t>(__builtin_ctz(stops));
    text += count;
    end += count;
    if (*text == '\0') break;
    out[count] = '\r';
    out[count + 1] = '\n';
    end += 2;
    ++text;
  }
  end_ = end;
}
#else
void OidlText::text(PCSZ text) {
  if (!text) return;
  for (;;) {
    const char* lineEnd = strchrnul(text, '\n');
    append(text, static_cast<std::size_t>(lineEnd - text));
    if (!*lineEnd) return;
    append("\r\n", 2);
    text = lineEnd + 1;
  }
}
#endif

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
