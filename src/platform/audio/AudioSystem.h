#pragma once
// The audio service of a world (world.System<AudioSystem>()). Sources and
// listeners register themselves while enabled. Each frame, at input polling,
// playback advances by the unscaled frame time (sounds ended by it stop);
// after LateUpdate (the render phase) gains and listener-relative directions
// are handed to the device, so a sound follows its object and the camera.
//
// Headless runs and tests play into the null device, which is the default.
// A window run asks for the sound card with SetDefaultOutput(AudioOutput::Device)
// before its world makes the system (or OpenDevice() later); if none can be
// opened there is one log line and the null device stays.

#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"

namespace prowl {

class AudioListener;
class AudioSource;
class World;

enum class AudioOutput { Null, Device };

// Where the active listener stands.
struct ListenerPose {
  bool present = false;
  Vec3 position{0.0f, 0.0f, 0.0f};
  Quat rotation = IdentityQuat();

  // A world point in the listener's frame (x right, y up, z forward).
  Vec3 ToListenerFrame(const Vec3& worldPoint) const;
};

class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(World& world);

  // What systems made from now on play into (process-wide; Null by default).
  static void SetDefaultOutput(AudioOutput output);
  static AudioOutput DefaultOutput();

  // Opens the sound card; false (one log line) when none opens, keeping the
  // null device. Sounds already playing carry on on the new device.
  bool OpenDevice();
  void UseNullDevice();
  // Plays into a given device (tests record what a device is told).
  void UseDevice(std::unique_ptr<AudioDevice> device);
  AudioDevice& Device() const { return *device_; }
  bool HasSoundCard() const { return soundCard_; }

  AudioListener* ActiveListener() const;
  ListenerPose Listener() const;
  const std::vector<AudioSource*>& Sources() const { return sources_; }

  void OnPhase(FramePhase phase, World& world) override;

  void AddSource(AudioSource& source);
  void RemoveSource(AudioSource& source);
  void AddListener(AudioListener& listener);
  void RemoveListener(AudioListener& listener);

 private:
  void ReplaceDevice(std::unique_ptr<AudioDevice> device, bool soundCard);
  void Sync();

  std::unique_ptr<AudioDevice> device_;
  bool soundCard_ = false;
  std::vector<AudioSource*> sources_;      // enabled sources, in enable order
  std::vector<AudioListener*> listeners_;  // enabled listeners; the last one hears
  bool loggedNoListener_ = false;
};

}  // namespace prowl
