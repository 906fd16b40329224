#pragma once
// The game's sound effects player and the sound on/off setting. The first one to wake
// becomes the instance and survives scene loads; a later one (a scene brings its own) hands
// its clip and volume over when they differ and is destroyed. Effects are asked for by clip
// name and play as one-shots, so they overlap.
//
// The setting is "sound_enabled" in the preference store, 1 = on (absent counts as on); it is
// mirrored by the instance's object being active, and an inactive player plays nothing.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace game {

class SoundSingleton : public engine::Component {
 public:
  static constexpr const char* soundEnabledKey = "sound_enabled";

  // The live instance, or nullptr before the first one wakes.
  static SoundSingleton* Instance() { return instance.get(); }

  engine::Ref<engine::AudioSource> audio;
  // The effects, found by asset name ("paint_3").
  std::vector<engine::AudioClipPtr> audioSources;

  // Plays the first clip of audioSources named exactly `filename`, once, over whatever
  // plays already. No such clip, or the sound off: nothing.
  void playSound(const std::string& filename);
  // The same lookup; nullptr when no clip carries the name.
  engine::AudioClipPtr getAudioClipByName(const std::string& filename) const;

  // Read from the store on every call: only a stored 1 (or nothing stored) is on.
  static bool is_soundEnabled();
  // Stores the setting and switches the player's object on or off with it.
  void setSoundEnabled(bool state);

 protected:
  void awake() override;

 private:
  static inline engine::Ref<SoundSingleton> instance;
};

}  // namespace game
