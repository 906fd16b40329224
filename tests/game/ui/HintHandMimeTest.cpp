// The swipe hint's hand glides from one side of its rest to the other and back while the hint
// shows, eased like a finger, and is back at rest once the hint goes.

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ui/HintHandMime.hpp"

namespace {

TEST(HintHandMime, GlidesToAndFroWhileShownAndRestsWhenHidden) {
  engine::Runtime rt;
  rt.addSystem(std::make_unique<engine::TweenSystem>());
  engine::GameObject* hand = engine::GameObject::create("Hand");
  engine::RectTransform& rect = engine::RectTransform::of(*hand);
  rect.anchoredPosition = {0.0f, 46.0f};
  auto* mime = hand->addComponent<game::HintHandMime>();
  // 90 units to each side, 0.8 s each way, in-out sine: the middle at 0.4 s, the far side at
  // 0.8 s, back on the near side at 1.6 s.
  EXPECT_FLOAT_EQ(mime->reach, 90.0f);
  EXPECT_FLOAT_EQ(mime->secondsPerWay, 0.8f);
  EXPECT_NEAR(rect.anchoredPosition.x, -90.0f, 1e-3f);
  rt.runFor(0.4);
  EXPECT_NEAR(rect.anchoredPosition.x, 0.0f, 2.0f);
  rt.runFor(0.4);
  EXPECT_NEAR(rect.anchoredPosition.x, 90.0f, 0.5f);
  rt.runFor(0.8);
  EXPECT_NEAR(rect.anchoredPosition.x, -90.0f, 0.5f);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 46.0f) << "it moves along the arrows only";

  hand->setActive(false);
  EXPECT_EQ(rect.anchoredPosition, glm::vec2(0.0f, 46.0f)) << "back at rest when the hint goes";
  rt.runFor(0.5);
  EXPECT_EQ(rect.anchoredPosition, glm::vec2(0.0f, 46.0f)) << "and the glide has stopped";
  hand->setActive(true);
  EXPECT_NEAR(rect.anchoredPosition.x, -90.0f, 1e-3f) << "shown again, it starts from the near side";
}

}  // namespace
