/*
 * Plays clips by pairing C++ bookkeeping with JavaScript state kept on the page's Module object.
 * The C++ side turns a clip into float samples, gives buffers and voices their numbers and clamps
 * volumes; the JavaScript functions look those numbers up in their maps and drive the audio nodes.
 * Construction installs the state and the press listeners, so it must come before any other call
 * here that reaches the maps. A play request goes through the running check, the buffer lookup and
 * then a new source and gain. Zero means failure for both buffers and voices.
 */
#include "engine/platform/web/WebAudioBackend.hpp"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/WavFile.hpp"
#include "engine/core/Log.hpp"

namespace engine {

namespace {

// The page's sound state lives in Module.coatworkAudio: the context, once a press made it, the
// buffers by number and the playing voices by id.
// clang-format off
EM_JS(void, coatworkAudioInstall, (), {
  if (Module.coatworkAudio) return;
  const audio = {context : null, buffers : new Map(), voices : new Map()};
  Module.coatworkAudio = audio;
  const kinds = [ "touchend", "mousedown", "keydown", "pointerup" ];
  const start = () => {
    try {
      if (!audio.context) audio.context = new AudioContext();
      // Resuming is asynchronous, so the state may still not be running just below; the listeners
      // then stay for a later press to check again.
      if (audio.context.state !== "running") audio.context.resume();
    } catch (e) {
      console.warn("audio: the browser's sound could not start: " + e);
    }
    if (audio.context && audio.context.state === "running") {
      // The capture flag has to match the one given when adding, or the listener stays.
      for (const kind of kinds) document.removeEventListener(kind, start, true);
    }
  };
  audio.start = start;
  for (const kind of kinds) document.addEventListener(kind, start, true);
});

EM_JS(void, coatworkAudioRemove, (), {
  const audio = Module.coatworkAudio;
  if (!audio) return;
  for (const kind of ["touchend", "mousedown", "keydown", "pointerup"])
    document.removeEventListener(kind, audio.start, true);
  for (const v of audio.voices.values()) {
    try {
      v.source.stop();
    } catch (e) {
    }
  }
  if (audio.context) audio.context.close();
  Module.coatworkAudio = null;
});

EM_JS(int, coatworkAudioRunning, (), {
  const audio = Module.coatworkAudio;
  return audio && audio.context && audio.context.state === "running" ? 1 : 0;
});

// Copies the samples into the browser's buffer, so the caller's memory may go once this returns.
// No context is needed for it.
EM_JS(void, coatworkAudioBuffer, (int id, int channels, int frames, int rate, const float* samples), {
  const buffer = new AudioBuffer({numberOfChannels : channels, length : frames, sampleRate : rate});
  for (let c = 0; c < channels; ++c) {
    // A pointer is a byte address and HEAPF32 counts in 4-byte floats: address 4096 with 100
    // frames gives channel 1 the range 1124 to 1224.
    const from = (samples >> 2) + c * frames;
    buffer.copyToChannel(HEAPF32.subarray(from, from + frames), c);
  }
  Module.coatworkAudio.buffers.set(id, buffer);
});

// The voice is entered in the map before it starts and leaves it when its source ends. A looping
// source does not end by itself, so its entry stays until it is stopped.
EM_JS(int, coatworkAudioPlay, (int buffer, double voice, double volume, int loop), {
  const audio = Module.coatworkAudio;
  const data = audio.buffers.get(buffer);
  if (!data || !audio.context) return 0;
  const source = audio.context.createBufferSource();
  source.buffer = data;
  source.loop = loop != 0;
  const gain = audio.context.createGain();
  gain.gain.value = volume;
  source.connect(gain).connect(audio.context.destination);
  source.onended = () => audio.voices.delete(voice);
  audio.voices.set(voice, {source : source, gain : gain});
  source.start();
  return 1;
});

// The entry goes first, so the voice counts as stopped at once and not when the ended event
// arrives; that later delete then finds nothing.
EM_JS(void, coatworkAudioStop, (double voice), {
  const v = Module.coatworkAudio.voices.get(voice);
  if (!v) return;
  Module.coatworkAudio.voices.delete(voice);
  try {
    v.source.stop();
  } catch (e) {
  }
});

EM_JS(void, coatworkAudioVolume, (double voice, double volume), {
  const v = Module.coatworkAudio.voices.get(voice);
  if (v) v.gain.gain.value = volume;
});

EM_JS(int, coatworkAudioPlaying, (double voice), { return Module.coatworkAudio.voices.has(voice) ? 1 : 0; });

EM_JS(void, coatworkAudioStopAll, (), {
  const audio = Module.coatworkAudio;
  for (const v of audio.voices.values()) {
    // One source that throws must not keep the rest from being stopped.
    try {
      v.source.stop();
    } catch (e) {
    }
  }
  audio.voices.clear();
});
// clang-format on

// Voice ids cross into JavaScript as doubles: exact far beyond any game's count of sounds.
double js(VoiceId id) { return static_cast<double>(id); }

}  // namespace

WebAudioBackend::WebAudioBackend() { coatworkAudioInstall(); }

WebAudioBackend::~WebAudioBackend() { coatworkAudioRemove(); }

bool WebAudioBackend::started() { return coatworkAudioRunning() != 0; }

int WebAudioBackend::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
  // A clip that failed before is found here too, with number 0.
  if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.second;
  std::string error;
  const auto wav = WavFile::parse(clip->wavBytes(), error);
  int id = 0;
  if (!wav || wav->frames() == 0) {
    Log::error("audio", clip->path() + ".wav: " + (wav ? std::string("it has no samples") : error));
  } else {
    // Web Audio takes each channel's samples as floats, one channel after the other.
    const std::size_t frames = wav->frames();
    // Stereo with 3 frames is laid out L0 L1 L2 R0 R1 R2, so frame 1 of channel 1 lands at 1 * 3 +
    // 1 = 4.
    std::vector<float> samples(frames * static_cast<std::size_t>(wav->channels));
    for (int c = 0; c < wav->channels; ++c)
      for (std::size_t f = 0; f < frames; ++f) samples[static_cast<std::size_t>(c) * frames + f] = wav->sample(f, c);
    id = nextBuffer_++;
    coatworkAudioBuffer(id, wav->channels, static_cast<int>(frames), wav->frequency, samples.data());
  }
  buffers_[clip.get()] = {clip, id};  // a failure is kept too, so it is reported once
  return id;
}

VoiceId WebAudioBackend::play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  // Sounds asked for before audio runs are dropped, not queued, and their clips are not parsed
  // yet.
  if (!clip || !started()) return 0;
  const int buffer = bufferFor(clip);
  if (!buffer) return 0;
  const VoiceId id = next_++;
  return coatworkAudioPlay(buffer, js(id), std::clamp(volume, 0.0f, 1.0f) * mixGain, loop ? 1 : 0) ? id : 0;
}

void WebAudioBackend::stop(VoiceId voice) {
  if (voice) coatworkAudioStop(js(voice));
}

void WebAudioBackend::setVolume(VoiceId voice, float volume) {
  if (voice) coatworkAudioVolume(js(voice), std::clamp(volume, 0.0f, 1.0f) * mixGain);
}

bool WebAudioBackend::isPlaying(VoiceId voice) const { return voice && coatworkAudioPlaying(js(voice)) != 0; }

void WebAudioBackend::stopAll() { coatworkAudioStopAll(); }

}  // namespace engine
