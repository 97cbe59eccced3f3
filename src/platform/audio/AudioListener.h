#pragma once
// The ears of the scene, usually on the main camera: positional sounds are
// heard from its transform. One listener is used at a time: the one enabled
// last (a newly loaded scene's camera takes over). Without an enabled listener
// nothing is heard, though playback goes on.
//
// The master volume and the group volumes are global and not stored here
// (the game's settings store them): every launch starts at 1.

#include "platform/core/Component.h"

namespace prowl {

// Which volume of the settings a source follows besides the master volume.
enum class AudioGroup { Effects, Music };
PROWL_ENUM(AudioGroup, {"Effects", 0}, {"Music", 1})

class AudioListener : public Component {
  PROWL_COMPONENT(AudioListener, Component)

 public:
  // Master volume 0..1 applied to every sound; 0 mutes everything.
  static float Volume();
  static void SetVolume(float volume);
  // Volume 0..1 of one group, on top of the master volume.
  static float GroupVolume(AudioGroup group);
  static void SetGroupVolume(AudioGroup group, float volume);

  void OnEnable() override;
  void OnDisable() override;

  static void Register(TypeBuilder<AudioListener>&) {}
};

}  // namespace prowl
