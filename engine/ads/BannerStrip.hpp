#pragma once
// The simulated network's banner: a strip across the bottom (or the top) of the screen, 150
// canvas units high (the standard 50-point banner at the reference's 3 units per point), on
// a root canvas of its own above the game's and below the advert card. It catches the
// pointer where it lies, as a banner view over the game does. It survives scene loads; the
// network shows, hides and destroys it as the SDK's operations say.

#include <functional>
#include <string>

#include "engine/ads/AdsSdk.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class Button;

class BannerStrip : public Component {
 public:
  // Builds a hidden strip as a new root object, kept across scene loads.
  static BannerStrip* create(const std::string& art, AdsSdk::BannerPosition position);
  static constexpr int sortingOrder = 31000;
  static constexpr float height = 150.0f;

  std::function<void()> onClicked;

  void setVisible(bool visible);
  bool visible() const;
  Button* button() const { return button_.get(); }

 private:
  Ref<Button> button_;
};

}  // namespace engine
