#pragma once
// Runs a Runtime on the browser's animation frames. start() hands the frames to the browser
// and does not return to its caller: main() unwinds to the page, which goes on calling the
// frames until the game quits or `frames` (> 0, with the fixed step) have run; a screenshot
// asked for is written in the last of them, as on the desktop.
//
// The page hears of the game through Module: onFirstFrame() after the first frame, and
// onGameQuit(code) when the frames end. Each frame's own time (from its start to the end of
// its drawing calls, in milliseconds) is kept in Module.coatworkFrameTimes for measurements,
// and Module.coatworkFramesDrawn counts the frames that drew: one whose picture did not change
// draws nothing (the page goes on showing the last one), unless `frames` is set.

#include <string>

#include "engine/core/Runtime.hpp"

namespace engine {

class WebMainLoop {
 public:
  [[noreturn]] static void start(Runtime& runtime, long frames, std::string screenshot);
};

}  // namespace engine
