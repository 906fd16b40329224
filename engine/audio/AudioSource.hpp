#pragma once
// Plays clips on the runtime's AudioSystem. `play()` starts `clip` on the source's own voice
// (restarting it when it already plays); `playOneShot(clip)` starts a further voice that
// overlaps whatever plays already (effects in quick succession). A source that is not
// active and enabled plays nothing, and disabling it stops every voice it started.
// `isPlaying()` is true while any of its voices plays.

#include <vector>

#include "engine/audio/AudioBackend.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"

namespace engine {

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  // 0 ... 1; a write takes effect at the next play, setVolume also on the playing voices.
  float volume = 1.0f;
  bool loop = false;
  // Plays `clip` whenever the source is enabled.
  bool playOnAwake = false;

  void play();
  void stop();
  void playOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
  bool isPlaying() const;
  void setVolume(float v);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  AudioBackend* backend() const;
  VoiceId main_ = 0;
  struct OneShot {
    VoiceId voice;
    float scale;
  };
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
