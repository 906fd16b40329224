// AudioSystem::withMixer lives beside SDL_mixer's back end: the browser build, which plays
// through Web Audio instead, leaves both out.

#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/MixerAudioBackend.hpp"

namespace engine {

std::unique_ptr<AudioSystem> AudioSystem::withMixer() {
  return std::make_unique<AudioSystem>(std::make_unique<MixerAudioBackend>());
}

}  // namespace engine
