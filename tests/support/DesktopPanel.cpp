#include "support/DesktopPanel.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace testsupport {

namespace {

// What a request says of its source in EWMH: a pager (a panel), so that the manager obeys.
constexpr long kSourcePager = 2;
constexpr long kRemove = 0;
constexpr long kAdd = 1;
// ICCCM's WM_STATE values.
constexpr long kNormalState = 1;
constexpr long kIconicState = 3;

}  // namespace

struct DesktopPanel::X {
  Display* display = nullptr;
  Window root = 0;
  Window window = 0;

  Atom atom(const char* name) const { return XInternAtom(display, name, False); }

  // A 32-bit property of `w` as longs; empty when it is not set.
  std::vector<long> longs(Window w, Atom property, Atom type) const {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(display, w, property, 0, 1024, False, type, &actualType, &format, &count, &after, &data) ==
            Success &&
        data && format == 32) {
      const long* items = reinterpret_cast<const long*>(data);
      values.assign(items, items + count);
    }
    if (data) XFree(data);
    return values;
  }

  bool hasState(const char* name) const {
    const Atom wanted = atom(name);
    for (const long s : longs(window, atom("_NET_WM_STATE"), XA_ATOM))
      if (static_cast<Atom>(s) == wanted) return true;
    return false;
  }
  bool maximized() const {
    return hasState("_NET_WM_STATE_MAXIMIZED_VERT") && hasState("_NET_WM_STATE_MAXIMIZED_HORZ");
  }
  long wmState() const {
    const Atom state = atom("WM_STATE");
    const std::vector<long> s = longs(window, state, state);
    return s.empty() ? 0 : s[0];
  }
  bool viewable() const {
    XWindowAttributes a;
    return XGetWindowAttributes(display, window, &a) != 0 && a.map_state == IsViewable;
  }

  // A client message to the root window, as EWMH asks of a panel.
  void send(const char* type, long a, long b = 0, long c = 0, long d = 0) const {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = atom(type);
    e.xclient.format = 32;
    e.xclient.data.l[0] = a;
    e.xclient.data.l[1] = b;
    e.xclient.data.l[2] = c;
    e.xclient.data.l[3] = d;
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(display);
  }

  // Where the window's own area is on the screen and how big, or nothing while it is unmapped.
  std::vector<int> geometry() const {
    XWindowAttributes a;
    if (XGetWindowAttributes(display, window, &a) == 0 || a.map_state != IsViewable) return {};
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
    return {x, y, a.width, a.height};
  }

  // Once the manager has set a state, it may still be moving the window there: waits until
  // the window has stood still for a tenth of a second, so every event of the change has been
  // sent to the program before the next request.
  bool settle() const {
    std::vector<int> last = geometry();
    auto stillSince = std::chrono::steady_clock::now();
    const auto until = stillSince + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      const std::vector<int> now = geometry();
      if (now != last) {
        last = now;
        stillSince = std::chrono::steady_clock::now();
      } else if (std::chrono::steady_clock::now() - stillSince > std::chrono::milliseconds(100)) {
        return true;
      }
    }
    return false;
  }

  bool waitFor(const std::function<bool()>& done, double seconds) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
      XSync(display, False);
      if (done()) return true;
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
};

DesktopPanel::DesktopPanel(const std::string& display) : x_(std::make_unique<X>()) {
  x_->display = XOpenDisplay(display.c_str());
  if (x_->display) x_->root = DefaultRootWindow(x_->display);
}

DesktopPanel::~DesktopPanel() {
  if (x_->display) XCloseDisplay(x_->display);
}

bool DesktopPanel::connected() const { return x_->display != nullptr; }

bool DesktopPanel::findWindow(double seconds) {
  if (!connected()) return false;
  return x_->waitFor(
             [&] {
               const std::vector<long> clients = x_->longs(x_->root, x_->atom("_NET_CLIENT_LIST"), XA_WINDOW);
               if (clients.empty()) return false;
               x_->window = static_cast<Window>(clients.front());
               return x_->viewable() && x_->wmState() == kNormalState;
             },
             seconds) &&
         x_->settle();
}

bool DesktopPanel::maximize() {
  x_->send("_NET_WM_STATE", kAdd, static_cast<long>(x_->atom("_NET_WM_STATE_MAXIMIZED_VERT")),
           static_cast<long>(x_->atom("_NET_WM_STATE_MAXIMIZED_HORZ")), kSourcePager);
  return x_->waitFor([&] { return x_->maximized(); }, 2.0) && x_->settle();
}

bool DesktopPanel::unmaximize() {
  x_->send("_NET_WM_STATE", kRemove, static_cast<long>(x_->atom("_NET_WM_STATE_MAXIMIZED_VERT")),
           static_cast<long>(x_->atom("_NET_WM_STATE_MAXIMIZED_HORZ")), kSourcePager);
  return x_->waitFor([&] { return !x_->maximized(); }, 2.0) && x_->settle();
}

bool DesktopPanel::minimize() {
  XIconifyWindow(x_->display, x_->window, DefaultScreen(x_->display));
  XFlush(x_->display);
  return x_->waitFor([&] { return x_->wmState() == kIconicState && !x_->viewable(); }, 2.0) && x_->settle();
}

bool DesktopPanel::restore() {
  x_->send("_NET_ACTIVE_WINDOW", kSourcePager, CurrentTime);
  return x_->waitFor([&] { return x_->wmState() == kNormalState && x_->viewable(); }, 2.0) && x_->settle();
}

bool DesktopPanel::close() {
  x_->send("_NET_CLOSE_WINDOW", CurrentTime, kSourcePager);
  return true;
}

}  // namespace testsupport
