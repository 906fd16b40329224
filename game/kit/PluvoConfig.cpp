/*
 * Copies the deployment's attribution key into otherwise empty start-up settings.
 */
#include "game/kit/PluvoConfig.hpp"

#include "game/kit/DeploymentSettings.hpp"

namespace game {

PluvoConfig PluvoConfig::forThisGame() {
  PluvoConfig c;
  c.tenjinApiKey = DeploymentSettings::read().attributionKey;
  return c;
}

}  // namespace game
