#pragma once
// The player's settings, each stored under a key of its own (no other key
// starts with "settings."), read when a scene with the settings panel starts
// and applied at once when changed:
//
//   settings.volume.master      float 0..1   every sound (the menu's Sound toggle mutes it)
//   settings.volume.music       float 0..1   music and ambience
//   settings.volume.effects     float 0..1   every other sound
//   settings.graphicsQuality    text         a level of content/config/render.json (the renderer stores it)
//   settings.fullscreen         int 0/1
//   settings.vsync              int 0/1
//   settings.camera.sensitivity float 0.25..2.5  scales "Mouse X"/"Mouse Y"
//   settings.camera.invertY     int 0/1      up looks down
//   settings.touch.size         float 0.6..1.5   on-screen controls' size
//   settings.touch.opacity      float 0.2..1     their opacity
//
// A stored value outside its range reads as the nearest end of it (one log
// line); one that is not a number reads as the default.

#include <string>

namespace prowl {

class Prefs;
class World;

struct PlayerSettings {
  static constexpr const char* kMasterVolume = "settings.volume.master";
  static constexpr const char* kMusicVolume = "settings.volume.music";
  static constexpr const char* kEffectsVolume = "settings.volume.effects";
  static constexpr const char* kLookSensitivity = "settings.camera.sensitivity";
  static constexpr const char* kInvertLook = "settings.camera.invertY";
  static constexpr const char* kTouchSize = "settings.touch.size";
  static constexpr const char* kTouchOpacity = "settings.touch.opacity";

  static constexpr float kMinLookSensitivity = 0.25f;
  static constexpr float kMaxLookSensitivity = 2.5f;
  static constexpr float kMinTouchSize = 0.6f;
  static constexpr float kMaxTouchSize = 1.5f;
  static constexpr float kMinTouchOpacity = 0.2f;

  float masterVolume = 1.f;
  float musicVolume = 1.f;
  float effectsVolume = 1.f;
  bool fullscreen = false;
  bool vsync = true;
  float lookSensitivity = 1.f;
  bool invertLook = false;
  float touchSize = 1.f;
  float touchOpacity = 1.f;

  static PlayerSettings Load(const Prefs& prefs);
  // All keys in one batch; false when the store could not take it.
  bool Store(Prefs& prefs) const;
  // Hands every value to the service that uses it: the audio master and
  // group volumes, the look axes' scale, the scene's touch layout.
  void Apply(World& world) const;
  // The window's part (when there is a window), applied when the player
  // changes it; the window opens with the stored choice.
  void ApplyWindow() const;
};

}  // namespace prowl
