/*
 * Binds the serialized names of AudioSource and its four public fields to the members; prefabs
 * refer to these strings, so renaming one breaks them.
 */
#include "engine/audio/AudioComponents.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/ComponentRegistry.hpp"

namespace engine {

void registerAudioComponents() {
  ComponentRegistry::get()
      .add<AudioSource>("AudioSource")
      .field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake);
}

}  // namespace engine
