#pragma once
// A short message to the player in a pill that fades in, stays a moment and fades out: why a
// button did nothing ("No video right now — try again in a moment", "No connection"). It sits
// on a canvas of its own above the game's screens (below the advertising layer's banner and
// card) and takes no press. There is one toast for the whole run: it survives scene loads, so
// a message given as the next level is loading is still read over the new level.
//
// Toast::show(text) makes it the first time (from the prefab "UI/Toast") and restarts it with
// the new text: a second message replaces the first at once. The fade runs on real time, not
// game time, so a paused or slowed game still lets it go.

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace game {

class Toast : public engine::Component {
 public:
  // The texts the game tells the player with.
  static constexpr const char* noVideo = "No video right now \xE2\x80\x94 try again in a moment";
  static constexpr const char* noConnection = "No connection";

  static constexpr const char* prefabPath = "UI/Toast";
  static constexpr float fadeInSeconds = 0.2f;
  static constexpr float holdSeconds = 2.4f;
  static constexpr float fadeOutSeconds = 0.6f;

  // Shows `text` on the run's toast, making it when there is none yet. Returns it, or
  // nullptr when the prefab does not load (Resources logs why).
  static Toast* show(const std::string& text);
  // The run's toast, or nullptr before the first show.
  static Toast* current() { return instance_.get(); }

  engine::Ref<engine::Text> label;  // the message (the prefab's "Pill/Label")

  const std::string& text() const { return text_; }
  // The toast's opacity now, 0 when it is gone.
  float alpha() const;
  bool visible() const { return alpha() > 0.0f; }

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  void restart(const std::string& text);
  void apply();

  static inline engine::Ref<Toast> instance_;
  std::string text_;
  float age_ = 0.0f;
  bool running_ = false;
};

}  // namespace game
