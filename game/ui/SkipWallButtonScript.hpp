#pragma once
// The skip-wall button's face for the platform it runs on: iOS shows iosContent, every other
// platform (Android, and the desktop build) shows androidContent. The choice is made when the
// button first wakes, before it is drawn.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
}

namespace game {

class SkipWallButtonScript : public engine::Component {
 public:
  engine::Ref<engine::GameObject> iosContent;
  engine::Ref<engine::GameObject> androidContent;

 protected:
  void awake() override;
};

}  // namespace game
