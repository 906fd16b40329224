#pragma once
// Sound through the browser's Web Audio. Browsers start sound only from a press or a key: the
// audio context is made (or resumed) by the first touch, click or key on the page, and until
// then nothing plays (play() answers 0). Each clip is turned into an audio buffer once, from
// its WAV samples, and kept; each voice is a buffer source through a gain of its own, so
// overlapping one-shots never cut each other off; every gain is the voice's volume at the
// backends' common mixGain. A voice ends when its source ends.

#include <map>
#include <memory>
#include <utility>

#include "engine/audio/AudioBackend.hpp"

namespace engine {

class WebAudioBackend final : public AudioBackend {
 public:
  WebAudioBackend();
  ~WebAudioBackend() override;
  WebAudioBackend(const WebAudioBackend&) = delete;
  WebAudioBackend& operator=(const WebAudioBackend&) = delete;

  const char* name() const override { return "web-audio"; }
  // Whether the first press has started the browser's audio.
  static bool started();

  VoiceId play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
  void stop(VoiceId voice) override;
  void setVolume(VoiceId voice, float volume) override;
  bool isPlaying(VoiceId voice) const override;
  void stopAll() override;

 private:
  int bufferFor(const std::shared_ptr<const AudioClip>& clip);

  // Clips are kept alive with their buffers: the key must not be reused by another clip.
  std::map<const AudioClip*, std::pair<std::shared_ptr<const AudioClip>, int>> buffers_;
  int nextBuffer_ = 1;
  VoiceId next_ = 1;
};

}  // namespace engine
