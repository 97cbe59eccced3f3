#pragma once
// A sound: mono samples at a sample rate. Clips come from content/sounds/:
// a JSON definition either holds a synthesis recipe (see SoundRecipe.h) or
// names a WAV file beside it ({"wav": "roar.wav"}). Stereo files are mixed
// down to mono on load, so every clip can be played positionally.

#include <cstddef>
#include <vector>

#include "platform/core/Asset.h"

namespace prowl {

class AudioClip : public Asset {
 public:
  static constexpr const char* kKind = "sound";

  int sampleRate = 22050;      // (Hz)
  std::vector<float> samples;  // -1..1, mono

  // (s) at pitch 1.
  double Length() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
  size_t SampleCount() const { return samples.size(); }
  // Largest absolute sample value (0 for silence).
  float Peak() const;
};

}  // namespace prowl
