/*
 * Looks up one text in settings.json, parsing the file anew for each call, so an edited file takes
 * effect at the next lookup.
 */
#include "game/state/DeploymentSettings.hpp"

#include "engine/core/Json.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Files.hpp"

namespace game {

std::string DeploymentSettings::text(const std::string& key) {
  const auto file = engine::Files::dataDir() / "settings.json";
  const auto content = engine::Files::readText(file);
  // A file that cannot be read gives an empty text without a log line, unlike malformed content
  // below.
  if (!content) return "";
  std::string error;
  const auto doc = engine::parseJson(*content, &error);
  if (!doc || !doc->is_object()) {
    engine::Log::warning("config", file.string() + " is not a JSON object; deployment settings ignored");
    return "";
  }
  const auto it = doc->find(key);
  if (it == doc->end()) return "";
  if (!it->is_string()) {
    engine::Log::warning("config", file.string() + ": \"" + key + "\" must be a text; ignored");
    return "";
  }
  // The type check above keeps this conversion from failing on a number or an object.
  return it->get<std::string>();
}

}  // namespace game
