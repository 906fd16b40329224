#pragma once
// What the X window manager itself says of a window, for the states SDL's own flags lose.
// SDL2 takes every mapping of its window for a restore: a maximised window that comes back
// from being minimised is reported restored (and no longer maximised) although it is still
// maximised on the screen. The manager's _NET_WM_STATE is the truth.
//
// It reads through the libX11 that SDL's X11 video driver has already loaded, so the game
// links no X library and a run without a window (or on another video driver) loads none.
// Main thread only, as SDL's display connection is.

#include <optional>

struct SDL_Window;

namespace engine::x11 {

// Whether the manager keeps `window` maximised (both _NET_WM_STATE_MAXIMIZED_VERT and _HORZ);
// nothing when the window is not an X11 one or libX11 is not loaded.
std::optional<bool> maximized(SDL_Window* window);

}  // namespace engine::x11
