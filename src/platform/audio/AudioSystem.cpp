/*
 * Drives the sound of a world from two frame phases. On PollInput every listed source advances by
 * the unscaled frame time; on Render the pose of the last enabled listener is read and every
 * source brings its voices on the device up to date with it. Sources and listeners are held as
 * plain pointers, added when enabled and removed when disabled. Since playback positions live in
 * the sources, the device can be swapped in the middle of a sound.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/OpenALDevice.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/scene/SceneDump.h"

namespace prowl {

namespace {
// The volumes the player set, in --dump scene.
[[maybe_unused]] const bool kAudioSection = SceneDump::RegisterSection("audio", [](World&) {
  return Json{{"masterVolume", AudioListener::Volume()},
              {"musicVolume", AudioListener::GroupVolume(AudioGroup::Music)},
              {"effectsVolume", AudioListener::GroupVolume(AudioGroup::Effects)}};
});
}  // namespace

namespace {
AudioOutput& DefaultOutputSetting() {
  static AudioOutput output = AudioOutput::Null;
  return output;
}
}  // namespace

Vec3 ListenerPose::ToListenerFrame(const Vec3& worldPoint) const {
  // Undoes the listener's position, then its rotation; the length is kept. For an unrotated
  // listener at (1, 0, 0), a source at (4, 0, 0) gives (3, 0, 0), three units to the right.
  return glm::inverse(rotation) * (worldPoint - position);
}

// The null device goes in first, so device_ is usable even when opening the sound card fails.
AudioSystem::AudioSystem(World&) : device_(std::make_unique<NullAudioDevice>()) {
  if (DefaultOutput() == AudioOutput::Device) OpenDevice();
}

void AudioSystem::SetDefaultOutput(AudioOutput output) { DefaultOutputSetting() = output; }
AudioOutput AudioSystem::DefaultOutput() { return DefaultOutputSetting(); }

bool AudioSystem::OpenDevice() {
  if (soundCard_) return true;
  std::string error;
  auto device = OpenALDevice::Open(error);
  if (!device) {
    Log("Audio: ", error, "; playing without sound");
    return false;
  }
  Log("Audio: playing through ", device->Name());
  ReplaceDevice(std::move(device), true);
  return true;
}

void AudioSystem::UseNullDevice() {
  // Does nothing unless the sound card is open, so a device handed to UseDevice stays in place.
  if (soundCard_) ReplaceDevice(std::make_unique<NullAudioDevice>(), false);
}

void AudioSystem::UseDevice(std::unique_ptr<AudioDevice> device) { ReplaceDevice(std::move(device), false); }

// Ids must be forgotten before the swap: one issued by the old device would make Sync update a
// voice the new device never started.
void AudioSystem::ReplaceDevice(std::unique_ptr<AudioDevice> device, bool soundCard) {
  // Voices are restarted on the new device at their positions by the next sync.
  for (AudioSource* source : sources_) source->ForgetDevice();
  device_ = std::move(device);
  soundCard_ = soundCard;
}

AudioListener* AudioSystem::ActiveListener() const { return listeners_.empty() ? nullptr : listeners_.back(); }

ListenerPose AudioSystem::Listener() const {
  ListenerPose pose;
  if (AudioListener* listener = ActiveListener()) {
    pose.present = true;
    pose.position = listener->GetTransform().Position();
    pose.rotation = listener->GetTransform().Rotation();
  }
  return pose;
}

void AudioSystem::OnPhase(FramePhase phase, World& world) {
  if (phase == FramePhase::PollInput) {
    for (AudioSource* source : sources_) source->Advance(world.time.unscaledDeltaTime);
  } else if (phase == FramePhase::Render) {
    Sync();
  }
}

void AudioSystem::Sync() {
  const ListenerPose listener = Listener();
  // Logged only once something is playing, and not again until a listener has been added. Syncing
  // goes on regardless at gain 0, so running sounds become audible as soon as a listener appears.
  if (!listener.present && !loggedNoListener_) {
    for (AudioSource* source : sources_) {
      if (source->IsPlaying()) {
        Log("Audio: no audio listener is enabled, so nothing is heard (put one on the main camera)");
        loggedNoListener_ = true;
        break;
      }
    }
  }
  for (AudioSource* source : sources_) source->Sync(listener, *device_);
}

void AudioSystem::AddSource(AudioSource& source) {
  // A source listed twice would advance twice a frame and play at double speed.
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::RemoveSource(AudioSource& source) { std::erase(sources_, &source); }

void AudioSystem::AddListener(AudioListener& listener) {
  // Erasing first moves a listener that is already listed to the back, the place ActiveListener
  // reads.
  std::erase(listeners_, &listener);
  listeners_.push_back(&listener);
  loggedNoListener_ = false;
  if (listeners_.size() == 2) {
    Log("Audio: more than one audio listener is enabled; \"", listener.Object().Path(),
        "\" (the last enabled) is heard");
  }
}

// When the active listener leaves, the one enabled before it is heard from again.
void AudioSystem::RemoveListener(AudioListener& listener) { std::erase(listeners_, &listener); }

}  // namespace prowl
