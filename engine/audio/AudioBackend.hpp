#pragma once
// Where sounds go: the SDL_mixer device, or the null back end that only records. A voice is
// one playing instance of a clip; its id is never reused, so asking about a voice that has
// ended (and whose channel now plays something else) answers "not playing".

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

using VoiceId = std::uint64_t;

class AudioBackend {
 public:
  // The gain every backend mixes at: each clip peaks at -3 dBFS, and a quick swipe plays
  // several at once; 6 dB below full scale keeps the overlaps of a level from clipping.
  static constexpr float mixGain = 0.5f;

  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  // Starts a clip (never null) at a volume (0 ... 1), looping or once; 0 when nothing could start.
  virtual VoiceId play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
  virtual void stop(VoiceId voice) = 0;
  virtual void setVolume(VoiceId voice, float volume) = 0;
  virtual bool isPlaying(VoiceId voice) const = 0;
  virtual void stopAll() = 0;

 protected:
  AudioBackend() = default;
  AudioBackend(const AudioBackend&) = default;
  AudioBackend& operator=(const AudioBackend&) = default;
};

}  // namespace engine
