// The shared rule of the layout editing helpers: a helper's rule runs on every frame of the
// layout tools' edit mode and never in play, whatever the rule does to its object.

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "game/puzzle/LayoutHelper.hpp"

namespace {

// Counts its runs, so a run that leaves the object as it was is seen as well.
class CountingHelper : public game::LayoutHelper {
 public:
  int runs = 0;
  void applyEditRule() override { ++runs; }
};

struct ModeCase {
  bool editMode;
  int frames;
  int runs;
};

TEST(LayoutHelper, RuleRunsOnEveryEditFrameAndNeverInPlay) {
  engine::LogCapture log;
  for (const ModeCase c : {ModeCase{false, 5, 0}, ModeCase{true, 1, 1}, ModeCase{true, 5, 5}}) {
    engine::Runtime runtime(engine::RuntimeOptions{.headless = true, .editMode = c.editMode});
    auto* helper = engine::GameObject::create("Board")->addComponent<CountingHelper>();
    runtime.step(c.frames);
    EXPECT_EQ(helper->runs, c.runs) << (c.editMode ? "edit mode, " : "play, ") << c.frames << " frames";
  }
}

}  // namespace
