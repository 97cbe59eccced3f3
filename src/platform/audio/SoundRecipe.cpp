/*
 * Reads a sound recipe from JSON and renders it to mono samples. Parse checks member names, types
 * and ranges through ObjectReader and stops at the first error, so rendering can rely on the
 * limits it enforces. Render sizes the mix from Length, lets RenderLayer add the layers one after
 * another, then scales the sum to the wanted peak. Within a layer, a sample passes from the
 * oscillator through the low-pass and high-pass filters to the envelope. Phase, filter and noise
 * state are local to one RenderLayer call, so layers do not affect each other before the final
 * scaling.
 */
#include "platform/audio/SoundRecipe.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>

namespace prowl {

namespace {

// Reads the members of one JSON object, remembering where it is so errors
// name the JSON pointer; members it does not know are refused (typos).
class ObjectReader {
 public:
  ObjectReader(const Json& json, std::string pointer, std::string& error)
      : json_(json), pointer_(std::move(pointer)), error_(error) {}

  // Call this before the other readers: they look members up without checking that the value is an
  // object.
  bool Check(std::initializer_list<const char*> known) {
    if (!json_.is_object()) return Fail(pointer_, "must be an object");
    for (auto it = json_.begin(); it != json_.end(); ++it) {
      bool found = false;
      for (const char* key : known) found = found || it.key() == key;
      if (!found) return Fail(pointer_ + "/" + it.key(), "unknown member");
    }
    return true;
  }

  // A number in [low, high]; absent keeps `value`.
  bool Number(const char* key, double& value, double low, double high) {
    auto member = json_.find(key);
    if (member == json_.end()) return true;
    if (!member->is_number()) return Fail(Pointer(key), "must be a number");
    const double read = member->get<double>();
    // The test is negated so that NaN, which fails both comparisons, is refused as well.
    if (!(read >= low && read <= high)) {
      return Fail(Pointer(key), Describe(read) + " is outside " + Describe(low) + " .. " + Describe(high));
    }
    value = read;
    return true;
  }

  bool Integer(const char* key, int& value, int low, int high) {
    auto member = json_.find(key);
    if (member == json_.end()) return true;
    if (!member->is_number_integer()) return Fail(Pointer(key), "must be a whole number");
    // Read as 64 bits so that a value too large for int meets the range check before it is
    // narrowed.
    const int64_t read = member->get<int64_t>();
    if (read < low || read > high) {
      return Fail(Pointer(key),
                  std::to_string(read) + " is outside " + std::to_string(low) + " .. " + std::to_string(high));
    }
    value = static_cast<int>(read);
    return true;
  }

  template <class E>
  bool Choice(const char* key, E& value, std::initializer_list<std::pair<const char*, E>> choices) {
    auto member = json_.find(key);
    if (member == json_.end()) return true;
    std::string names;
    if (member->is_string()) {
      for (const auto& [name, choice] : choices) {
        if (member->get<std::string>() == name) {
          value = choice;
          return true;
        }
      }
    }
    // A value of the wrong type and an unknown name end here alike, with the accepted names
    // listed.
    for (const auto& [name, choice] : choices) names += (names.empty() ? "" : ", ") + std::string(name);
    return Fail(Pointer(key), "must be one of " + names);
  }

  const Json* Member(const char* key) const {
    auto member = json_.find(key);
    return member == json_.end() ? nullptr : &*member;
  }
  std::string Pointer(const char* key) const { return pointer_ + "/" + key; }
  // The result is false in every case, so a caller can record the error and leave in one return
  // statement.
  bool Fail(const std::string& pointer, const std::string& reason) {
    error_ = (pointer.empty() ? std::string("/") : pointer) + ": " + reason;
    return false;
  }

 private:
  static std::string Describe(double number) {
    // Trailing zeros go first, then a bare point: 0.500000 becomes 0.5, and 10.000000 becomes 10.
    std::string text = std::to_string(number);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
  }

  const Json& json_;
  std::string pointer_;
  std::string& error_;
};

bool ParseEnvelope(const Json& json, const std::string& pointer, SoundRecipe::Envelope& out, std::string& error) {
  ObjectReader reader(json, pointer, error);
  const double maxSeconds = SoundRecipe::kMaxSeconds;
  return reader.Check({"attack", "decay", "sustain", "release"}) &&
         reader.Number("attack", out.attack, 0.0, maxSeconds) && reader.Number("decay", out.decay, 0.0, maxSeconds) &&
         reader.Number("sustain", out.sustain, 0.0, 1.0) && reader.Number("release", out.release, 0.0, maxSeconds);
}

// The reading order matters. The wave decides the range and default of the frequency, and each
// start value must be known before its end value, which defaults to it. On failure `out` may be
// partly filled.
bool ParseLayer(const Json& json, const std::string& pointer, int sampleRate, SoundRecipe::Layer& out,
                std::string& error) {
  using Wave = SoundRecipe::Wave;
  using Sweep = SoundRecipe::Sweep;
  ObjectReader reader(json, pointer, error);
  if (!reader.Check({"wave", "frequency", "frequencyEnd", "sweep", "duty", "start", "duration", "volume", "envelope",
                     "lowPass", "lowPassEnd", "highPass"})) {
    return false;
  }
  // Layer has a default duration, but content must still state one.
  if (!reader.Member("duration")) return reader.Fail(pointer, "needs \"duration\" (s)");
  const double nyquist = sampleRate / 2.0;
  if (!reader.Choice<Wave>("wave", out.wave,
                           {{"sine", Wave::Sine},
                            {"square", Wave::Square},
                            {"saw", Wave::Saw},
                            {"triangle", Wave::Triangle},
                            {"noise", Wave::Noise}})) {
    return false;
  }
  // Noise reads "frequency" as its sample-and-hold rate and draws every sample without one.
  if (out.wave == Wave::Noise) out.frequency = 0.0;
  const double lowestFrequency = out.wave == Wave::Noise ? 0.0 : 1.0;
  if (!reader.Number("frequency", out.frequency, lowestFrequency, nyquist)) return false;
  out.frequencyEnd = out.frequency;
  if (!reader.Number("frequencyEnd", out.frequencyEnd, lowestFrequency, nyquist)) return false;
  // Only noise can get here with one end at 0, as the other waves start at 1 Hz. An exponential
  // sweep multiplies by a ratio, which a zero end does not give.
  if ((out.frequency > 0.0) != (out.frequencyEnd > 0.0)) {
    return reader.Fail(reader.Pointer("frequencyEnd"), "a sweep needs both ends above 0 Hz");
  }
  // The shortest duration is one sample period, so that a layer covers at least one sample.
  if (!reader.Choice<Sweep>("sweep", out.sweep, {{"exponential", Sweep::Exponential}, {"linear", Sweep::Linear}}) ||
      !reader.Number("duty", out.duty, 0.01, 0.99) ||
      !reader.Number("start", out.start, 0.0, SoundRecipe::kMaxSeconds) ||
      !reader.Number("duration", out.duration, 1.0 / sampleRate, SoundRecipe::kMaxSeconds) ||
      !reader.Number("volume", out.volume, 0.0, 10.0) || !reader.Number("lowPass", out.lowPass, 0.0, nyquist)) {
    return false;
  }
  out.lowPassEnd = out.lowPass;
  if (!reader.Number("lowPassEnd", out.lowPassEnd, 0.0, nyquist) ||
      !reader.Number("highPass", out.highPass, 0.0, nyquist)) {
    return false;
  }
  // RenderLayer looks at lowPass alone to decide whether the filter runs, so a sweep cannot begin
  // or end at "off".
  if ((out.lowPass > 0.0) != (out.lowPassEnd > 0.0)) {
    return reader.Fail(reader.Pointer("lowPassEnd"), "a filter sweep needs both ends above 0 Hz");
  }
  // Each value may be in range while the sum is not: start 6 with duration 5 ends at 11 s and is
  // refused.
  if (out.start + out.duration > SoundRecipe::kMaxSeconds) {
    return reader.Fail(reader.Pointer("duration"), "the layer ends after the longest clip a recipe may make (" +
                                                       std::to_string(static_cast<int>(SoundRecipe::kMaxSeconds)) +
                                                       " s)");
  }
  if (const Json* envelope = reader.Member("envelope")) {
    return ParseEnvelope(*envelope, reader.Pointer("envelope"), out.envelope, error);
  }
  return true;
}

// A small, fixed generator so noise is the same on every machine.
class NoiseSource {
 public:
  // An xorshift state of 0 would stay 0 for good, so seed 0 is swapped for a nonzero constant.
  explicit NoiseSource(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly. Divided by 2^23 they span 0 to just under 2, so the
    // result lies in -1 up to, but not including, 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }

 private:
  uint32_t state_;
};

// Envelope level at `t` seconds into a layer of `length` seconds. When
// attack, decay and release do not fit, they are shortened in proportion.
double EnvelopeAt(const SoundRecipe::Envelope& envelope, double t, double length) {
  double attack = envelope.attack;
  double decay = envelope.decay;
  double release = envelope.release;
  // With attack 0.1, decay 0.1 and release 0.2 in a layer of 0.2 s, the sum is 0.4, so shrink is
  // 0.5 and they become 0.05, 0.05 and 0.1.
  const double segments = attack + decay + release;
  if (segments > length) {
    const double shrink = length / segments;
    attack *= shrink;
    decay *= shrink;
    release *= shrink;
  }
  double level = envelope.sustain;
  // A zero attack or decay makes its test false, so neither division below can be by zero.
  if (t < attack) {
    level = t / attack;
  } else if (t < attack + decay) {
    level = 1.0 - (1.0 - envelope.sustain) * (t - attack) / decay;
  }
  const double releaseStart = length - release;
  // The release scales the level reached so far: halfway through it, a sustain of 0.4 gives 0.2.
  if (t > releaseStart && release > 0.0) level *= std::max(0.0, (length - t) / release);
  return level;
}

double Interpolate(double from, double to, double progress, SoundRecipe::Sweep sweep) {
  if (from == to) return from;
  // Halfway from 660 to 990 Hz, linear gives 825 and exponential about 808, an equal ratio on both
  // sides. An end at or below 0 has no usable ratio and falls back to linear.
  if (sweep == SoundRecipe::Sweep::Linear || from <= 0.0 || to <= 0.0) return from + (to - from) * progress;
  return from * std::pow(to / from, progress);
}

// Smoothing factor of a one-pole filter with the cutoff at `cutoff` Hz.
double OnePoleFactor(double cutoff, int sampleRate) {
  // A higher cutoff moves the factor towards 1, so the filter follows its input faster. 1000 Hz at
  // 22050 Hz gives about 0.248.
  return 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / sampleRate);
}

}  // namespace

bool SoundRecipe::Parse(const Json& json, SoundRecipe& out, std::string& error) {
  // Filled locally and moved to `out` at the end, so a failed parse leaves the caller's recipe as
  // it was. The sample rate is read before the layers because it sets their highest frequency.
  SoundRecipe recipe;
  ObjectReader reader(json, "", error);
  if (!reader.Check({"sampleRate", "volume", "duration", "seed", "layers"}) ||
      !reader.Integer("sampleRate", recipe.sampleRate, kMinSampleRate, kMaxSampleRate) ||
      !reader.Number("volume", recipe.volume, 0.0, 1.0) ||
      !reader.Number("duration", recipe.duration, 0.0, kMaxSeconds) ||
      !reader.Integer("seed", recipe.seed, 0, 1 << 30)) {
    return false;
  }
  const Json* layers = reader.Member("layers");
  if (!layers || !layers->is_array() || layers->empty()) {
    return reader.Fail("/layers", "needs a list of one or more layers");
  }
  if (layers->size() > kMaxLayers) {
    return reader.Fail("/layers", "has " + std::to_string(layers->size()) + " layers, at most " +
                                      std::to_string(kMaxLayers) + " allowed");
  }
  for (size_t i = 0; i < layers->size(); ++i) {
    Layer layer;
    if (!ParseLayer((*layers)[i], "/layers/" + std::to_string(i), recipe.sampleRate, layer, error)) return false;
    recipe.layers.push_back(layer);
  }
  out = std::move(recipe);
  return true;
}

double SoundRecipe::Length() const {
  // A set duration wins even when layers run longer, and RenderLayer then cuts them off. Otherwise
  // the latest end counts, whatever the list order.
  if (duration > 0.0) return duration;
  double end = 0.0;
  for (const Layer& layer : layers) end = std::max(end, layer.start + layer.duration);
  return end;
}

std::vector<float> SoundRecipe::Render() const {
  std::vector<float> mix(static_cast<size_t>(std::lround(Length() * sampleRate)), 0.0f);
  for (size_t i = 0; i < layers.size(); ++i) RenderLayer(i, mix);
  float peak = 0.0f;
  for (float sample : mix) peak = std::max(peak, std::abs(sample));
  // Quiet mixes are raised just as loud ones are lowered: a peak of 2.5 with volume 0.8 scales by
  // 0.32. A silent mix is left alone, since its peak of 0 cannot divide.
  if (peak > 0.0f) {
    const float scale = static_cast<float>(volume) / peak;
    for (float& sample : mix) sample *= scale;
  }
  return mix;
}

void SoundRecipe::RenderLayer(size_t index, std::vector<float>& mix) const {
  const Layer& layer = layers[index];
  const size_t first = static_cast<size_t>(std::lround(layer.start * sampleRate));
  const size_t count = static_cast<size_t>(std::lround(layer.duration * sampleRate));
  // Each layer gets its own seed, so noise drawn by one does not shift another's: seed 3 gives
  // 3000010 for layer 0 and 3000011 for layer 1. Unsigned arithmetic lets large seeds wrap.
  NoiseSource noise(static_cast<uint32_t>(seed) * 1000003u + static_cast<uint32_t>(index) + 1u);
  double phase = 0.0;  // 0..1 through the current period
  float held = noise.Next();
  double lowPassed = 0.0;
  double highPassState = 0.0;
  const double highPassFactor = layer.highPass > 0.0 ? OnePoleFactor(layer.highPass, sampleRate) : 0.0;
  for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    // Dividing by count - 1 puts the last sample exactly on the end values. A single sample stays
    // at the start, avoiding 0 / 0.
    const double progress = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0.0;
    const double frequency = Interpolate(layer.frequency, layer.frequencyEnd, progress, layer.sweep);
    double value = 0.0;
    switch (layer.wave) {
      case Wave::Sine: value = std::sin(2.0 * std::numbers::pi * phase); break;
      case Wave::Square: value = phase < layer.duty ? 1.0 : -1.0; break;
      case Wave::Saw: value = 2.0 * phase - 1.0; break;
      case Wave::Triangle: value = 1.0 - 4.0 * std::abs(phase - 0.5); break;
      case Wave::Noise: value = frequency > 0.0 ? held : noise.Next(); break;
    }
    // Adding up steps keeps the wave continuous while the frequency sweeps; frequency times t
    // would jump. At 440 Hz and 22050 Hz a step is about 0.02, so a period takes some 50 samples,
    // and held noise changes once per period.
    phase += frequency / sampleRate;
    if (phase >= 1.0) {
      phase -= std::floor(phase);
      held = noise.Next();
    }
    if (layer.lowPass > 0.0) {
      const double cutoff = Interpolate(layer.lowPass, layer.lowPassEnd, progress, layer.sweep);
      // The factor is worked out per sample because the cutoff may sweep, unlike the fixed
      // high-pass one.
      lowPassed += OnePoleFactor(cutoff, sampleRate) * (value - lowPassed);
      value = lowPassed;
    }
    if (highPassFactor > 0.0) {
      // The state follows the slow part of the signal, and subtracting it leaves the fast part.
      highPassState += highPassFactor * (value - highPassState);
      value -= highPassState;
    }
    // The envelope comes after the filters, so their output also fades to the layer's end.
    value *= layer.volume * EnvelopeAt(layer.envelope, t, layer.duration);
    mix[first + i] += static_cast<float>(value);
  }
}

}  // namespace prowl
