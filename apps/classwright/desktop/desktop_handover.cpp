#include "apps/classwright/desktop/desktop_handover.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace desktop {
namespace {

// What a running desktop answers once its window is in front.
constexpr char kShown[] = "shown\n";

// How long a later start waits for the desktop that holds the lock to answer: that one may
// still be starting (a first start lays out the drive).
constexpr auto kAnswerDeadline = std::chrono::seconds(60);
constexpr auto kRetryPause = std::chrono::milliseconds(50);

// A directory that only this user reaches: this user's, not a link, no access for others.
bool OwnDirectory(const std::string& path) {
  struct stat info{};
  return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         info.st_uid == ::geteuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// $XDG_RUNTIME_DIR/classwright when the runtime directory is the user's own, else
// /tmp/classwright-UID; made with mode 0700 and checked before use.
bool PrivateDirectory(std::string* directory, std::string* problem) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string path = runtime != nullptr && runtime[0] == '/' && OwnDirectory(runtime)
                         ? std::string(runtime) + "/classwright"
                         : "/tmp/classwright-" + std::to_string(::geteuid());
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
    *problem = "cannot make " + path + ": " + std::strerror(errno);
    return false;
  }
  if (!OwnDirectory(path)) {
    *problem = path + " is not a directory of this user's alone";
    return false;
  }
  *directory = path;
  return true;
}

// Whether the socket's other end runs as this user.
bool PeerIsUser(int socket) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
         peer.uid == ::geteuid();
}

bool SocketAddress(const std::string& path, sockaddr_un* address) {
  *address = {};
  address->sun_family = AF_UNIX;
  if (path.size() >= sizeof address->sun_path) return false;
  std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
  return true;
}

enum class Asked { Shown, NoAnswer, Stranger };

// Asks the desktop that listens on the socket to show its window; it answers once it has.
Asked AskToShow(const std::string& path, std::chrono::steady_clock::time_point deadline) {
  sockaddr_un address;
  if (!SocketAddress(path, &address)) return Asked::NoAnswer;
  int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return Asked::NoAnswer;
  Asked asked = Asked::NoAnswer;
  if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    if (!PeerIsUser(socket)) {
      asked = Asked::Stranger;
    } else {
      std::string reply;
      char buffer[16];
      while (reply.size() < sizeof kShown - 1) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd wait{socket, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0) break;
        ssize_t n = ::read(socket, buffer, sizeof buffer);
        if (n <= 0) break;
        reply.append(buffer, static_cast<std::size_t>(n));
      }
      if (reply == kShown) asked = Asked::Shown;
    }
  }
  ::close(socket);
  return asked;
}

}  // namespace

DesktopHandover::DesktopHandover() = default;

DesktopHandover::~DesktopHandover() {
  stopListening();
  if (lock_ >= 0) ::close(lock_);
}

void DesktopHandover::stopListening() {
  notifier_.reset();
  if (listening_ < 0) return;
  ::unlink(socketPath_.c_str());
  ::close(listening_);
  listening_ = -1;
}

DesktopHandover::Claim DesktopHandover::claim(const std::string& driveDirectory) {
  struct stat drive{};
  if (::stat(driveDirectory.c_str(), &drive) != 0) {
    problem_ = "cannot read " + driveDirectory + ": " + std::strerror(errno);
    return Claim::Unguarded;
  }
  std::string directory;
  if (!PrivateDirectory(&directory, &problem_)) return Claim::Unguarded;
  char key[64];
  std::snprintf(key, sizeof key, "/desktop-%llx-%llx",
                static_cast<unsigned long long>(drive.st_dev),
                static_cast<unsigned long long>(drive.st_ino));
  std::string lockPath = directory + key + ".lock";
  socketPath_ = directory + key + ".socket";
  sockaddr_un address;
  if (!SocketAddress(socketPath_, &address)) {
    problem_ = "the socket path " + socketPath_ + " is too long";
    return Claim::Unguarded;
  }
  // Not inherited by the programs that sessions start, which may outlive the desktop.
  lock_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lock_ < 0) {
    problem_ = "cannot open " + lockPath + ": " + std::strerror(errno);
    return Claim::Unguarded;
  }
  auto deadline = std::chrono::steady_clock::now() + kAnswerDeadline;
  while (true) {
    if (::flock(lock_, LOCK_EX | LOCK_NB) == 0) {
      // A killed holder's socket file stays behind; the new holder's replaces it.
      ::unlink(socketPath_.c_str());
      return Claim::Held;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) {
      problem_ = "cannot lock " + lockPath + ": " + std::strerror(errno);
      ::close(lock_);
      lock_ = -1;
      return Claim::Unguarded;
    }
    Asked asked = AskToShow(socketPath_, deadline);
    if (asked == Asked::Shown) break;
    if (asked == Asked::Stranger) {
      problem_ = socketPath_ + " belongs to another user";
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      problem_ = "the desktop that has this drive open does not answer";
      break;
    }
    std::this_thread::sleep_for(kRetryPause);
  }
  ::close(lock_);
  lock_ = -1;
  return problem_.empty() ? Claim::HandedOver : Claim::NoAnswer;
}

bool DesktopHandover::listen(std::function<void()> show) {
  sockaddr_un address;
  if (lock_ < 0 || !SocketAddress(socketPath_, &address)) return false;
  int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (socket < 0 ||
      ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(socket, 8) != 0) {
    problem_ = "cannot listen on " + socketPath_ + ": " + std::strerror(errno);
    if (socket >= 0) ::close(socket);
    return false;
  }
  // The directory keeps others out already; the socket itself is the user's alone too.
  ::chmod(socketPath_.c_str(), 0600);
  listening_ = socket;
  show_ = std::move(show);
  notifier_ = std::make_unique<QSocketNotifier>(listening_, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { answer(); });
  return true;
}

void DesktopHandover::answer() {
  while (true) {
    int peer = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (peer < 0) return;
    // Another user's program gets nothing: no window shown, no answer.
    if (PeerIsUser(peer)) {
      show_();
      ::send(peer, kShown, sizeof kShown - 1, MSG_NOSIGNAL);
    }
    ::close(peer);
  }
}

}  // namespace desktop
