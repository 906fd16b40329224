#pragma once
// The back end of headless runs and tests: nothing is heard, and a voice counts as playing for
// the clip's length in game time, or until stopped. Tests turn on the record of plays (clip
// name, volume, game time, looping); it keeps the latest `recordLimit` plays, so even a
// recording run's memory stays flat. Headless play records nothing.

#include <deque>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.hpp"

namespace engine {

struct PlayRecord {
  std::string clip;  // the clip's name ("next")
  float volume = 1.0f;
  double time = 0.0;  // Time::time() when it started
  bool loop = false;
  VoiceId voice = 0;
};

class NullAudioBackend final : public AudioBackend {
 public:
  const char* name() const override { return "null"; }
  VoiceId play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
  void stop(VoiceId voice) override;
  void setVolume(VoiceId voice, float volume) override;
  bool isPlaying(VoiceId voice) const override;
  void stopAll() override;

  static constexpr std::size_t recordLimit = 4096;
  void setRecording(bool on) { recording_ = on; }
  bool recording() const { return recording_; }
  // The plays since recording began, oldest first (at most recordLimit).
  const std::deque<PlayRecord>& plays() const { return plays_; }
  void clearRecord() { plays_.clear(); }
  // Voices playing now.
  int playingCount() const;

 private:
  struct Voice {
    VoiceId id;
    double start;
    double length;
    bool loop;
    bool stopped;
  };
  const Voice* find(VoiceId id) const;
  bool recording_ = false;
  std::deque<PlayRecord> plays_;
  std::vector<Voice> voices_;
  VoiceId next_ = 1;
};

}  // namespace engine
