#pragma once
// The advertising SDK's part of the frame. It owns the SDK the composition root chose and
// makes it AdsSdk::current() for as long as it lives.
//   beginFrame - while a full-screen advert covers the game, the frame's key presses are
//                taken from the game (after the input sources have filled Input), as the
//                advert screen of a phone takes every input; pointers are kept from the game
//                by the advert card itself, a raycast target over the whole screen;
//   advance    - the SDK's timed work, then its queued events, raised on the main thread.

#include <memory>

#include "engine/ads/AdsSdk.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {

class AdsSystem final : public System {
 public:
  explicit AdsSystem(std::unique_ptr<AdsSdk> sdk);
  ~AdsSystem() override;
  AdsSystem(const AdsSystem&) = delete;
  AdsSystem& operator=(const AdsSystem&) = delete;

  const char* name() const override { return "ads"; }
  void beginFrame() override;
  void advance(float dt) override;

  AdsSdk& sdk() { return *sdk_; }

 private:
  std::unique_ptr<AdsSdk> sdk_;
};

}  // namespace engine
