#pragma once
// Where voices end up: the sound card (OpenALDevice) or nowhere
// (NullAudioDevice, for headless runs and tests). The audio system keeps the
// playback state itself, by the clock, and tells the device what to play; a
// device never decides when a sound is over.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace prowl {

class AudioClip;

using VoiceId = uint32_t;  // 0 = no voice

struct VoiceParams {
  float gain = 1.0f;   // final gain: master volume, source volume and distance applied
  float pitch = 1.0f;  // playback rate, > 0
  // Where the sound comes from, in the listener's frame (x right, y up,
  // z forward); zero for a sound without direction.
  Vec3 direction{0.0f, 0.0f, 0.0f};
  bool loop = false;  // starts over at the end
  bool paused = false;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // "null", or the name of the opened output.
  virtual std::string Name() const = 0;
  // Starts `clip` `offset` seconds in. A device out of voices returns 0 and
  // the sound goes unheard while its state is still kept.
  virtual VoiceId Start(const std::shared_ptr<const AudioClip>& clip, double offset, const VoiceParams& params) = 0;
  virtual void Update(VoiceId voice, const VoiceParams& params) = 0;
  virtual void Stop(VoiceId voice) = 0;
  // Voices started and not stopped.
  virtual int ActiveVoices() const = 0;
};

}  // namespace prowl
