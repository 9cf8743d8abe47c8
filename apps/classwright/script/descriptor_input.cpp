#include "apps/classwright/script/descriptor_input.h"

#include "platform/pm/core.h"

#include <unistd.h>

#include <cerrno>

namespace script {

DescriptorInput::int_type DescriptorInput::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  for (;;) {
    if (!pm::Core::get().waitReadable(fd_)) return traits_type::eof();
    ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
    if (got > 0) {
      setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
      return traits_type::to_int_type(*gptr());
    }
    // A descriptor without O_NONBLOCK is ready when poll says so; EAGAIN comes only from one
    // that another reader emptied first.
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    return traits_type::eof();
  }
}

}  // namespace script
