#pragma once
// The sound card, through OpenAL Soft. Clips are uploaded once as 16-bit mono
// buffers; each voice is an OpenAL source placed relative to the listener
// (the audio system has already turned positions into the listener's frame
// and applied distance attenuation, so OpenAL's own distance model is off).

#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"

namespace prowl {

class OpenALDevice : public AudioDevice {
 public:
  static constexpr int kMaxVoices = 64;

  // Opens the default output; null with a reason when none can be opened.
  static std::unique_ptr<OpenALDevice> Open(std::string& error);
  ~OpenALDevice() override;
  OpenALDevice(const OpenALDevice&) = delete;
  OpenALDevice& operator=(const OpenALDevice&) = delete;

  std::string Name() const override;
  VoiceId Start(const std::shared_ptr<const AudioClip>& clip, double offset, const VoiceParams& params) override;
  void Update(VoiceId voice, const VoiceParams& params) override;
  void Stop(VoiceId voice) override;
  int ActiveVoices() const override;

 private:
  struct State;
  explicit OpenALDevice(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace prowl
