// The reward panel's bursts: every enable throws its pieces out and fades them, a new enable
// replaces the last burst, and the same seed gives the same burst.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Image.hpp"
#include "game/rewards/RewardBurst.hpp"
#include "tests/engine/tween/TweenFixture.hpp"

namespace {

using game::RewardBurst;

class RewardBurstTest : public tweentest::TweenFixture {
 protected:
  RewardBurst* make(int count) {
    auto* o = engine::GameObject::create("Coins");
    o->setActive(false);
    auto* b = o->addComponent<RewardBurst>();
    b->count = count;
    b->distance = 400.0f;
    b->rise = -100.0f;
    b->seconds = 1.0f;
    return b;
  }
  std::vector<engine::GameObject*> pieces(RewardBurst& b) {
    std::vector<engine::GameObject*> out;
    for (engine::Transform* t : b.transform().children())
      if (!t->gameObject().destroyed()) out.push_back(&t->gameObject());
    return out;
  }
};

TEST_F(RewardBurstTest, ThrowsItsPiecesOutAndFadesThem) {
  RewardBurst* b = make(6);
  EXPECT_EQ(b->pieces(), 0);
  b->gameObject().setActive(true);
  ASSERT_EQ(b->pieces(), 6);
  runFor(1.0);
  for (engine::GameObject* p : pieces(*b)) {
    const glm::vec3 at = p->transform().localPosition();
    const float reach = glm::length(glm::vec2(at.x, at.y + 100.0f));
    EXPECT_GE(reach, 0.55f * 400.0f - 1.0f);
    EXPECT_LE(reach, 400.0f + 1.0f);
    EXPECT_NEAR(p->getComponent<engine::Image>()->color.a, 0.0f, 1e-4);
  }
}

TEST_F(RewardBurstTest, ANewEnableReplacesTheLastBurstWithTheSameOne) {
  RewardBurst* b = make(5);
  b->gameObject().setActive(true);
  runFor(1.0);
  std::vector<glm::vec3> first;
  for (engine::GameObject* p : pieces(*b)) first.push_back(p->transform().localPosition());
  b->gameObject().setActive(false);
  b->gameObject().setActive(true);
  EXPECT_EQ(b->pieces(), 5);
  step();  // the last burst's pieces are gone at the end of the frame
  runFor(1.0);
  std::vector<glm::vec3> second;
  for (engine::GameObject* p : pieces(*b)) second.push_back(p->transform().localPosition());
  ASSERT_EQ(second.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(glm::length(first[i] - second[i]), 0.0f, 1e-3);
}

}  // namespace
