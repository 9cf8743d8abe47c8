// The end of a session that the host asks for: SIGTERM (a logout, a kill), SIGHUP (a closed
// terminal), SIGINT (Ctrl+C), or the desktop's session manager. The shell then ends as when
// the person closes the desktop: every view closes (a settings notebook's pages are written
// as its close writes them), the deferred saves run, and the end handler ends the program.
//
// The signal handler only writes the signal's number into a pipe (the self-pipe), which the
// core watches like any other descriptor, so that the work runs in the program's loop. When
// the signal comes while a modal window or message box is up, the session's end unwinds the
// modal loops first (pm::Core::endSession: each ends as if Escape were pressed), and the
// shell ends once they are gone. A second signal ends the program at once.
#pragma once

class WpsShell;

class WpsSessionEnd {
 public:
  // Catches the three signals for the shell until destroyed. One at a time per process.
  explicit WpsSessionEnd(WpsShell& shell);
  ~WpsSessionEnd();  // the signals' former handling comes back
  WpsSessionEnd(const WpsSessionEnd&) = delete;
  WpsSessionEnd& operator=(const WpsSessionEnd&) = delete;

  // The session manager ends the session: as a signal, from the program's loop.
  void request();
  // Whether the session's end was asked for (also by a signal that came after the loop had
  // ended), and by which signal (0: not by a signal).
  bool requested();
  int signal();
  // The exit status that tells how the program ended: 128 and the signal's number, as a
  // shell reports a program that the signal ended (143 for SIGTERM); 0 without a signal.
  int exitStatus() { return signal() != 0 ? 128 + signal_ : 0; }

 private:
  // What the pipe holds, taken.
  void take();
  // The core calls it when the pipe is readable, and again while modal loops unwind.
  long ready();

  WpsShell& shell_;
  int pipe_[2] = {-1, -1};
  bool requested_ = false;
  bool ended_ = false;
  int signal_ = 0;
};
