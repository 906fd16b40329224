#pragma once
// The developer scene "Screens": the level's screens over the sky, exactly as the gameplay
// scene stacks and shows them (both get them from LevelScreens), run through the level flow's
// screen changes on a timeline so that each can be looked at (and captured with --frames):
//
//   0 s     the menu under the HUD                  (--frames 20)
//   0.7 s   the menu fades out, the swipe hint in   (--frames 70)
//   1.2 s   the level-complete screen comes in      (--frames 200: everything has landed)
//   3.5 s   the toast the double-reward button gives when no video can play (--frames 260),
//           gone at 6.7 s
//   7.0 s   the settings popup                      (--frames 460)
//   9.0 s   the rate popup, no star chosen yet      (--frames 620)
//
// The timeline is what the level flow does in level 1 (the hint at once). It runs on the
// object named screensTimeline; destroying that object stops it. Pressing NEXT plays it again.

namespace game {

inline constexpr const char* screensTimeline = "ScreensTimeline";

void buildScreensScene();

}  // namespace game
