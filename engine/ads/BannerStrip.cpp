/*
 * Builds the banner as a root canvas holding a button strip, with the art and a small label as the
 * strip's children. A press on the strip reaches onClicked through the button, and visibility is
 * simply the active flag of the root object.
 */
#include "engine/ads/BannerStrip.hpp"

#include "engine/ads/AdWidgets.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

BannerStrip* BannerStrip::create(const std::string& art, AdsSdk::BannerPosition position) {
  using namespace adwidgets;
  GameObject* root = GameObject::create("[Advert: banner]");
  SceneManager::get().dontDestroyOnLoad(root);
  root->addComponent<Canvas>()->sortingOrder = sortingOrder;
  auto* banner = root->addComponent<BannerStrip>();

  const bool top = position == AdsSdk::BannerPosition::Top;
  // One value serves as both anchor and pivot height, so the strip grows inwards: 1 hangs it from
  // the upper edge, 0 stands it on the lower.
  const glm::vec2 edge(0.0f, top ? 1.0f : 0.0f);
  GameObject* strip = child(*root, "Strip", edge, {1.0f, edge.y}, {0.5f, edge.y}, {0, 0}, {0, height});
  image(*strip, {0.09f, 0.07f, 0.18f, 1.0f});
  banner->button_ = strip->addComponent<Button>();
  banner->button_->pressedTint = glm::vec4(1.0f);
  banner->button_->onClick.add(banner, "click", [banner] {
    // Calls a copy, so a handler that clears or replaces onClicked does not destroy the function
    // while it runs.
    if (auto click = banner->onClicked) click();
  });

  GameObject* artObject = child(*strip, "Art", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {960, height});
  image(*artObject, glm::vec4(1.0f))->texture = art;
  artObject->getComponent<Image>()->raycastTarget = false;

  // Every banner carries a small "Ad" mark in its corner.
  GameObject* mark = child(*strip, "AdMark", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {64, 40});
  image(*mark, {1.0f, 0.8f, 0.2f, 1.0f})->raycastTarget = false;
  text(*stretched(*mark, "Label"), "Ad", 28, {0.09f, 0.07f, 0.18f, 1.0f});

  root->setActive(false);
  return banner;
}

void BannerStrip::setVisible(bool visible) { gameObject().setActive(visible); }

bool BannerStrip::visible() const { return gameObject().activeSelf(); }

}  // namespace engine
