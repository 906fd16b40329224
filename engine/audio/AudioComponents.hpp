#pragma once
// Registers the audio component types and their prefab fields:
//   { "type": "AudioSource", "clip": "Sounds/next", "volume": 0.8, "loop": false, "playOnAwake": false }

namespace engine {

void registerAudioComponents();

}  // namespace engine
