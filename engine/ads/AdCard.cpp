/*
 * Builds the card's widgets once in create(), then drives them from one countdown: update() lowers
 * remaining_, and refresh() turns remaining_ and finished_ into labels, fill amounts and which
 * buttons are active. The close and skip buttons both end in requestClose(), which reports through
 * onCloseRequested and leaves the card standing. Widgets that change later are held in Refs and
 * tested before use; the video-only ones stay empty on an interstitial, so refresh() serves both
 * kinds.
 */
#include "engine/ads/AdCard.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ads/AdWidgets.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

namespace {

const glm::vec4 kBackdrop{0.09f, 0.07f, 0.18f, 1.0f};
const glm::vec4 kFaint{1.0f, 1.0f, 1.0f, 0.14f};
const glm::vec4 kGreen{0.13f, 0.76f, 0.45f, 1.0f};

// Calls a copy: the network clears the card's callbacks from inside them when it closes it.
void call(const std::function<void()>& fn) {
  // An unset callback tests false and is skipped, so the owner may leave some of them empty.
  if (auto copy = fn) copy();
}

}  // namespace

AdCard* AdCard::create(Kind kind, float seconds, const std::string& art) {
  GameObject* root =
      GameObject::create(kind == Kind::Interstitial ? "[Advert: interstitial]" : "[Advert: rewarded video]");
  SceneManager::get().dontDestroyOnLoad(root);
  root->addComponent<Canvas>()->sortingOrder = sortingOrder;
  auto* card = root->addComponent<AdCard>();
  // Must be set before build(), which reads it to decide whether to add the skip button and
  // progress bar.
  card->kind_ = kind;
  // A negative length becomes 0, and such a card finishes on its first update().
  card->seconds_ = std::max(seconds, 0.0f);
  card->remaining_ = card->seconds_;
  card->build(art);
  // Puts the card in its starting state before the first frame; without it the close button would
  // show at once.
  card->refresh();
  return card;
}

void AdCard::build(const std::string& art) {
  using namespace adwidgets;
  GameObject& root = gameObject();

  // The backdrop catches every pointer on the screen: nothing under the card takes a press.
  image(*stretched(root, "Backdrop"), kBackdrop);

  GameObject* badge = child(root, "Badge", {0, 1}, {0, 1}, {0, 1}, {40, -44}, {380, 80});
  image(*badge, kFaint, ImageShape::RoundedRectangle, 40);
  text(*stretched(*badge, "Label"), "Advertisement", 40, {1, 1, 1, 0.85f});

  GameObject* artObject = child(root, "Art", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {960, 1200});
  Image* artImage = image(*artObject, glm::vec4(1.0f), ImageShape::RoundedRectangle, 48);
  artImage->texture = art;

  // Has the same corner, offset and size as the Close button below; refresh() keeps exactly one of
  // the two active.
  GameObject* ring = child(root, "Countdown", {1, 1}, {1, 1}, {1, 1}, {-40, -30}, {110, 110});
  image(*ring, kFaint, ImageShape::Circle);
  GameObject* pie = stretched(*ring, "Ring");
  Image* pieImage = image(*pie, {1, 1, 1, 0.9f}, ImageShape::Circle);
  pieImage->fillMethod = FillMethod::Radial360;
  // This 86-unit disc in the backdrop's colour hides the middle of the 110-unit pie, leaving a rim
  // (110 - 86) / 2 = 12 units wide.
  image(*child(*ring, "Inner", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {86, 86}), kBackdrop,
        ImageShape::Circle);
  countdownLabel_ = text(*stretched(*ring, "Label"), "", 48);
  countdown_ = ring;
  countdownRing_ = pieImage;

  GameObject* closeObject = child(root, "Close", {1, 1}, {1, 1}, {1, 1}, {-40, -30}, {110, 110});
  image(*closeObject, glm::vec4(1.0f), ImageShape::Circle);
  text(*stretched(*closeObject, "Label"), "\xC3\x97", 84, kBackdrop);  // a multiplication sign
  close_ = closeObject->addComponent<Button>();
  close_->onClick.add(this, "close", [this] { requestClose(); });

  learnMore_ = pillButton(root, "LearnMore", {0.5f, 0}, {0.5f, 0}, {0, 110}, {640, 140}, kGreen, "LEARN MORE", 56);
  // Unlike the close path this has no latch: each press reports again, and the countdown keeps
  // running.
  learnMore_->onClick.add(this, "learnMore", [this] { call(onClicked); });

  if (kind_ == Kind::RewardedVideo) {
    // The countdown spans 40 to 150 units from the right edge, so an offset of 176 leaves a gap of
    // 26 beside it.
    skip_ = pillButton(root, "Skip", {1, 1}, {1, 1}, {-176, -44}, {200, 80}, kFaint, "SKIP", 38);
    skip_->onClick.add(this, "skip", [this] { requestClose(); });
    GameObject* bar = child(root, "Progress", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -600}, {960, 24});
    image(*bar, kFaint, ImageShape::RoundedRectangle, 12);
    progressFill_ = image(*stretched(*bar, "Fill"), kGreen, ImageShape::RoundedRectangle, 12);
    progressFill_->fillMethod = FillMethod::Horizontal;
    progressLabel_ = text(*child(root, "ProgressLabel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -664}, {960, 64}),
                          "", 40, {1, 1, 1, 0.85f});
  }
}

void AdCard::refresh() {
  // Rounds up, so 4.2 s left reads 5, and 0 appears only once the time is used up.
  const int secondsLeft = static_cast<int>(std::ceil(std::max(remaining_, 0.0f)));
  // The fraction still to run; a zero length counts as nothing left, which avoids dividing by
  // zero. With 2 s left of 5 it is 0.4: the pie shows 0.4 and the progress bar 0.6.
  const float left = seconds_ > 0.0f ? std::clamp(remaining_ / seconds_, 0.0f, 1.0f) : 0.0f;
  if (GameObject* ring = countdown_.get()) ring->setActive(!finished_);
  if (Text* label = countdownLabel_.get()) label->text = std::to_string(secondsLeft);
  if (Image* pie = countdownRing_.get()) pie->fillAmount = left;
  if (Button* b = close_.get()) b->gameObject().setActive(finished_);
  if (Button* b = skip_.get()) b->gameObject().setActive(!finished_);
  if (Image* fill = progressFill_.get()) fill->fillAmount = 1.0f - left;
  if (Text* label = progressLabel_.get())
    label->text = finished_ ? "Reward earned" : "Reward in " + std::to_string(secondsLeft) + " s";
}

void AdCard::update() {
  // A skipped video stops counting here, so it can't reach its end and call onFinished while it
  // waits to be removed.
  if (finished_ || closeRequested_) return;
  remaining_ -= Time::unscaledDeltaTime();
  if (remaining_ <= 0.0f) {
    remaining_ = 0.0f;
    // The flag and widgets change before the callback, so a handler already sees closable() true
    // and the close button active.
    finished_ = true;
    refresh();
    call(onFinished);
    return;
  }
  refresh();
}

void AdCard::requestClose() {
  if (closeRequested_) return;
  // Set before the call and not cleared here, so a second press, or a handler that leads back
  // here, reports nothing more.
  closeRequested_ = true;
  call(onCloseRequested);
}

}  // namespace engine
