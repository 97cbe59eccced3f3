/*
 * Checks how a JSON recipe becomes sound: Parse fills a SoundRecipe, Render turns it into float
 * samples, and the samples are measured rather than compared with stored audio. Pitch is read from
 * sign changes and brightness from the step between neighbours. Refused recipes are judged by the
 * error text Parse leaves behind. The last test loads finished clips by name through
 * AssetRegistry, from the project's own content folder.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/scene/AssetRegistry.h"

namespace prowl {
namespace {

// Uses EXPECT because the ASSERT macros return without a value and cannot stand in a function that
// returns one. After a refusal the test goes on with whatever the recipe holds.
SoundRecipe ParseOrFail(const char* text) {
  SoundRecipe recipe;
  std::string error;
  EXPECT_TRUE(SoundRecipe::Parse(Json::parse(text), recipe, error)) << error;
  return recipe;
}

// Sign changes per second in samples [from, to): twice the frequency of a tone.
double CrossingsPerSecond(const std::vector<float>& samples, size_t from, size_t to, int sampleRate) {
  int crossings = 0;
  // A sample of exactly zero counts as positive, so silence adds no crossings. A 440 Hz tone
  // changes sign twice a cycle and gives about 880.
  for (size_t i = from + 1; i < to; ++i) crossings += (samples[i - 1] < 0.0f) != (samples[i] < 0.0f);
  return crossings * static_cast<double>(sampleRate) / static_cast<double>(to - from);
}

// Mean absolute step between neighbouring samples: high for bright sounds.
double Roughness(const std::vector<float>& samples) {
  double sum = 0.0;
  for (size_t i = 1; i < samples.size(); ++i) sum += std::abs(samples[i] - samples[i - 1]);
  // Divides by the number of steps, so the input needs at least two samples.
  return sum / static_cast<double>(samples.size() - 1);
}

TEST(SoundRecipe, LengthCoversTheLastLayerUnlessGivenAndPeakIsTheVolume) {
  const SoundRecipe layered = ParseOrFail(R"({"sampleRate": 22050, "volume": 0.6, "layers": [
      {"wave": "sine", "frequency": 440, "duration": 0.1},
      {"wave": "square", "frequency": 220, "start": 0.1, "duration": 0.2, "volume": 3}]})");
  // The later layer ends at 0.1 + 0.2 = 0.3 s, and 0.3 * 22050 gives the 6615 samples expected
  // below.
  EXPECT_DOUBLE_EQ(layered.Length(), 0.3);
  const std::vector<float> samples = layered.Render();
  EXPECT_EQ(samples.size(), 6615u);
  // The second layer asks for volume 3, yet the peak must come out at the recipe's own 0.6.
  float peak = 0.0f;
  for (float sample : samples) peak = std::max(peak, std::abs(sample));
  EXPECT_NEAR(peak, 0.6f, 1e-6f);

  const SoundRecipe padded = ParseOrFail(R"({"sampleRate": 8000, "duration": 0.5, "layers": [
      {"wave": "triangle", "frequency": 300, "duration": 0.1}]})");
  const std::vector<float> tail = padded.Render();
  ASSERT_EQ(tail.size(), 4000u);
  EXPECT_EQ(tail[3999], 0.0f);  // silence after the layer
}

TEST(SoundRecipe, RenderingIsDeterministicAndTheSeedChangesNoise) {
  const char* text = R"({"seed": 4, "layers": [{"wave": "noise", "duration": 0.05},
                                              {"wave": "noise", "frequency": 900, "duration": 0.05}]})";
  // Each side parses and renders afresh and must match sample for sample, so no state may carry
  // over between renderings.
  EXPECT_EQ(ParseOrFail(text).Render(), ParseOrFail(text).Render());
  SoundRecipe reseeded = ParseOrFail(text);
  // Set after parsing, so Render has to take its noise from the field's current value.
  reseeded.seed = 5;
  EXPECT_NE(reseeded.Render(), ParseOrFail(text).Render());
}

TEST(SoundRecipe, SweepsEnvelopesAndFiltersShapeTheSound) {
  const SoundRecipe sweep = ParseOrFail(R"({"sampleRate": 22050, "layers": [
      {"wave": "sine", "frequency": 200, "frequencyEnd": 1600, "duration": 1.0,
       "envelope": {"attack": 0, "release": 0}}]})");
  const std::vector<float> rising = sweep.Render();
  // A linear sweep would average 270 Hz over the first tenth, giving 540 crossings a second, which
  // the range around 445 rules out.
  const size_t tenth = rising.size() / 10;
  // An exponential sweep averages 222 Hz over its first tenth and 1444 Hz over its last.
  EXPECT_NEAR(CrossingsPerSecond(rising, 0, tenth, 22050), 445.0, 30.0);
  EXPECT_NEAR(CrossingsPerSecond(rising, rising.size() - tenth, rising.size(), 22050), 2890.0, 150.0);

  const SoundRecipe enveloped = ParseOrFail(R"({"layers": [{"wave": "square", "frequency": 100,
      "duration": 0.2, "envelope": {"attack": 0.05, "decay": 0.05, "sustain": 0.5, "release": 0.05}}]})");
  // A square wave sits at plus or minus full level, so a sample's absolute value is the envelope
  // itself. The time 0.125 s lies between the end of the decay at 0.1 s and the start of the
  // release at 0.15 s.
  const std::vector<float> shaped = enveloped.Render();
  EXPECT_LT(std::abs(shaped.front()), 0.01f);
  EXPECT_NEAR(std::abs(shaped[static_cast<size_t>(0.05 * 22050)]), 0.8f, 0.01f);   // full after the attack
  EXPECT_NEAR(std::abs(shaped[static_cast<size_t>(0.125 * 22050)]), 0.4f, 0.01f);  // sustain level
  EXPECT_LT(std::abs(shaped.back()), 0.01f);

  const std::vector<float> bright = ParseOrFail(R"({"layers": [{"wave": "noise", "duration": 0.2}]})").Render();
  const std::vector<float> dull =
      ParseOrFail(R"({"layers": [{"wave": "noise", "duration": 0.2, "lowPass": 300}]})").Render();
  EXPECT_LT(Roughness(dull), Roughness(bright) / 4.0);
  // Unfiltered, the 60 Hz tone is twenty times louder and would hold the count far below the
  // limit; a lone 5 kHz tone gives about 10000 crossings a second. Counting the second half leaves
  // out the filter's start.
  const std::vector<float> thin =
      ParseOrFail(R"({"layers": [{"wave": "sine", "frequency": 60, "duration": 0.5, "highPass": 2000,
                      "envelope": {"attack": 0, "release": 0}},
                     {"wave": "sine", "frequency": 5000, "duration": 0.5, "volume": 0.05,
                      "envelope": {"attack": 0, "release": 0}}]})")
          .Render();
  // The 60 Hz tone is filtered away, so the 5 kHz one dominates the crossings.
  EXPECT_GT(CrossingsPerSecond(thin, thin.size() / 2, thin.size(), 22050), 5000.0);
}

TEST(SoundRecipe, BadRecipesAreRefusedWithPointerAndReason) {
  struct Case {
    const char* json;
    const char* expected;
  };
  // Matched as substrings: the pointer, then the start of the reason. The limit of 4000 is half
  // the 8000 Hz sample rate, the highest frequency that rate can carry. The layer from 9 s to 11 s
  // is refused for where it ends.
  const Case cases[] = {
      {R"({"layers": []})", "/layers: needs a list"},
      {R"({"layers": [{"wave": "sin", "duration": 0.1}]})", "/layers/0/wave: must be one of sine, square"},
      {R"({"layers": [{"wave": "sine"}]})", "/layers/0: needs \"duration\""},
      {R"({"layers": [{"duration": 0.1, "frequncy": 3}]})", "/layers/0/frequncy: unknown member"},
      {R"({"sampleRate": 8000, "layers": [{"frequency": 5000, "duration": 0.1}]})",
       "/layers/0/frequency: 5000 is outside 1 .. 4000"},
      {R"({"layers": [{"duration": 11}]})", "/layers/0/duration: 11 is outside"},
      {R"({"layers": [{"start": 9, "duration": 2}]})", "/layers/0/duration: the layer ends after"},
      {R"({"layers": [{"duration": 0.1, "envelope": {"sustain": 2}}]})", "/layers/0/envelope/sustain: 2 is outside"},
      {R"({"volume": "loud", "layers": [{"duration": 0.1}]})", "/volume: must be a number"},
      {R"({"sampleRate": 1000000, "layers": [{"duration": 0.1}]})", "/sampleRate: 1000000 is outside"},
      {R"({"layers": [{"duration": 0.1, "lowPass": 500, "lowPassEnd": 0}]})", "/layers/0/lowPassEnd: a filter sweep"},
      {R"([1, 2])", "/: must be an object"},
  };
  for (const Case& c : cases) {
    SoundRecipe recipe;
    std::string error;
    EXPECT_FALSE(SoundRecipe::Parse(Json::parse(c.json), recipe, error)) << c.json;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.json << " gave: " << error;
  }
  Json tooMany = {{"layers", Json::array()}};
  // The <= adds one layer more than kMaxLayers: 33 against the limit of 32.
  for (size_t i = 0; i <= SoundRecipe::kMaxLayers; ++i) tooMany["layers"].push_back({{"duration", 0.01}});
  SoundRecipe recipe;
  std::string error;
  EXPECT_FALSE(SoundRecipe::Parse(tooMany, recipe, error));
  EXPECT_NE(error.find("at most 32"), std::string::npos) << error;
}

TEST(SoundRecipe, EveryEffectTheGameNeedsLoadsFromContent) {
  AssetRegistry registry(std::filesystem::path(PROWL_SOURCE_DIR) / "content");
  const char* names[] = {"type", "bite", "crunch", "hit",  "swing",   "whoosh", "splash",
                         "jump", "land", "pickup", "coin", "fanfare", "fail",   "button"};
  for (const char* name : names) {
    std::string error;
    auto clip = registry.Load<AudioClip>(name, error);
    // ASSERT, since the clip is dereferenced next; the first effect that fails to load ends the
    // test.
    ASSERT_TRUE(clip) << name << ": " << error;
    EXPECT_GT(clip->Length(), 0.01) << name;
    EXPECT_LT(clip->Length(), 2.0) << name;
    EXPECT_GT(clip->Peak(), 0.2f) << name;
    EXPECT_LE(clip->Peak(), 1.0f) << name;
  }
}

}  // namespace
}  // namespace prowl
