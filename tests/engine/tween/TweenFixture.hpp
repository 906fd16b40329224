#pragma once
// A runtime with the tween system and one scene object, stepped at 60 Hz. `now` follows the
// game time the tweens see, summed the same way they sum it.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/tween/TweenSystem.hpp"

namespace tweentest {

// A component with a value that tweens drive through a getter and setter.
class Meter : public engine::Component {
 public:
  float value = 0.0f;
  glm::vec4 colour{1.0f};
};

class TweenFixture : public ::testing::Test {
 protected:
  TweenFixture() { rt.addSystem(std::make_unique<engine::TweenSystem>()); }

  // One frame; returns the game time after it.
  double step() {
    rt.step();
    now += engine::Time::deltaTime();
    return now;
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) step();
  }
  // Frames until `seconds` of game time have passed.
  void runFor(double seconds) {
    const double end = now + seconds - 1e-9;
    while (now < end) step();
  }

  engine::Runtime rt;
  engine::GameObject* object = engine::GameObject::create("Painter");
  engine::Transform& transform = object->transform();
  double now = 0.0;
};

// The angle in degrees between two rotations.
inline double angleBetween(const glm::quat& a, const glm::quat& b) {
  const double d = std::min(1.0, std::abs(static_cast<double>(glm::dot(glm::normalize(a), glm::normalize(b)))));
  return glm::degrees(2.0 * std::acos(d));
}

}  // namespace tweentest
