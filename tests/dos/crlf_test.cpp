// The copy of texts as bytes on disk: each LF as CR LF, the whole text or up to the room that
// is left, and never a read of a page past the text's end.
#include "platform/dos/crlf.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// A text of the given length with LFs at several places, the last byte among them.
std::string Text(std::size_t length) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i)
    text.push_back(i % 7 == 3 || i + 1 == length ? '\n' : static_cast<char>('a' + i % 26));
  return text;
}

std::string AsCrLf(const std::string& text) {
  std::string bytes;
  for (char c : text) {
    if (c == '\n') bytes.push_back('\r');
    bytes.push_back(c);
  }
  return bytes;
}

// Texts that end right before a page that no program may read come whole, at every length.
TEST(CrLfCopy, ReadsATextThatEndsAtAPageEdgeToItsEndOnly) {
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  void* mapped =
      ::mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mapped, MAP_FAILED);
  char* pages = static_cast<char*>(mapped);
  ASSERT_EQ(::mprotect(pages + page, page, PROT_NONE), 0);
  std::vector<char> out(256);
  for (std::size_t length = 0; length <= 40; ++length) {
    std::string text = Text(length);
    char* placed = pages + page - length - 1;
    text.copy(placed, length);
    placed[length] = '\0';
    CrLfCopy copied = CopyAsCrLf(placed, out.data(), out.data() + out.size());
    EXPECT_EQ(copied.text, placed + length);
    EXPECT_EQ(std::string(out.data(), copied.out), AsCrLf(text)) << length;
  }
  ::munmap(mapped, 2 * page);
}

// With little room the copy stops early and goes on where it stopped, never past the room.
TEST(CrLfCopy, StopsWhereTheRoomEndsAndGoesOnFromThere) {
  for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 40u, 100u}) {
    std::string text = Text(length);
    for (std::size_t room = kCrLfCopyRoom; room <= kCrLfCopyRoom + 20; ++room) {
      std::string bytes;
      const char* next = text.c_str();
      std::vector<char> buffer(room + 8, '#');
      for (int steps = 0; steps < 1000; ++steps) {
        CrLfCopy copied = CopyAsCrLf(next, buffer.data(), buffer.data() + room);
        ASSERT_EQ(std::string(buffer.data() + room, buffer.data() + room + 8), "########");
        bytes.append(buffer.data(), copied.out);
        next = copied.text;
        if (*next == '\0') break;
      }
      EXPECT_EQ(bytes, AsCrLf(text)) << length << " bytes, room " << room;
    }
    char out[kCrLfCopyRoom - 1];
    CrLfCopy none = CopyAsCrLf(text.c_str(), out, out + sizeof out);
    EXPECT_EQ(none.text, text.c_str());
    EXPECT_EQ(none.out, out);
  }
}

}  // namespace
