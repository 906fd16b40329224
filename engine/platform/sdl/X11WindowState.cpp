#include "engine/platform/sdl/X11WindowState.hpp"

#include <SDL.h>
#include <SDL_syswm.h>  // with SDL's X11 driver, Xlib's types
#include <dlfcn.h>

namespace engine::x11 {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// The three Xlib functions needed, from the library SDL loaded (never loaded here).
struct Xlib {
  decltype(&XInternAtom) internAtom = nullptr;
  decltype(&XGetWindowProperty) getWindowProperty = nullptr;
  decltype(&XFree) free = nullptr;

  static const Xlib* loaded() {
    static const Xlib lib = [] {
      Xlib l;
      void* handle = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
      if (!handle) return l;
      l.internAtom = reinterpret_cast<decltype(&XInternAtom)>(dlsym(handle, "XInternAtom"));
      l.getWindowProperty = reinterpret_cast<decltype(&XGetWindowProperty)>(dlsym(handle, "XGetWindowProperty"));
      l.free = reinterpret_cast<decltype(&XFree)>(dlsym(handle, "XFree"));
      // The handle stays open: SDL holds the library for as long as its driver runs.
      return l;
    }();
    return lib.internAtom && lib.getWindowProperty && lib.free ? &lib : nullptr;
  }
};

}  // namespace

std::optional<bool> maximized(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  const Xlib* x = Xlib::loaded();
  if (!x) return std::nullopt;
  Display* display = info.info.x11.display;
  // Atoms are the server's: asked for once per connection (each ask is a round trip).
  static Display* atomsOf = nullptr;
  static Atom state = 0, vertical = 0, horizontal = 0;
  if (atomsOf != display) {
    state = x->internAtom(display, "_NET_WM_STATE", False);
    vertical = x->internAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    horizontal = x->internAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    atomsOf = display;
  }
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (x->getWindowProperty(display, info.info.x11.window, state, 0, 1024, False, XA_ATOM, &type, &format, &count,
                           &after, &data) != Success)
    return std::nullopt;
  bool vert = false, horz = false;
  if (data && format == 32) {
    // Format-32 properties come as longs, whatever the width of an atom.
    const auto* atoms = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; i < count; ++i) {
      vert = vert || atoms[i] == vertical;
      horz = horz || atoms[i] == horizontal;
    }
  }
  if (data) x->free(data);
  return vert && horz;
}

#else

std::optional<bool> maximized(SDL_Window*) { return std::nullopt; }

#endif

}  // namespace engine::x11
