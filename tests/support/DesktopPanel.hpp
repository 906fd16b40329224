#pragma once
// What a desktop's panel and title bar do to another program's window, over X: maximise it,
// minimise it, bring it back from the panel, close it. The requests go to the window manager
// (EWMH client messages, the way a panel sends them), so the window goes through the same
// events as when a player clicks; each call waits until the manager has done it.
//
// Used by the tests that run the game under a real window manager (Xvfb and openbox).

#include <memory>
#include <string>

namespace testsupport {

class DesktopPanel {
 public:
  // Connects to `display` (":3"); connected() is false when it cannot.
  explicit DesktopPanel(const std::string& display);
  ~DesktopPanel();
  DesktopPanel(const DesktopPanel&) = delete;
  DesktopPanel& operator=(const DesktopPanel&) = delete;

  bool connected() const;
  // Waits, up to `seconds`, for the manager to show a window it manages; later calls act on it.
  bool findWindow(double seconds);
  // Each asks the manager and waits, up to two seconds, until the window is in that state and
  // stands still.
  bool maximize();
  bool unmaximize();
  bool minimize();
  // From the panel: the window comes back as it was (maximised, if it was).
  bool restore();
  // The title bar's close button: the program is asked to quit.
  bool close();

 private:
  struct X;
  std::unique_ptr<X> x_;
};

}  // namespace testsupport
