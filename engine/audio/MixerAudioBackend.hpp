#pragma once
// Sound through SDL_mixer. Each voice takes a mixer channel; when every channel is busy the
// channel count grows (up to a limit), so overlapping one-shots are never cut off. Without
// an audio device the back end stays silent after one log line, and the game goes on. The
// whole mix plays at mixGain, below full scale, so overlapping clips do not clip.

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.hpp"

namespace engine {

class MixerAudioBackend final : public AudioBackend {
 public:
  MixerAudioBackend();
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  const char* name() const override { return "sdl-mixer"; }
  // Whether a device was opened.
  bool open() const { return open_; }

  VoiceId play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
  void stop(VoiceId voice) override;
  void setVolume(VoiceId voice, float volume) override;
  bool isPlaying(VoiceId voice) const override;
  void stopAll() override;

  static constexpr int initialChannels = 16;
  static constexpr int maxChannels = 64;

 private:
  int channelOf(VoiceId voice) const;
  void* chunkFor(const std::shared_ptr<const AudioClip>& clip);

  bool open_ = false;
  bool audioInit_ = false;
  int channels_ = 0;
  std::vector<VoiceId> channelVoice_;
  // Clips are kept alive with their chunks: the key must not be reused by another clip.
  std::map<const AudioClip*, std::pair<std::shared_ptr<const AudioClip>, void*>> chunks_;
  VoiceId next_ = 1;
  bool warnedFull_ = false;
};

}  // namespace engine
