#include "game/ads/NativeAdClickHandler.hpp"

namespace game {

void NativeAdClickHandler::onPointerDown(const engine::PointerEvent& /*event*/) {}

}  // namespace game
