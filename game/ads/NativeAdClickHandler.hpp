#pragma once
// Takes the pointer-down events of a native-ad view and does nothing with them: the press
// stops there, so nothing under the view reacts to it.

#include "engine/core/Component.hpp"
#include "engine/ui/PointerHandler.hpp"

namespace game {

class NativeAdClickHandler : public engine::Component, public engine::PointerHandler {
 public:
  void onPointerDown(const engine::PointerEvent& event) override;
};

}  // namespace game
