#pragma once
// A device that plays nothing: headless runs, tests, and window runs where no
// sound output can be opened. It hands out voices so the audio system works
// exactly as with a sound card.

#include <set>

#include "platform/audio/AudioDevice.h"

namespace prowl {

class NullAudioDevice : public AudioDevice {
 public:
  std::string Name() const override { return "null"; }
  VoiceId Start(const std::shared_ptr<const AudioClip>& clip, double offset, const VoiceParams& params) override;
  void Update(VoiceId, const VoiceParams&) override {}
  void Stop(VoiceId voice) override { voices_.erase(voice); }
  int ActiveVoices() const override { return static_cast<int>(voices_.size()); }

 private:
  std::set<VoiceId> voices_;
  VoiceId next_ = 1;
};

}  // namespace prowl
