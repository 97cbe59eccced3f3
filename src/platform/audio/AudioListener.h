#pragma once
// The ears of the scene, usually on the main camera: positional sounds are
// heard from its transform. One listener is used at a time: the one enabled
// last (a newly loaded scene's camera takes over). Without an enabled listener
// nothing is heard, though playback goes on.
//
// The master volume is global and not stored: every launch starts at 1.

#include "platform/core/Component.h"

namespace prowl {

class AudioListener : public Component {
  PROWL_COMPONENT(AudioListener, Component)

 public:
  // Master volume 0..1 applied to every sound; 0 mutes everything.
  static float Volume();
  static void SetVolume(float volume);

  void OnEnable() override;
  void OnDisable() override;

  static void Register(TypeBuilder<AudioListener>&) {}
};

}  // namespace prowl
