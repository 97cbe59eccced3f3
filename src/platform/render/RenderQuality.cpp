/*
 * Reads the quality levels from the configuration and answers questions about them by name.
 * FromConfig repairs what it reads in a fixed order: nameless levels go first, then an empty list
 * gets the plain level, then numbers are clamped and the default is checked. Callers can therefore
 * count on at least one level and on a default that Find resolves.
 */
#include "platform/render/RenderQuality.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Log.h"
#include "platform/scene/Config.h"

namespace prowl {

void QualityLevel::Register(TypeBuilder<QualityLevel>& t) {
  t.Field("name", &QualityLevel::name)
      .Field("shadowCascades", &QualityLevel::shadowCascades)
      .Field("shadowMapSize", &QualityLevel::shadowMapSize)
      .Field("shadowDistance", &QualityLevel::shadowDistance)
      .Field("blobShadows", &QualityLevel::blobShadows)
      .Field("terrainShading", &QualityLevel::terrainShading)
      .Field("waterShading", &QualityLevel::waterShading)
      .Field("sway", &QualityLevel::sway)
      .Field("grass", &QualityLevel::grass)
      .Field("ambientParticles", &QualityLevel::ambientParticles)
      .Field("sunDisc", &QualityLevel::sunDisc)
      .Field("toneMapping", &QualityLevel::toneMapping);
}

bool QualityLevel::Has(std::string_view feature, bool* known) const {
  // Pairs each switch name with a pointer to its bool field, so a lookup by text reads the field
  // of whichever level it is called on. A new switch needs a row here as well as in Register.
  static constexpr std::pair<std::string_view, bool QualityLevel::*> kSwitches[] = {
      {"blobShadows", &QualityLevel::blobShadows},
      {"terrainShading", &QualityLevel::terrainShading},
      {"waterShading", &QualityLevel::waterShading},
      {"sway", &QualityLevel::sway},
      {"grass", &QualityLevel::grass},
      {"ambientParticles", &QualityLevel::ambientParticles},
      {"sunDisc", &QualityLevel::sunDisc},
      {"toneMapping", &QualityLevel::toneMapping}};
  for (const auto& [switchName, field] : kSwitches) {
    if (switchName != feature) continue;
    if (known) *known = true;
    return this->*field;
  }
  if (known) *known = false;
  return false;
}

void QualitySettings::Register(TypeBuilder<QualitySettings>& t) {
  t.Field("default", &QualitySettings::defaultLevel).Field("levels", &QualitySettings::levels);
}

namespace {

// Values a level may hold; anything else is pulled into range.
void Clamp(QualityLevel& level) {
  level.shadowCascades = std::clamp(level.shadowCascades, 0, 2);
  level.shadowMapSize = std::clamp(level.shadowMapSize, 256, 4096);
  // The finite check comes first because std::clamp hands a NaN straight back: its comparisons
  // with the limits are all false.
  level.shadowDistance = std::isfinite(level.shadowDistance) ? std::clamp(level.shadowDistance, 5.f, 500.f) : 45.f;
}

}  // namespace

QualitySettings QualitySettings::FromConfig(const Config& config) {
  QualitySettings settings;
  if (const Json* entry = config.Find("render.quality")) {
    ReadContext context;
    if (!ReadFields(RecordTypeOf<QualitySettings>(), &settings, *entry, context)) {
      Log("render.quality", context.errorPointer, ": ", context.error, "; using the plain look only");
      // A failed read may have filled some fields already, so the half-read settings are thrown
      // away whole.
      settings = QualitySettings();
    }
  }
  // A level that leaves its name out keeps the default "low"; this drops the ones whose name is
  // explicitly empty.
  std::erase_if(settings.levels, [](const QualityLevel& level) { return level.name.empty(); });
  if (settings.levels.empty()) settings.levels.push_back(QualityLevel());
  for (QualityLevel& level : settings.levels) Clamp(level);
  if (!settings.Find(settings.defaultLevel)) {
    Log("render.quality.default \"", settings.defaultLevel, "\" is not a level; using \"", settings.levels.front().name,
        "\"");
    settings.defaultLevel = settings.levels.front().name;
  }
  return settings;
}

const QualityLevel* QualitySettings::Find(std::string_view name) const {
  for (const QualityLevel& level : levels) {
    // When two levels share a name the first one wins. The pointer leads into the vector and lasts
    // only until the list is changed or destroyed.
    if (level.name == name) return &level;
  }
  return nullptr;
}

}  // namespace prowl
