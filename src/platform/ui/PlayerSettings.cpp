/*
 * Moves the player's settings between the preference store, a plain struct and the services that
 * act on them. Load builds a struct whose floats are brought into range, Store writes the fields
 * back as one batch, and Apply and ApplyWindow push them to audio, input, touch layout and window.
 * Store applies nothing itself, so a caller that changes a field must also apply it.
 */
#include "platform/ui/PlayerSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Window.h"
#include "platform/ui/TouchControls.h"

namespace prowl {

namespace {
float StoredFloat(const Prefs& prefs, const char* key, float fallback, float low, float high) {
  const float value = prefs.GetFloat(key, fallback);
  // Tested before the range because NaN fails both comparisons below and would get through.
  // Infinity also gives the default, not an end of the range.
  if (!std::isfinite(value)) return fallback;
  if (value < low || value > high) {
    Log("Settings: ", key, " = ", value, " is outside ", low, "..", high, "; using the nearest end");
    // A stored sensitivity of 4 comes back as 2.5. The store is const here, so the 4 stays in it
    // until the next Store.
    return std::clamp(value, low, high);
  }
  return value;
}
bool StoredFlag(const Prefs& prefs, const char* key, bool fallback) { return prefs.GetInt(key, fallback ? 1 : 0) != 0; }
}  // namespace

PlayerSettings PlayerSettings::Load(const Prefs& prefs) {
  // The member initialisers supply the defaults: each read passes the field's present value as its
  // fallback.
  PlayerSettings s;
  s.masterVolume = StoredFloat(prefs, kMasterVolume, s.masterVolume, 0.f, 1.f);
  s.musicVolume = StoredFloat(prefs, kMusicVolume, s.musicVolume, 0.f, 1.f);
  s.effectsVolume = StoredFloat(prefs, kEffectsVolume, s.effectsVolume, 0.f, 1.f);
  s.fullscreen = StoredFlag(prefs, Window::kFullscreenPref, s.fullscreen);
  s.vsync = StoredFlag(prefs, Window::kVsyncPref, s.vsync);
  s.lookSensitivity = StoredFloat(prefs, kLookSensitivity, s.lookSensitivity, kMinLookSensitivity, kMaxLookSensitivity);
  s.invertLook = StoredFlag(prefs, kInvertLook, s.invertLook);
  s.touchSize = StoredFloat(prefs, kTouchSize, s.touchSize, kMinTouchSize, kMaxTouchSize);
  s.touchOpacity = StoredFloat(prefs, kTouchOpacity, s.touchOpacity, kMinTouchOpacity, 1.f);
  return s;
}

bool PlayerSettings::Store(Prefs& prefs) const {
  Prefs::Batch batch(prefs);
  prefs.SetFloat(kMasterVolume, masterVolume);
  prefs.SetFloat(kMusicVolume, musicVolume);
  prefs.SetFloat(kEffectsVolume, effectsVolume);
  prefs.SetInt(Window::kFullscreenPref, fullscreen ? 1 : 0);
  prefs.SetInt(Window::kVsyncPref, vsync ? 1 : 0);
  prefs.SetFloat(kLookSensitivity, lookSensitivity);
  prefs.SetInt(kInvertLook, invertLook ? 1 : 0);
  prefs.SetFloat(kTouchSize, touchSize);
  prefs.SetFloat(kTouchOpacity, touchOpacity);
  return batch.Commit();
}

void PlayerSettings::Apply(World& world) const {
  AudioListener::SetVolume(masterVolume);
  AudioListener::SetGroupVolume(AudioGroup::Music, musicVolume);
  AudioListener::SetGroupVolume(AudioGroup::Effects, effectsVolume);
  InputSystem& input = world.System<InputSystem>();
  input.SetAxisScale("Mouse X", lookSensitivity);
  // Inverting only flips the sign: a sensitivity of 1.5 gives "Mouse Y" a scale of -1.5 while
  // "Mouse X" keeps 1.5.
  input.SetAxisScale("Mouse Y", invertLook ? -lookSensitivity : lookSensitivity);
  // A scene need not have touch controls; audio and input are already updated by this point.
  if (TouchControls* touch = world.FindFirstComponent<TouchControls>()) touch->SetLayout(touchSize, touchOpacity);
}

void PlayerSettings::ApplyWindow() const {
  Window* window = Window::Current();
  if (!window) return;
  // Each mode is set only when it differs, so a vsync change does not set the fullscreen mode
  // again.
  if (window->Fullscreen() != fullscreen) window->SetFullscreen(fullscreen);
  if (window->Vsync() != vsync) window->SetVsync(vsync);
}

}  // namespace prowl
