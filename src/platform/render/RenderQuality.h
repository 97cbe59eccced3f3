#pragma once
// The graphics quality levels, from content/config/render.json:
//
//   {"render": {"quality": {"default": "low", "levels": [
//     {"name": "low"},
//     {"name": "medium", "shadowCascades": 1, "terrainShading": true, ...}]}}}
//
// A level lists what the renderer draws on top of the plain look; every
// field left out keeps the plain (cheapest) value, so "low" with no fields is
// the look and cost of a renderer without levels. The player's choice is the
// text preference settings.graphicsQuality (the settings panel writes it
// through RenderSystem::SetQuality).

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TypeRegistry.h"

namespace prowl {

class Config;

struct QualityLevel {
  PROWL_RECORD(QualityLevel)
  std::string name = "low";
  int shadowCascades = 0;         // 0..2 sun shadow maps; 0: blob shadows only
  int shadowMapSize = 1024;       // (pixels) per side of each cascade's map, 256..4096
  float shadowDistance = 45.f;    // (m) from the camera, the far end of the last cascade
  bool blobShadows = true;        // soft discs under characters
  bool terrainShading = false;    // terrain coloured by height and slope, detail noise, painted paths
  bool waterShading = false;      // moving normals, fresnel sky; off: a flat tinted sheet
  bool sway = false;              // wind moves materials that ask for it (vertex shader)
  bool grass = false;             // grass tufts near the camera
  bool ambientParticles = false;  // dust and motes (objects with a QualitySwitch on this feature)
  bool sunDisc = false;           // the sun drawn in the sky, with its glow
  bool toneMapping = false;       // exposure and a soft highlight shoulder before the screen

  // Whether this level has the switch of that name (one of the bool fields
  // above); `known` says whether the name is a switch at all.
  bool Has(std::string_view feature, bool* known = nullptr) const;

  static void Register(TypeBuilder<QualityLevel>& t);
};

struct QualitySettings {
  PROWL_RECORD(QualitySettings)
  std::string defaultLevel = "low";
  std::vector<QualityLevel> levels;

  // render.quality from the configuration. A missing or broken entry gives
  // the one plain level (broken: with a log line saying where and why); a
  // default that names no level falls back to the first.
  static QualitySettings FromConfig(const Config& config);
  // The level of that name, or null.
  const QualityLevel* Find(std::string_view name) const;

  static void Register(TypeBuilder<QualitySettings>& t);
};

}  // namespace prowl
