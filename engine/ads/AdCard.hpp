#pragma once
// The full-screen advert card of the simulated network: an opaque screen over everything
// (its own root canvas, sorted above every other), marked "Advertisement", showing the
// advert's art and a "LEARN MORE" button.
//
//   interstitial   - a countdown of `seconds`, then a close button;
//   rewarded video - the video plays for `seconds` with a progress bar; a "SKIP" button
//                    closes it early (no reward); at the end the close button shows.
//
// The card catches every pointer over the whole screen (a raycast-target image under its
// parts), so nothing under it is pressed, clicked or swiped while it shows: the game's
// EventSystem::isPointerOverGameObject() is true everywhere. It survives scene loads. It
// counts in real time (unscaled). The network that shows it gets its callbacks; the card
// destroys nothing itself, the network removes it when it closes.

#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class Button;
class GameObject;
class Image;
class Text;

class AdCard : public Component {
 public:
  enum class Kind { Interstitial, RewardedVideo };

  // Builds a card as a new root object, kept across scene loads, on top of every canvas.
  static AdCard* create(Kind kind, float seconds, const std::string& art);
  static constexpr int sortingOrder = 32000;

  // The countdown (the video) reached its end; called once.
  std::function<void()> onFinished;
  // The close button, or for a video the skip button before the end, was pressed.
  std::function<void()> onCloseRequested;
  // The "LEARN MORE" button was pressed.
  std::function<void()> onClicked;

  Kind kind() const { return kind_; }
  float remaining() const { return remaining_; }
  bool finished() const { return finished_; }
  // The close button shows and takes clicks.
  bool closable() const { return finished_; }

  Button* closeButton() const { return close_.get(); }
  Button* skipButton() const { return skip_.get(); }
  Button* learnMoreButton() const { return learnMore_.get(); }

 protected:
  void update() override;

 private:
  void build(const std::string& art);
  void refresh();
  void requestClose();

  Kind kind_ = Kind::Interstitial;
  float seconds_ = 5.0f;
  float remaining_ = 5.0f;
  bool finished_ = false;
  bool closeRequested_ = false;
  Ref<Button> close_;
  Ref<Button> skip_;
  Ref<Button> learnMore_;
  Ref<GameObject> countdown_;
  Ref<Image> countdownRing_;
  Ref<Text> countdownLabel_;
  Ref<Image> progressFill_;
  Ref<Text> progressLabel_;
};

}  // namespace engine
