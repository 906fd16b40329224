#pragma once
// A burst of images on the screen: the reward panel's smoke and its coins. Each time its object
// is enabled it throws `count` images of `texture` out from its centre, each on a direction
// and distance of its own, rising by `rise`, growing from `startScale` to 1 and fading out
// over `seconds`; the next enable starts a new burst. The pieces are UI images under its
// object (the 3D particle effects draw behind the canvas, so a panel cannot show them).
// Its own random stream with a fixed seed: the burst looks the same every time and never
// moves the game's random numbers.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace game {

class RewardBurst : public engine::Component {
 public:
  std::string texture;
  glm::vec4 color{1.0f};
  int count = 12;
  float size = 90.0f;          // canvas units
  float sizeVariation = 0.3f;  // up to this fraction either way
  float distance = 320.0f;     // how far the pieces fly
  float rise = 0.0f;           // added upwards over the flight
  float startScale = 1.0f;
  float spin = 0.0f;  // degrees over the flight, either way
  float seconds = 1.2f;
  std::uint32_t seed = 1;

  // The pieces of the current burst (for tests).
  int pieces() const;

 protected:
  void onEnable() override;

 private:
  std::vector<engine::Ref<engine::GameObject>> pieces_;
};

}  // namespace game
