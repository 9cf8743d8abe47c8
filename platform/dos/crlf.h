// Copying a C string into a buffer of bytes as they go to disk, each LF made CR LF: the DOS
// form of a text's line ends, made as the text is copied (the OIDL writer's record texts).
#pragma once

#include <cstddef>

// Room that each step of the copy needs before the buffer's end: a whole part of 16 bytes
// and a CR LF.
inline constexpr std::size_t kCrLfCopyRoom = 18;

struct CrLfCopy {
  const char* text;  // where the copy stopped: at the text's NUL, or at the next byte to copy
  char* out;         // the end of what was written
};

// Copies text to out until its NUL, or until fewer than kCrLfCopyRoom bytes are left before
// limit; the bytes between the result's out and limit may have been written over. The copy
// is whole when the result's text points at a NUL.
CrLfCopy CopyAsCrLf(const char* text, char* out, const char* limit);
