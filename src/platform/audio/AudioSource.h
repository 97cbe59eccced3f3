#pragma once
// Plays clips from its object's position.
//
// Playback is tracked by the audio system on the unscaled clock: sounds go on
// while the game-time scale is 0 (a paused game still hears its menu), and a
// clip that does not loop plays for its length divided by the pitch, then
// stops. One-shots play beside the main clip and never cut it; IsPlaying()
// is true while either sounds. Disabling the source (or its object) stops
// everything; enabling it with `playOnAwake` starts the clip again.

#include <optional>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Component.h"

namespace prowl {

class AudioSystem;
struct ListenerPose;

class AudioSource : public Component {
  PROWL_COMPONENT(AudioSource, Component)

 public:
  static constexpr float kMinPitch = 0.01f;
  static constexpr float kMaxPitch = 3.0f;

  AssetRef<AudioClip> clip;                // what Play() plays
  float volume = 1.0f;                     // 0..1
  float pitch = 1.0f;                      // playback rate (0.01..3): 2 is an octave up and half as long
  bool loop = false;                       // the main clip starts over at its end
  bool playOnAwake = true;                 // play `clip` whenever the source is enabled
  float spatialBlend = 0.0f;               // 0 = heard the same everywhere, 1 = fully positional
  float minDistance = 1.0f;                // (units) full volume within this distance of the listener
  float maxDistance = 500.0f;              // (units) the volume stops falling beyond this distance
  AudioGroup group = AudioGroup::Effects;  // the settings' volume it follows (music and ambience: Music)

  // Starts `clip` from the beginning (also when it is already playing).
  void Play();
  // Stops the main clip and every one-shot.
  void Stop();
  // Holds the main clip and the one-shots where they are; UnPause goes on.
  void Pause();
  void UnPause();
  // Plays `oneShot` once at `volumeScale` times the source's volume.
  void PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale = 1.0f);

  bool IsPlaying() const;
  bool IsPaused() const { return paused_; }
  int OneShotsPlaying() const { return static_cast<int>(oneShots_.size()); }
  // (s) position in the main clip (0 when it is not playing).
  double PlaybackTime() const;
  void SetPlaybackTime(double seconds);

  // Gain the main clip is heard with now: master and group volume, volume, distance and
  // spatial blend applied; 0 without an enabled listener.
  float EffectiveGain() const;

  void OnEnable() override;
  void OnDisable() override;
  Json DebugState() const override;

  static void Register(TypeBuilder<AudioSource>& t);

 private:
  friend class AudioSystem;

  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    double position = 0.0;  // (s) into the clip
    float volumeScale = 1.0f;
    bool loop = false;
    VoiceId device = 0;  // 0 until the device has it
  };

  float EffectivePitch() const;
  float GainFor(const ListenerPose& listener, float volumeScale) const;
  VoiceParams ParamsFor(const ListenerPose& listener, const Voice& voice) const;
  AudioSystem* System() const;
  void StopVoice(Voice& voice);

  // Called by the audio system.
  void Advance(double unscaledSeconds);
  void Sync(const ListenerPose& listener, AudioDevice& device);
  void ForgetDevice();

  std::optional<Voice> main_;
  std::vector<Voice> oneShots_;
  bool paused_ = false;
  bool loggedNoClip_ = false;
};

}  // namespace prowl
