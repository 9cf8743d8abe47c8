// One desktop per drive C:. The desktop that starts first on a drive holds the drive's lock
// (flock on a lock file) and, once its window is up, answers on the drive's socket; a later
// start of the desktop on the same drive finds the lock held, asks the running desktop
// through the socket to bring its window to the front, and ends. "The same drive" is the
// same host directory, whatever its spelling: the names carry its device and inode. Both
// live in a directory of the user's alone ($XDG_RUNTIME_DIR/classwright, else
// /tmp/classwright-UID, mode 0700, its owner and mode checked), and each side accepts only
// a peer of the same user (SO_PEERCRED). A killed desktop's lock goes with it (the kernel
// drops the flock); its socket file is replaced by the next holder of the lock.
#pragma once

#include <functional>
#include <memory>
#include <string>

class QSocketNotifier;

namespace desktop {

class DesktopHandover {
public:
  enum class Claim {
    Held,        // this process is the drive's desktop
    HandedOver,  // the running desktop showed its window: this start ends
    NoAnswer,    // the lock is held, but its holder did not answer: problem() says why
    Unguarded,   // no lock to take (no directory of the user's alone, ...): problem() says why
  };

  DesktopHandover();
  // The socket goes before the lock, so that a next holder's socket stays.
  ~DesktopHandover();
  DesktopHandover(const DesktopHandover&) = delete;
  DesktopHandover& operator=(const DesktopHandover&) = delete;

  // Takes the lock of the drive whose host directory is given, or hands over to the desktop
  // that holds it. A desktop that holds the lock but does not listen yet (it is starting)
  // is waited for, and one that ends meanwhile leaves the lock to this start.
  Claim claim(const std::string& driveDirectory);
  // What kept claim() from holding the lock or handing over.
  const std::string& problem() const { return problem_; }

  // Whether this process holds the drive's lock.
  bool claimed() const { return lock_ >= 0; }
  // With the lock held: answers each later start on the socket by calling show, then
  // telling it that the window was shown. False, with problem(), when it cannot listen.
  bool listen(std::function<void()> show);
  // No more answers: the socket goes (the lock stays until this object goes). Called before
  // the application object goes, which the socket's notifier needs.
  void stopListening();

private:
  void answer();

  std::string socketPath_;
  std::string problem_;
  int lock_ = -1;
  int listening_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
  std::function<void()> show_;
};

}  // namespace desktop
