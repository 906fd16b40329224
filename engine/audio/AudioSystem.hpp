#pragma once
// The sound service of a Runtime: owns the back end that AudioSource components play
// through. `withMixer()` plays on the audio device (silent, after one log line, when there
// is none); `withNull()` plays nothing, for headless runs; `withRecorder()` plays nothing and
// records what was played, for tests.

#include <memory>

#include "engine/audio/AudioBackend.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {

class NullAudioBackend;

class AudioSystem final : public System {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  static std::unique_ptr<AudioSystem> withMixer();
  static std::unique_ptr<AudioSystem> withNull();
  static std::unique_ptr<AudioSystem> withRecorder();
  // The current runtime's audio system, or nullptr.
  static AudioSystem* current();

  const char* name() const override { return "audio"; }
  void shutdown() override;

  AudioBackend& backend() { return *backend_; }
  // The null back end, when that is the one in use (recording only with withRecorder).
  NullAudioBackend* recorder();

  // Multiplies every voice's volume (0 ... 1) from the next play on.
  float masterVolume() const { return masterVolume_; }
  void setMasterVolume(float v);

 private:
  std::unique_ptr<AudioBackend> backend_;
  float masterVolume_ = 1.0f;
};

}  // namespace engine
