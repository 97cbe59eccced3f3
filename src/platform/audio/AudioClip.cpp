/*
 * Turns a sound definition into a clip, and registers that loader for the sounds folder during
 * static initialisation. An object with a "wav" key is read from a file; any other definition is
 * parsed as a recipe and rendered to samples. Either way a failure returns null.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/SoundRecipe.h"
#include "platform/audio/WavReader.h"
#include "platform/scene/AssetRegistry.h"

namespace prowl {

float AudioClip::Peak() const {
  float peak = 0.0f;
  for (float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

namespace {

constexpr const char* kSoundFolder = "sounds";

// A WAV named by content must stay inside the sounds folder.
bool SafeRelativeName(const std::string& name) {
  // Judged part by part: "sfx/roar.wav" passes, "a/../b.wav" fails, and "a..b.wav" passes because
  // only a whole part equal to ".." counts.
  const std::filesystem::path path(name);
  if (name.empty() || path.is_absolute() || path.has_root_name()) return false;
  for (const auto& part : path) {
    if (part == "..") return false;
  }
  return true;
}

std::shared_ptr<Asset> LoadWav(const AssetSource& source, std::string& error) {
  // Indexing a const Json needs the key to exist; LoadSound checks that before it calls here.
  const Json& wav = source.definition["wav"];
  if (source.definition.size() != 1 || !wav.is_string()) {
    error = "/wav: a WAV definition is {\"wav\": \"file.wav\"} and nothing else";
    return nullptr;
  }
  const std::string name = wav.get<std::string>();
  if (!SafeRelativeName(name)) {
    error = "/wav: \"" + name + "\" must be a file name inside content/sounds";
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  if (!WavReader::ReadFile(source.ContentPath(kSoundFolder) / name, *clip, error)) return nullptr;
  return clip;
}

std::shared_ptr<Asset> LoadSound(const AssetSource& source, std::string& error) {
  if (source.definition.is_object() && source.definition.contains("wav")) return LoadWav(source, error);
  SoundRecipe recipe;
  if (!SoundRecipe::Parse(source.definition, recipe, error)) return nullptr;
  auto clip = std::make_shared<AudioClip>();
  // The clip takes the recipe's rate, so that Length() matches the rendered samples.
  clip->sampleRate = recipe.sampleRate;
  clip->samples = recipe.Render();
  return clip;
}

}  // namespace

[[maybe_unused]] static const bool kSoundKindRegistered =
    AssetRegistry::RegisterKind(AudioClip::kKind, kSoundFolder, LoadSound);

}  // namespace prowl
