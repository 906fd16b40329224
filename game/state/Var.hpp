#pragma once
// Shared game state and helpers: the persisted level number, the platform checks, the paint
// colour tables, the painter character, the JSON record reader and the faded scene change.

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Json.hpp"
#include "engine/core/Log.hpp"

namespace game {

class Var {
 public:
  enum WALL_PAINT : std::int32_t { ROSE = 0, RED = 1, SKY_BLUE = 2, VIOLET = 3, GREEN = 4 };
  enum CHARACTER_TYPE : std::int32_t { BUCKED = 0, SPONGE = 1, ROLLER = 2, BALL = 3 };

  // The level of each colour, in play order from level 5 (index 0) on: level n paints entry
  // n mod 5.
  static constexpr WALL_PAINT levelPaintOrder[5] = {VIOLET, SKY_BLUE, ROSE, GREEN, RED};

  // The stored "level", 1 when nothing (or nothing usable) is stored.
  static int getLevel();
  static void setLevel(int level);
  // The level after `level`; the highest level number stays where it is instead of wrapping.
  static int nextLevel(int level);

  static bool IsMobile();
  static bool IsAndroid();

  // The paint colour of the stored level.
  static WALL_PAINT getEnviromentColor();
  // The paint colour of `level` (a level below 1 is played as level 1).
  static WALL_PAINT getLevelColor(int level);
  static glm::vec4 getWallColor(WALL_PAINT type);
  static glm::vec4 getPainterColor(WALL_PAINT type);
  static CHARACTER_TYPE getCurrentCharacterType();

  // Changes to `scene` behind a fade to `col` (see Fader): a new object "Fader" does it.
  static void ChangeScene(const std::string& scene, const glm::vec4& col, float damp);

  // Reads a JSON text into a record: none for an absent or empty text; for a text that does
  // not read, the record read from "{}" (every field at its default). Never fails.
  template <class T>
  static std::optional<T> ParseJson(std::string_view toParse) {
    if (toParse.empty()) return std::nullopt;
    auto result = engine::readRecord<T>(toParse);
    if (!result.ok) {
      engine::Log::warning("var", "JSON text does not read (" + result.error + "); using defaults");
      return engine::readRecord<T>("{}").value;
    }
    return std::move(result.value);
  }
};

}  // namespace game
