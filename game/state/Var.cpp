/*
 * Keeps the level number in the preferences and derives the level's paint colours from it.
 * getEnviromentColor reads the stored level, getLevelColor turns it into a paint, and the two
 * colour tables turn the paint into a wall or painter colour. The character type comes from the
 * clamped roller setting instead, and scene changes are handed to a Fader on a new object.
 */
#include "game/state/Var.hpp"

#include <limits>
#include <optional>

#include "engine/core/GameObject.hpp"
#include "engine/platform/Device.hpp"
#include "engine/platform/Prefs.hpp"
#include "game/state/Fader.hpp"
#include "game/state/PluvoConfigAccess.hpp"

namespace game {
namespace {
glm::vec4 rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }
}  // namespace

int Var::getLevel() {
  const int level = engine::Prefs::getInt("level", 1);
  if (level < 1) {
    // A store edited by hand or damaged: levels start at 1, and the colour table needs it.
    // Read many times a start; said once for each bad value found.
    static std::optional<int> reported;
    // Only the last reported value is remembered: reading -3 repeatedly warns once, and a change
    // to 0 warns again.
    if (reported != level) {
      reported = level;
      engine::Log::warning("var", "stored level " + std::to_string(level) + " is below 1; playing level 1");
    }
    return 1;
  }
  return level;
}

// The test comes before the addition because signed overflow is undefined in C++.
int Var::nextLevel(int level) { return level < std::numeric_limits<int>::max() ? level + 1 : level; }

void Var::setLevel(int level) { engine::Prefs::setInt("level", level); }

bool Var::IsMobile() { return engine::Device::isMobile(); }
bool Var::IsAndroid() { return engine::Device::platform() == engine::PlatformKind::Android; }

Var::WALL_PAINT Var::getEnviromentColor() { return getLevelColor(getLevel()); }

// Level 7 gives index 2, ROSE; level 5 gives index 0, VIOLET. Levels 1 to 4 are their own index.
// Raising low values to 1 first also keeps a negative remainder from indexing outside the table.
Var::WALL_PAINT Var::getLevelColor(int level) {
  if (level < 1) level = 1;
  if (level >= 5) level %= 5;
  return levelPaintOrder[level];
}

glm::vec4 Var::getWallColor(WALL_PAINT type) {
  switch (type) {
    case ROSE: return rgb(248, 95, 209);
    case SKY_BLUE: return rgb(18, 187, 255);
    case VIOLET: return rgb(154, 102, 254);
    case GREEN: return rgb(2, 210, 134);
    case RED: break;
  }
  return rgb(255, 80, 80);
}

glm::vec4 Var::getPainterColor(WALL_PAINT type) {
  switch (type) {
    case ROSE: return rgb(213, 52, 190);
    case SKY_BLUE: return rgb(20, 137, 255);
    case VIOLET: return rgb(120, 74, 232);
    case GREEN: return rgb(3, 164, 93);
    case RED: break;
  }
  return rgb(213, 49, 48);
}

Var::CHARACTER_TYPE Var::getCurrentCharacterType() {
  // The setting's numbers are not the enum's values: setting 3 gives BUCKED, whose value is 0. A
  // cast would choose the wrong character.
  switch (PluvoConfigAccess::GetRollerType()) {
    case 2: return ROLLER;
    case 3: return BUCKED;
    case 4: return BALL;
    default: return SPONGE;
  }
}

void Var::ChangeScene(const std::string& scene, const glm::vec4& col, float damp) {
  auto* fader = engine::GameObject::create("Fader")->addComponent<Fader>();
  fader->fadeDamp = damp;
  fader->fadeScene = scene;
  fader->fadeColor = col;
  // Raised last, once the speed, scene and colour are in place.
  fader->start = true;
}

}  // namespace game
