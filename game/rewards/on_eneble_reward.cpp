/*
 * Plays the timed reveal of the reward each time the component is enabled, then closes the panel
 * and makes the wheel's back button usable.
 */
#include "game/rewards/on_eneble_reward.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/rewards/Spinner.hpp"

namespace game {

namespace {
void setShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->setActive(shown);
}
}  // namespace

void on_eneble_reward::onEnable() {
  // Stops an earlier reveal first, so that its remaining steps cannot hide the panel during the
  // new one.
  engine::stopRoutines(*this);
  setShown(smoke, false);
  setShown(coinps, false);
  engine::startRoutine(*this, reveal());
}

void on_eneble_reward::play(std::size_t index) {
  engine::AudioSource* source = audioSource.get();
  if (source && index < clip.size() && clip[index]) source->playOneShot(clip[index]);
}

// Counted from enabling, smoke shows at 1.0 s, the text and coins at 1.6 s, and the panel closes
// at 3.4 s.
engine::Routine on_eneble_reward::reveal() {
  co_await engine::wait(1.0);
  setShown(smoke, true);
  play(0);
  co_await engine::wait(0.6);
  setShown(Rewardtxt, true);
  setShown(coinps, true);
  play(1);
  co_await engine::wait(1.8);
  if (Spinner* spinner = engine::findObjectOfType<Spinner>()) spinner->buttonclicktrue();
  setShown(Rewardtxt, false);
  setShown(Rewardpenal, false);
}

}  // namespace game
