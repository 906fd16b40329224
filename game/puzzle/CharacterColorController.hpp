#pragma once
// Shows one colour of a painter skin. The skin's parts share an atlas of 4 x 4 colour
// swatches; a colour is one swatch, picked through each part's own texture offset and scale,
// so tinting one painter never changes another.

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "game/state/Var.hpp"

namespace game {

class CharacterColorController : public engine::Component {
 public:
  // The skin's tinted parts; each carries a MeshRenderer textured with the atlas.
  std::vector<engine::Ref<engine::GameObject>> materials;

  // Lower-left corner of the swatch of a paint colour; (0, 0) for a value outside the table.
  static glm::vec2 swatchOffset(Var::WALL_PAINT type);
  static constexpr glm::vec2 swatchScale{0.25f, 0.25f};

  // Shows the swatch of `type` on every part in `materials`, in list order. A part without a
  // renderer is passed over with a log line.
  void changeColor(Var::WALL_PAINT type);
};

}  // namespace game
