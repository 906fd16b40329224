#include "game/puzzle/PainterController.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/puzzle/CharacterColorController.hpp"

namespace game {

std::string_view PainterController::skinPath(Var::CHARACTER_TYPE type) {
  switch (type) {
    case Var::BUCKED: return "Characters/Character_Bucked";
    case Var::SPONGE: return "Characters/Character_Sponge";
    case Var::ROLLER: return "Characters/Character_Roller";
    case Var::BALL: return "Characters/Character_Ball";
  }
  return "Characters/Character_Sponge";
}

void PainterController::prepare(Var::CHARACTER_TYPE type) {
  charType = type;
  paintType = Var::getEnviromentColor();

  const glm::vec4 tint = Var::getPainterColor(paintType);
  if (auto* renderer = gameObject().getComponent<engine::MeshRenderer>()) renderer->setColor(tint);
  if (paintParticles) paintParticles->setStartColor(tint);

  const std::string path(skinPath(charType));
  const engine::Prefab* skin = engine::Resources::load(path);
  if (!skin) {
    engine::Log::warning("painter", "no skin template \"" + path + "\"; the painter plays without a skin");
    return;
  }
  engine::GameObject* o = engine::instantiate(*skin, &transform());
  o->setPrefabSource(path);
  // Skins are authored upright along their own y, facing -z; the painter's y points out of
  // the wall, so a quarter turn about x stands the skin up along the rows, facing out.
  o->transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});
  o->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
  skinObject = o;
  if (auto* colors = o->getComponent<CharacterColorController>())
    colors->changeColor(paintType);
  else
    engine::Log::warning("painter", "skin \"" + path + "\" has no CharacterColorController; it keeps its own colours");
}

}  // namespace game
