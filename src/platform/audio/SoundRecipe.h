#pragma once
// A synthesised sound effect, as content describes it: layers of oscillators
// (sine, square, saw, triangle, noise), each with its own start, length,
// frequency sweep, ADSR envelope and one-pole filters, mixed and scaled so the
// loudest sample reaches `volume`.
//
//   {"sampleRate": 22050, "volume": 0.8, "seed": 3,
//    "layers": [{"wave": "square", "frequency": 660, "frequencyEnd": 990,
//                "start": 0, "duration": 0.12, "volume": 1, "duty": 0.5,
//                "envelope": {"attack": 0.005, "decay": 0.05, "sustain": 0.4, "release": 0.04},
//                "lowPass": 4000, "lowPassEnd": 1500, "highPass": 100}]}
//
// Rendering is deterministic: noise comes from a generator seeded by `seed`
// and the layer's index, so a recipe always gives the same samples.

#include <string>
#include <vector>

#include "platform/core/TypeRegistry.h"

namespace prowl {

class SoundRecipe {
 public:
  static constexpr int kMinSampleRate = 8000;   // (Hz)
  static constexpr int kMaxSampleRate = 48000;  // (Hz)
  static constexpr double kMaxSeconds = 10.0;   // longest clip a recipe may make
  static constexpr size_t kMaxLayers = 32;

  enum class Wave { Sine, Square, Saw, Triangle, Noise };
  enum class Sweep { Exponential, Linear };

  struct Envelope {
    double attack = 0.005;  // (s) rise from 0 to full
    double decay = 0.0;     // (s) fall from full to `sustain`
    double sustain = 1.0;   // level held until the release, 0..1
    double release = 0.02;  // (s) fall to 0 at the layer's end
  };

  struct Layer {
    Wave wave = Wave::Sine;
    double frequency = 440.0;     // (Hz) at the start; for noise, how often a new value is drawn (0: every sample)
    double frequencyEnd = 440.0;  // (Hz) at the end of the layer
    Sweep sweep = Sweep::Exponential;
    double duty = 0.5;      // square waves: part of a period spent high
    double start = 0.0;     // (s) from the start of the clip
    double duration = 0.1;  // (s)
    double volume = 1.0;    // relative to the other layers
    Envelope envelope;
    double lowPass = 0.0;     // (Hz) cutoff at the start; 0 = off
    double lowPassEnd = 0.0;  // (Hz) cutoff at the end
    double highPass = 0.0;    // (Hz) cutoff; 0 = off
  };

  int sampleRate = 22050;
  double volume = 0.8;    // peak of the mix, 0..1
  double duration = 0.0;  // (s) clip length; 0 = up to the end of the last layer
  int seed = 1;
  std::vector<Layer> layers;

  // Reads a recipe; on failure `error` gives the JSON pointer and the reason.
  static bool Parse(const Json& json, SoundRecipe& out, std::string& error);

  // (s) length of the rendered clip.
  double Length() const;
  // Mono samples in -1..1, Length() * sampleRate of them (rounded).
  std::vector<float> Render() const;

 private:
  void RenderLayer(size_t index, std::vector<float>& mix) const;
};

}  // namespace prowl
