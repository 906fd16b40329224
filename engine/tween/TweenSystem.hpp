#pragma once
// Takes part in the frame: advances every tween and sequence once per frame, after the
// components' update, by the frame's game time. Creating one starts the tween manager
// afresh (a new game or test run), and so does shutting the runtime down.

#include "engine/core/Runtime.hpp"

namespace engine {

class TweenSystem : public System {
 public:
  TweenSystem();
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  const char* name() const override { return "tween"; }
  void advance(float dt) override;
  void shutdown() override;
};

}  // namespace engine
