// The node tween helpers: steps land in the order written, a named sequence is found while it
// plays (the newer of two), the wobble's timing, disabling stops later callbacks, colour
// steps and their absence, the autocreate start.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/rewards/Tamsel/Node.hpp"
#include "game/rewards/Tamsel/Node_Color.hpp"
#include "game/rewards/Tamsel/Node_Rotation.hpp"
#include "game/rewards/Tamsel/Tweener_Color.hpp"
#include "game/rewards/Tamsel/Tweener_Delay.hpp"
#include "game/rewards/Tamsel/Tweener_Misc.hpp"
#include "game/rewards/Tamsel/Tweener_Rotate.hpp"
#include "tests/engine/tween/TweenFixture.hpp"

namespace {

using game::Tamsel::Node;
using game::Tamsel::Node_Color;
using game::Tamsel::Node_Rotation;
using game::Tamsel::Tweener_Color;
using game::Tamsel::Tweener_Delay;
using game::Tamsel::Tweener_Misc;
using game::Tamsel::Tweener_Rotate;

// Supplies nodes on fresh objects and the frame counter; at 60 Hz the tests turn seconds into
// exact frame numbers.
class TamselTest : public tweentest::TweenFixture {
 protected:
  Node* makeNode(const char* name, bool autocreate = true) {
    auto* o = engine::GameObject::create(name);
    auto* n = o->addComponent<Node>();
    // On by default, because a node without it hides when it starts and hiding stops its
    // sequences.
    n->autocreate = autocreate;
    return n;
  }
  long frame() const { return engine::Time::frameCount(); }
};

TEST_F(TamselTest, StepsPlayInTheOrderWrittenAndTheSequenceFollowsThem) {
  Node* node = makeNode("Disc");
  std::vector<std::string> events;
  long firstAt = 0, secondAt = 0;
  // The braces matter: elements of a braced list are evaluated left to right, while the order of
  // ordinary function arguments is unspecified. The helpers therefore run in the order they are
  // written.
  node->Sequence({Tweener_Rotate::RotateBy(*node, 0.5, 0, 0, -90),
                  Tweener_Misc::Finish(*node, [&] { firstAt = frame(); }), Tweener_Delay::Delay(*node, 0.5),
                  Tweener_Misc::Finish(*node, [&] { secondAt = frame(); })});
  // `sequence` holds the one still being built and is empty once Sequence returns; the finished
  // one is kept in `sequences`.
  EXPECT_FALSE(node->sequence.has_value());  // closed
  ASSERT_EQ(node->sequences.size(), 1u);
  runFor(0.5);
  // 0.5 s at 60 Hz is 30 frames: the callback fires in the frame that completes the turn, with no
  // extra frame between steps.
  EXPECT_EQ(firstAt, 30);
  // A turn of -90 degrees reads back as 270.
  EXPECT_NEAR(node->transform().localEulerAngles().z, 270.0f, 1e-3);
  runFor(0.5);
  EXPECT_EQ(secondAt, 60);
  // The next step opens a new sequence.
  node->Sequence({Tweener_Delay::Delay(*node, 0.1)});
  EXPECT_EQ(node->sequences.size(), 2u);
}

TEST_F(TamselTest, GetTweenFindsTheNewestPlayingSequenceOfThatNameAndNoneOnceItCompleted) {
  Node* node = makeNode("Pointer");
  node->Sequence({Tweener_Delay::Delay(*node, 1.0), Tweener_Misc::Name(*node, "animation")});
  node->Sequence({Tweener_Delay::Delay(*node, 0.5), Tweener_Misc::Name(*node, "animation")});
  node->Sequence({Tweener_Delay::Delay(*node, 2.0), Tweener_Misc::Name(*node, "other")});
  step();
  auto found = node->GetTween("animation");
  ASSERT_TRUE(found.has_value());
  // Index 1 is the later of the two "animation" sequences. "other" at index 2 is newer still, but
  // its name does not match.
  EXPECT_EQ(found->handle(), node->sequences[1].handle());
  runFor(0.5);
  // The newer one completed: the older one is found.
  found = node->GetTween("animation");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->handle(), node->sequences[0].handle());
  runFor(0.5);
  EXPECT_FALSE(node->GetTween("animation").has_value());
  EXPECT_TRUE(node->GetTween("other").has_value());
  EXPECT_EQ(node->sequences.size(), 3u);  // completed ones stay in the list
}

TEST_F(TamselTest, TheWobbleTurnsForThreePointNineSecondsAndEndsWhereItStarted) {
  Node* node = makeNode("Pointer");
  // Starting at 10 rather than 0 lets the last check tell a return to the start from a reset to
  // zero.
  Node_Rotation::SetRotation(*node, 10.0);
  float lowest = 10.0f;
  // One loop is 0.05 s down and 0.05 s back, so 39 loops make 3.9 s. The pointer swings from 10 to
  // -10, and because each loop ends where it began, restarting causes no jump.
  node->Sequence({Tweener_Rotate::RotateBy(*node, 0.05, 0, 0, -20), Tweener_Rotate::RotateBy(*node, 0.05, 0, 0, 20),
                  Tweener_Misc::Loops(*node, 39, engine::LoopType::Restart), Tweener_Misc::Name(*node, "animation")});
  auto s = node->GetTween("animation");
  ASSERT_TRUE(s.has_value());
  EXPECT_NEAR(s->duration(), 3.9, 1e-6);
  while (now < 3.85) {
    step();
    float z = node->transform().localEulerAngles().z;
    // Angles below zero read back as 350 and the like; without this the minimum would never drop
    // under zero.
    if (z > 180.0f) z -= 360.0f;
    lowest = std::min(lowest, z);
    EXPECT_TRUE(node->GetTween("animation").has_value()) << now;
  }
  EXPECT_LT(lowest, -9.0f);  // it swung down to about -10
  runFor(0.1);
  EXPECT_FALSE(node->GetTween("animation").has_value());
  EXPECT_NEAR(node->transform().localEulerAngles().z, 10.0f, 1e-3);
}

TEST_F(TamselTest, DisablingANodeMidSequenceStopsItsLaterCallbacksButNotAButtonAnimation) {
  Node* node = makeNode("Segment");
  int early = 0, late = 0, button = 0;
  // The first callback sits at the very start of its sequence and fires before the node is
  // disabled; the second, at 0.5 s, must not.
  node->Sequence({Tweener_Misc::Finish(*node, [&] { ++early; }), Tweener_Delay::Delay(*node, 0.5),
                  Tweener_Misc::Finish(*node, [&] { ++late; })});
  node->Sequence({Tweener_Delay::Delay(*node, 0.5), Tweener_Misc::Finish(*node, [&] { ++button; }),
                  Tweener_Misc::Name(*node, "button.animation")});
  runFor(0.25);
  EXPECT_EQ(early, 1);
  node->gameObject().setActive(false);
  // Disabling drops the node's sequences from the list except the one named "button.animation",
  // which plays on and calls back while the object is inactive.
  ASSERT_EQ(node->sequences.size(), 1u);
  EXPECT_EQ(node->sequences[0].stringId(), "button.animation");
  runFor(0.5);
  EXPECT_EQ(late, 0);
  EXPECT_EQ(button, 1);
}

TEST_F(TamselTest, ColourStepsTweenTheImageAndGetColorReadsItAtBuildTime) {
  // The record is filled when the node wakes: the image comes first.
  auto* o = engine::GameObject::create("Segment2");
  auto* img2 = o->addComponent<engine::Image>();
  img2->color = {0.9f, 0.2f, 0.3f, 1.0f};
  Node* n2 = o->addComponent<Node>();
  n2->autocreate = true;  // else it hides when it starts, and its sequences stop
  // GetColor runs while the list is being built, before any frame, so it returns the original
  // colour. Read when its step plays, it would give the white of the first step.
  n2->Sequence({Tweener_Color::Color(*n2, 0.1, 1, 1, 1, 1), Tweener_Color::Color(*n2, 0.1, Node_Color::GetColor(*n2))});
  runFor(0.1);
  EXPECT_NEAR(img2->color.g, 1.0f, 1e-5);
  runFor(0.1);
  EXPECT_NEAR(img2->color.r, 0.9f, 1e-5);
  EXPECT_NEAR(img2->color.g, 0.2f, 1e-5);
  EXPECT_NEAR(img2->color.b, 0.3f, 1e-5);
}

TEST_F(TamselTest, ColourOnANodeWithNothingToColourAppendsNothing) {
  Node* node = makeNode("Empty");
  // With no image or text to read, the colour falls back to opaque black.
  EXPECT_EQ(Node_Color::GetColor(*node), glm::vec4(0, 0, 0, 1));
  long at = 0;
  node->Sequence({Tweener_Color::Color(*node, 0.5, 1, 1, 1, 1), Tweener_Delay::Delay(*node, 0.2),
                  Tweener_Misc::Finish(*node, [&] { at = frame(); })});
  runFor(0.2);
  // 0.2 s is 12 frames. Had the colour step taken up its 0.5 s, the callback would come at frame
  // 42.
  EXPECT_EQ(at, 12);
}

TEST_F(TamselTest, ANodeShowsWhenItStartsOnlyWithAutocreate) {
  Node* shown = makeNode("Shown", true);
  Node* hidden = makeNode("Hidden", false);
  // Both objects are active until this first frame, in which each node decides whether to stay
  // shown; `states.create` records the outcome.
  step();
  EXPECT_TRUE(shown->gameObject().activeSelf());
  EXPECT_TRUE(shown->states.create);
  EXPECT_FALSE(hidden->gameObject().activeSelf());
  EXPECT_FALSE(hidden->states.create);
}

TEST_F(TamselTest, SetRotationDropsXAndY) {
  Node* node = makeNode("Disc");
  // X and y are given values first, since the check would prove nothing on a node that was never
  // tilted.
  node->transform().setLocalEulerAngles({30, 40, 50});
  Node_Rotation::SetRotation(*node, -0.631);
  const glm::vec3 e = node->transform().localEulerAngles();
  EXPECT_NEAR(e.x, 0.0f, 1e-3);
  EXPECT_NEAR(e.y, 0.0f, 1e-3);
  // -0.631 read back in the range 0 to 360.
  EXPECT_NEAR(e.z, 359.369f, 1e-3);
}

}  // namespace
