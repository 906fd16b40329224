/*
 * Maps voice ids onto SDL_mixer channels: channelVoice_ holds, per channel, the id last started
 * there, or 0. A play call fetches the clip's decoded chunk from a cache, starts it on a free
 * channel and writes the new id into that table; the later calls on a voice search the table for
 * it. If the constructor opens no device, the table stays empty and play returns 0, so those
 * searches find nothing.
 */
#include "engine/audio/MixerAudioBackend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>

#if defined(COATWORK_HAVE_ALSA)
#include <alsa/asoundlib.h>
#endif

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Log.hpp"

namespace engine {

namespace {
#if defined(COATWORK_HAVE_ALSA)
// ALSA prints its own lines when a machine has no sound card; our one log line says it.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

// Scales 0 ... 1 to SDL_mixer's 0 ... 128, clamping first: 0.8 gives 102.4, rounded to 102.
int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

MixerAudioBackend::MixerAudioBackend() {
#if defined(COATWORK_HAVE_ALSA)
  snd_lib_error_set_handler(quietAlsa);
#endif
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::warning("audio", std::string("no audio device (") + SDL_GetError() + "); the game runs silent");
    return;
  }
  // Kept apart from open_ so that the destructor still quits the subsystem when Mix_OpenAudio
  // fails.
  audioInit_ = true;
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::warning("audio", std::string("no audio device (") + Mix_GetError() + "); the game runs silent");
    return;
  }
  open_ = true;
  channels_ = Mix_AllocateChannels(initialChannels);
  Mix_MasterVolume(mixVolume(mixGain));
  channelVoice_.assign(static_cast<std::size_t>(channels_), 0);
  Log::info("audio", std::string("playing through SDL_mixer on ") +
                         (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
}

MixerAudioBackend::~MixerAudioBackend() {
  if (open_) {
    // Playback halts before the chunks it reads are freed, and they are freed before the mixer
    // closes.
    Mix_HaltChannel(-1);
    for (auto& [clip, entry] : chunks_)
      if (entry.second) Mix_FreeChunk(static_cast<Mix_Chunk*>(entry.second));
    Mix_CloseAudio();
  }
  if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void* MixerAudioBackend::chunkFor(const std::shared_ptr<const AudioClip>& clip) {
  // A failed load is cached as a null chunk too, so it is logged once and not retried.
  if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.second;
  const std::string& bytes = clip->wavBytes();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) Log::error("audio", clip->path() + ".wav: the mixer cannot load it: " + Mix_GetError());
  // The entry keeps the clip alive, so its address cannot come back as another clip's.
  chunks_[clip.get()] = {clip, chunk};
  return chunk;
}

VoiceId MixerAudioBackend::play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  if (!open_) return 0;
  auto* chunk = static_cast<Mix_Chunk*>(chunkFor(clip));
  if (!chunk) return 0;
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  // No free channel: double the count (16, 32, 64) and try once more.
  if (channel < 0 && channels_ < maxChannels) {
    channels_ = Mix_AllocateChannels(std::min(channels_ * 2, maxChannels));
    channelVoice_.resize(static_cast<std::size_t>(channels_), 0);
    channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  }
  if (channel < 0) {
    if (!warnedFull_) Log::warning("audio", "every mixer channel is busy; a sound was dropped");
    warnedFull_ = true;
    return 0;
  }
  // A channel keeps the volume of its previous sound, so it is set on each play.
  Mix_Volume(channel, mixVolume(volume));
  const VoiceId id = next_++;
  // Overwrites the id of a finished voice, which channelOf then no longer finds.
  channelVoice_[static_cast<std::size_t>(channel)] = id;
  return id;
}

int MixerAudioBackend::channelOf(VoiceId voice) const {
  // Unused channels hold 0, so a search for 0 would match one of them.
  if (voice == 0) return -1;
  for (std::size_t i = 0; i < channelVoice_.size(); ++i)
    if (channelVoice_[i] == voice) return static_cast<int>(i);
  return -1;
}

void MixerAudioBackend::stop(VoiceId voice) {
  const int c = channelOf(voice);
  if (c >= 0) {
    Mix_HaltChannel(c);
    channelVoice_[static_cast<std::size_t>(c)] = 0;
  }
}

void MixerAudioBackend::setVolume(VoiceId voice, float volume) {
  const int c = channelOf(voice);
  if (c >= 0) Mix_Volume(c, mixVolume(volume));
}

bool MixerAudioBackend::isPlaying(VoiceId voice) const {
  const int c = channelOf(voice);
  // A sound that ends by itself leaves its id in the table, so the mixer is asked as well.
  return c >= 0 && Mix_Playing(c) != 0;
}

void MixerAudioBackend::stopAll() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  std::fill(channelVoice_.begin(), channelVoice_.end(), 0);
}

}  // namespace engine
