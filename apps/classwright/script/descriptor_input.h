// A script read from a descriptor (standard input, a pipe, a terminal) as a stream. While no
// line has come, the wait for it is the core's (pm::Core::waitReadable), so that the watched
// descriptors are served meanwhile: another program's changes show, and a signal that ends the
// session ends it at once instead of after the next line. When the session ends, the script
// ends.
#pragma once

#include <array>
#include <streambuf>

namespace script {

class DescriptorInput : public std::streambuf {
 public:
  explicit DescriptorInput(int fd) : fd_(fd) {}

 protected:
  int_type underflow() override;

 private:
  int fd_;
  std::array<char, 4096> buffer_{};
};

}  // namespace script
