#pragma once
// The painter's look: which character skin it wears and the paint colour it carries. The
// board calls prepare once, right after it has created the painter.

#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/state/Var.hpp"

namespace game {

class PainterController : public engine::Component {
 public:
  Var::CHARACTER_TYPE charType = Var::SPONGE;
  // Cells this painter paints take this colour's wall colour.
  Var::WALL_PAINT paintType = Var::RED;
  // The paint drops that come off the painter (part of the painter template).
  engine::Ref<engine::ParticleSystem> paintParticles;
  // The character skin created under the painter by prepare.
  engine::Ref<engine::GameObject> skinObject;

  // Resource path of a character's skin template ("Characters/Character_Sponge").
  static std::string_view skinPath(Var::CHARACTER_TYPE type);

  // Takes the character `type` and the level's paint colour, tints the painter and its
  // particles, and dresses it in the character's skin. A missing skin template leaves the
  // painter without one (and a log line); the painter still plays.
  void prepare(Var::CHARACTER_TYPE type);
};

}  // namespace game
