#pragma once
// The developer scene "Screens": the gameplay screens over the sky, run through the level's
// screen changes on a timeline so that each can be looked at (and captured with --frames):
//
//   0 s     the menu over the HUD                   (--frames 20)
//   0.7 s   the menu fades out, the swipe hint in   (--frames 70)
//   1.2 s   the level-complete screen comes in      (--frames 200: everything has landed)
//
// Pressing NEXT plays it again.

namespace game {

void buildScreensScene();

}  // namespace game
