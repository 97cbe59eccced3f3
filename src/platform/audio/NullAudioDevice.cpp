/*
 * Hands out increasing voice ids, stepping over 0 on wrap-around because 0 means no voice.
 */
#include "platform/audio/NullAudioDevice.h"

namespace prowl {

VoiceId NullAudioDevice::Start(const std::shared_ptr<const AudioClip>&, double, const VoiceParams&) {
  const VoiceId voice = next_++;
  if (next_ == 0) next_ = 1;
  voices_.insert(voice);
  return voice;
}

}  // namespace prowl
