/*
 * Checks audio playback without needing a sound card: how long sources play, how loud they are and
 * which voices the device holds. The fixture builds a world with one listener and one source;
 * tests change the source's fields, step the world in fixed frames and read the state back. Where
 * the parameters sent to the device matter, a recording device is swapped in. Master volume is
 * static, shared by all worlds in the process, so the fixture resets it around each test. The last
 * two tests open OpenAL and depend on what the process has already opened.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/OpenALDevice.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace prowl {
namespace {

constexpr double kFrame = 1.0 / 64.0;  // exact in binary, so thresholds fall on known frames

// Makes a clip of constant samples, since only its length matters here: Clip(0.25) holds 256
// samples at the default rate of 1024. The product is cut down to a whole sample, and both the
// usual lengths and the default rate come out exact.
std::shared_ptr<AudioClip> Clip(double seconds, int sampleRate = 1024) {
  auto clip = std::make_shared<AudioClip>();
  clip->sampleRate = sampleRate;
  clip->samples.assign(static_cast<size_t>(seconds * sampleRate), 0.25f);
  return clip;
}

// Remembers what the audio system last told it about each voice.
class RecordingDevice : public NullAudioDevice {
 public:
  // The map belongs to the test and is held by reference, so it must be alive whenever the world
  // is stepped or a voice starts.
  explicit RecordingDevice(std::map<VoiceId, VoiceParams>& record) : record_(record) {}
  // The base class hands out the voice id, and the starting parameters are stored under it at
  // once, so a voice appears even before its first Update. Entries are not removed when a voice
  // stops: the map's size counts the voices ever started on this device, not those still sounding.
  VoiceId Start(const std::shared_ptr<const AudioClip>& clip, double offset, const VoiceParams& params) override {
    const VoiceId voice = NullAudioDevice::Start(clip, offset, params);
    record_[voice] = params;
    return voice;
  }
  void Update(VoiceId voice, const VoiceParams& params) override { record_[voice] = params; }

 private:
  std::map<VoiceId, VoiceParams>& record_;
};

// Listener and source both begin at the origin. The pointers are borrowed from the world, which
// owns the objects.
class AudioState : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioListener::SetVolume(1.0f);
    listener = &world.CreateObject("Camera").AddComponent<AudioListener>();
    SceneObject& speaker = world.CreateObject("Speaker");
    source = &speaker.AddComponent<AudioSource>();
  }
  // Some tests end with the volume at 0 or changed, and it would otherwise carry over into
  // whatever runs next in the same process.
  void TearDown() override { AudioListener::SetVolume(1.0f); }

  // Frames until the source stops (at most `limit`).
  int FramesUntilSilent(int limit = 1000) {
    // The limit keeps a source that never stops from hanging the run; the count then comes back as
    // the limit and the comparison fails. One-shots count as playing too, so this waits for them
    // as well as for the main clip.
    int frames = 0;
    while (source->IsPlaying() && frames < limit) {
      world.Step(kFrame);
      ++frames;
    }
    return frames;
  }
  AudioSystem& System() { return world.System<AudioSystem>(); }

  World world;
  AudioListener* listener = nullptr;
  AudioSource* source = nullptr;
};

// At 64 frames a second a clip of 0.25 s lasts 16 frames. Pitch divides that: 16 / 2 = 8 and 16 /
// 0.5 = 32.
TEST_F(AudioState, AClipPlaysForItsLengthOverThePitch) {
  source->clip = Clip(0.25);
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(FramesUntilSilent(), 16);

  source->pitch = 2.0f;
  source->Play();
  EXPECT_EQ(FramesUntilSilent(), 8);
  source->pitch = 0.5f;
  source->Play();
  EXPECT_EQ(FramesUntilSilent(), 32);
}

TEST_F(AudioState, PlaybackFollowsTheUnscaledClockSoAPausedGameStillHearsSound) {
  source->clip = Clip(0.25);
  world.time.timeScale = 0.0;
  source->Play();
  EXPECT_EQ(FramesUntilSilent(), 16);
}

TEST_F(AudioState, LoopsKeepPlayingAndStopEndsEverything) {
  source->clip = Clip(0.25);
  source->loop = true;
  source->Play();
  world.StepFrames(40, kFrame);  // 0.625 s: two and a half passes
  EXPECT_TRUE(source->IsPlaying());
  // The position wraps with each pass: 0.625 - 2 * 0.25 = 0.125. That leaves 0.125 s of the third
  // pass, the 8 frames expected once looping is switched off.
  EXPECT_NEAR(source->PlaybackTime(), 0.125, 1e-9);

  source->loop = false;  // the pass under way finishes, then the clip stops
  EXPECT_EQ(FramesUntilSilent(), 8);

  source->loop = true;
  source->Play();
  source->PlayOneShot(Clip(1.0));
  world.Step(kFrame);
  // Stop ends the one-shots along with the main clip and rewinds to 0, unlike Pause, which keeps
  // the place.
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->OneShotsPlaying(), 0);
  EXPECT_EQ(source->PlaybackTime(), 0.0);
}

TEST_F(AudioState, OneShotsPlayBesideTheMainClipWithoutInterruptingIt) {
  source->clip = Clip(0.5);
  source->Play();
  world.StepFrames(8, kFrame);
  source->PlayOneShot(Clip(0.25));
  source->PlayOneShot(Clip(0.25), 0.5f);
  EXPECT_EQ(source->OneShotsPlaying(), 2);
  EXPECT_NEAR(source->PlaybackTime(), 0.125, 1e-9);  // the main clip went on
  // Sixteen frames are 0.25 s, exactly the length of both one-shots, while the main clip moves
  // from 0.125 to 0.375 of its 0.5 s.
  world.StepFrames(16, kFrame);
  EXPECT_EQ(source->OneShotsPlaying(), 0);
  EXPECT_NEAR(source->PlaybackTime(), 0.375, 1e-9);

  // A one-shot alone counts as playing, and Play() leaves it sounding.
  source->Stop();
  source->PlayOneShot(Clip(0.25));
  EXPECT_TRUE(source->IsPlaying());
  source->Play();
  EXPECT_EQ(source->OneShotsPlaying(), 1);
  // The main clip takes 0.5 * 64 = 32 frames and outlasts the one-shot, which is done after 16.
  EXPECT_EQ(FramesUntilSilent(), 32);  // until the main clip ends
}

TEST_F(AudioState, PauseHoldsThePlaceAndDisablingStops) {
  source->clip = Clip(0.25);
  source->Play();
  world.StepFrames(4, kFrame);
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  world.StepFrames(100, kFrame);
  // Four frames were played before the pause, 4 / 64 = 0.0625 s, and the hundred paused frames add
  // nothing. After UnPause the other 12 of the 16 frames remain.
  EXPECT_NEAR(source->PlaybackTime(), 0.0625, 1e-9);
  source->UnPause();
  EXPECT_EQ(FramesUntilSilent(), 12);

  source->Play();
  source->Object().SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
  source->Play();  // a switched-off source plays nothing
  EXPECT_FALSE(source->IsPlaying());
  source->Object().SetActive(true);  // playOnAwake starts it again
  EXPECT_TRUE(source->IsPlaying());
  // With playOnAwake off, switching the component off and on leaves it silent, which shows that
  // the restart above came from that flag and not from a remembered position.
  source->playOnAwake = false;
  source->SetEnabled(false);
  source->SetEnabled(true);
  EXPECT_FALSE(source->IsPlaying());
}

// The warning is given once for the source, not per call, so a Play repeated every frame cannot
// fill the log. Each comparison adds 0 or 1, which makes the sum the number of matching lines.
TEST_F(AudioState, APlayWithoutAClipLogsOnceAndPlaysNothing) {
  LogCapture capture;
  source->Play();
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  int lines = 0;
  for (const LogLine& line : capture.Lines()) lines += line.text.find("without a clip") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(AudioState, MasterVolumeScalesEveryGainAndZeroMutes) {
  source->clip = Clip(1.0);
  source->volume = 0.8f;
  source->Play();
  EXPECT_FLOAT_EQ(source->EffectiveGain(), 0.8f);
  AudioListener::SetVolume(0.5f);
  EXPECT_FLOAT_EQ(source->EffectiveGain(), 0.4f);
  AudioListener::SetVolume(0.0f);
  EXPECT_EQ(source->EffectiveGain(), 0.0f);

  std::map<VoiceId, VoiceParams> record;
  // The main clip is already playing when the device changes, so it has to be started again on the
  // new one. Together with the one-shot that makes the two recorded voices.
  System().UseDevice(std::make_unique<RecordingDevice>(record));
  source->PlayOneShot(Clip(1.0), 0.5f);
  world.Step(kFrame);
  ASSERT_EQ(record.size(), 2u);
  for (const auto& [voice, params] : record) EXPECT_EQ(params.gain, 0.0f);
  EXPECT_TRUE(source->IsPlaying());  // muted, not stopped

  // Volume is kept within 0 to 1, and NaN turns into 0, so a bad value mutes instead of spreading
  // through every gain.
  AudioListener::SetVolume(7.0f);
  EXPECT_EQ(AudioListener::Volume(), 1.0f);
  AudioListener::SetVolume(std::nanf(""));
  EXPECT_EQ(AudioListener::Volume(), 0.0f);
}

// The distance gain is minDistance / distance, with the distance held between minDistance and
// maxDistance: 2 / 8 = 0.25, and anything past 20 stays at 2 / 20 = 0.1. The blend mixes it with
// full gain, so 0.5 at distance 8 gives 0.5 * 1 + 0.5 * 0.25 = 0.625. EffectiveGain follows the
// fields at once, without a step in between.
TEST_F(AudioState, SpatialBlendFadesGainWithDistanceOnlyWhenPositional) {
  source->clip = Clip(1.0);
  source->minDistance = 2.0f;
  source->maxDistance = 20.0f;
  source->Play();
  struct Case {
    float blend;
    float distance;
    float gain;
  };
  const Case cases[] = {
      {0.0f, 1.0f, 1.0f},   {0.0f, 50.0f, 1.0f},  // 2D: the same everywhere
      {1.0f, 1.0f, 1.0f},   {1.0f, 2.0f, 1.0f},  {1.0f, 4.0f, 0.5f},
      {1.0f, 8.0f, 0.25f},  {1.0f, 20.0f, 0.1f}, {1.0f, 500.0f, 0.1f},  // no quieter than at maxDistance
      {0.5f, 8.0f, 0.625f},
  };
  for (const Case& c : cases) {
    source->spatialBlend = c.blend;
    source->GetTransform().SetPosition({0.0f, 0.0f, c.distance});
    EXPECT_NEAR(source->EffectiveGain(), c.gain, 1e-6f) << "blend " << c.blend << " at " << c.distance;
  }
}

// The direction is the offset from listener to source turned into the listener's axes, where +z is
// ahead and +x is right. It is not normalised: 5 units to the left arrive as x = -5. The gain of
// 0.2 is 1 / 5, which relies on a default minDistance of 1.
TEST_F(AudioState, PositionalSoundIsGivenInTheListenersFrameEachFrame) {
  std::map<VoiceId, VoiceParams> record;
  System().UseDevice(std::make_unique<RecordingDevice>(record));
  source->clip = Clip(1.0);
  source->spatialBlend = 1.0f;
  source->Play();
  listener->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
  listener->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // facing +x
  source->GetTransform().SetPosition({10.0f, 0.0f, 5.0f});       // world +z: the listener's left
  world.Step(kFrame);
  ASSERT_EQ(record.size(), 1u);
  const VoiceParams& params = record.begin()->second;
  EXPECT_NEAR(params.direction.x, -5.0f, 1e-4f);
  EXPECT_NEAR(params.direction.z, 0.0f, 1e-4f);
  EXPECT_NEAR(params.gain, 0.2f, 1e-6f);

  // The offset is now 10 along the way the listener faces, so z becomes 10. The source was not
  // restarted: the running voice gets its new direction with the next frame.
  source->GetTransform().SetPosition({20.0f, 0.0f, 0.0f});  // moved: straight ahead
  world.Step(kFrame);
  EXPECT_NEAR(record.begin()->second.direction.z, 10.0f, 1e-4f);
}

TEST_F(AudioState, DeviceVoicesAreReleasedWhenSoundsEnd) {
  const AudioDevice& device = System().Device();
  source->clip = Clip(0.25);
  source->Play();
  source->PlayOneShot(Clip(0.125));
  world.Step(kFrame);
  EXPECT_EQ(device.ActiveVoices(), 2);
  // That makes 9 frames in all. The one-shot lasts 0.125 * 64 = 8 and has given its voice back,
  // while the main clip still has 7 of its 16 to go.
  world.StepFrames(8, kFrame);
  EXPECT_EQ(device.ActiveVoices(), 1);
  source->Play();  // a restart replaces the main voice
  world.Step(kFrame);
  EXPECT_EQ(device.ActiveVoices(), 1);
  world.Destroy(source->Object());
  // The count is read after a further step, so the release of a destroyed source's voice has had a
  // frame to take place.
  world.Step(kFrame);
  EXPECT_EQ(device.ActiveVoices(), 0);
}

TEST_F(AudioState, TheLastEnabledListenerHearsAndWithoutOneNothingIs) {
  source->clip = Clip(1.0);
  source->spatialBlend = 1.0f;
  source->minDistance = 1.0f;
  source->GetTransform().SetPosition({0.0f, 0.0f, 4.0f});
  source->Play();
  SceneObject& near = world.CreateObject("Near");
  near.GetTransform().SetPosition({0.0f, 0.0f, 3.0f});
  near.AddComponent<AudioListener>();
  // The newer listener is 1 unit from the source, within minDistance, hence full gain. Once it is
  // switched off, the camera at the origin takes over again at distance 4, giving 1 / 4.
  EXPECT_FLOAT_EQ(source->EffectiveGain(), 1.0f);
  near.SetActive(false);
  EXPECT_FLOAT_EQ(source->EffectiveGain(), 0.25f);

  LogCapture capture;
  listener->SetEnabled(false);
  // Without any listener the gain is 0, but the source plays on in time, so sound can return at
  // the right place once a listener is enabled.
  EXPECT_EQ(source->EffectiveGain(), 0.0f);
  world.Step(kFrame);
  EXPECT_TRUE(source->IsPlaying());
  ASSERT_FALSE(capture.Lines().empty());
  EXPECT_NE(capture.Lines().back().text.find("no audio listener"), std::string::npos);
}

// Fields are public and can hold anything, so values are corrected when they are read: a volume of
// 3 counts as 1, a NaN volume as 0, a NaN pitch as 1, and a negative pitch as kMinPitch. One frame
// then advances the clip by kFrame * kMinPitch.
TEST_F(AudioState, BadFieldValuesAreReadSafely) {
  source->clip = Clip(0.25);
  source->pitch = std::nanf("");
  source->volume = 3.0f;
  source->Play();
  EXPECT_FLOAT_EQ(source->EffectiveGain(), 1.0f);
  EXPECT_EQ(FramesUntilSilent(), 16);  // NaN pitch plays at 1
  source->pitch = -2.0f;               // the slowest rate, never backwards or stuck
  source->volume = std::nanf("");
  source->Play();
  EXPECT_EQ(source->EffectiveGain(), 0.0f);
  world.Step(kFrame);
  EXPECT_NEAR(source->PlaybackTime(), kFrame * AudioSource::kMinPitch, 1e-9);
}

// OpenAL Soft picks its outputs once per process, so the failure case can
// only be shown in a process that has not opened one (ctest runs each case alone).
bool openedOpenAL = false;

TEST(AudioDevices, TheSoundCardOpensWhenThereIsOneAndTheNullDeviceOtherwise) {
  // OpenAL Soft's "null" output renders into nothing; it exists on machines without a sound card.
  setenv("ALSOFT_DRIVERS", "null", 1);
  // Set before the attempt, since even a failed open may fix the outputs for the whole process.
  openedOpenAL = true;
  std::string error;
  auto device = OpenALDevice::Open(error);
  if (!device) GTEST_SKIP() << "no OpenAL output here: " << error;
  auto clip = Clip(0.5, 22050);
  VoiceParams params;
  params.direction = {1.0f, 0.0f, 0.0f};
  const VoiceId voice = device->Start(clip, 0.1, params);
  // A voice id of 0 means that nothing was started.
  ASSERT_NE(voice, 0u);
  EXPECT_EQ(device->ActiveVoices(), 1);
  params.paused = true;
  device->Update(voice, params);
  device->Stop(voice);
  EXPECT_EQ(device->ActiveVoices(), 0);

  World world;
  world.CreateObject("Camera").AddComponent<AudioListener>();
  AudioSource& source = world.CreateObject("Speaker").AddComponent<AudioSource>();
  AudioSystem& system = world.System<AudioSystem>();
  source.clip = clip;
  source.Play();
  // The source is already playing on the null device at this point, so opening the card must move
  // a running sound across, and switching back below must do the same in reverse.
  ASSERT_TRUE(system.OpenDevice());
  EXPECT_TRUE(system.HasSoundCard());
  world.Step(kFrame);
  EXPECT_EQ(system.Device().ActiveVoices(), 1);  // carried over from the null device
  system.UseNullDevice();
  world.Step(kFrame);
  EXPECT_EQ(system.Device().ActiveVoices(), 1);
  EXPECT_TRUE(source.IsPlaying());
}

// A backend name that does not exist leaves OpenAL Soft without an output, so opening fails even
// on a machine with a sound card. The failure must be reported by exactly one line and leave the
// null device in use.
TEST(AudioDevices, AFailedOpenLogsOneLineAndKeepsTheNullDevice) {
  if (openedOpenAL) GTEST_SKIP() << "OpenAL already chose its outputs in this process";
  setenv("ALSOFT_DRIVERS", "no-such-backend", 1);
  World world;
  AudioSystem& system = world.System<AudioSystem>();
  LogCapture capture;
  EXPECT_FALSE(system.OpenDevice());
  EXPECT_FALSE(system.HasSoundCard());
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_NE(capture.Lines()[0].text.find("playing without sound"), std::string::npos);
  EXPECT_EQ(system.Device().Name(), "null");
}

}  // namespace
}  // namespace prowl
