#include "game/state/PluvoConfig.hpp"

#include <cstdlib>

#include "engine/core/Json.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Files.hpp"

namespace game {

std::string PluvoConfig::deploymentAttributionKey() {
  if (const char* env = std::getenv("COATWORK_ATTRIBUTION_KEY"); env && *env) return env;
  const auto file = engine::Files::dataDir() / "settings.json";
  const auto text = engine::Files::readText(file);
  if (!text) return "";
  std::string error;
  const auto doc = engine::parseJson(*text, &error);
  if (!doc || !doc->is_object()) {
    engine::Log::warning("config", file.string() + " is not a JSON object; deployment settings ignored");
    return "";
  }
  const auto it = doc->find("attributionKey");
  if (it == doc->end()) return "";
  if (!it->is_string()) {
    engine::Log::warning("config", file.string() + ": \"attributionKey\" must be a text; ignored");
    return "";
  }
  return it->get<std::string>();
}

PluvoConfig PluvoConfig::forThisGame() {
  PluvoConfig c;
  c.tenjinApiKey = deploymentAttributionKey();
  return c;
}

}  // namespace game
