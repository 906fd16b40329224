/*
 * Starts the kit with the settings built for this game.
 */
#include "game/state/PluvoApp.hpp"

#include "game/kit/Pluvo.hpp"
#include "game/kit/PluvoConfig.hpp"

namespace game {

void PluvoApp::init() { Pluvo::init(PluvoConfig::forThisGame()); }

}  // namespace game
