#pragma once
// A run of the game without window or audio (prowl --headless): sets up the
// log, the app data folder and preferences store, the configuration, the
// world with its seeded random source and the first scene, then steps frames
// of a fixed length, makes the timed calls and prints the dumps. The window
// mode drives the same runner: Start, then StepFrame once per drawn frame,
// then Finish. A window run without --dt is a real-time run: its frames have
// their measured length, --seconds counts that time, and the SDK stand-ins
// count real time too (headless and --dt runs count the frames' time).

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/input/InputTimeline.h"

namespace prowl {

class AssetRegistry;
class Config;
class InputRecorder;
class Prefs;
class World;

class Runner {
 public:
  // Exit statuses.
  static constexpr int kOk = 0;
  static constexpr int kBadArgument = 2;
  static constexpr int kContentError = 3;

  Runner(RunOptions options, std::ostream& out, std::ostream& err);
  ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // kOk when the first scene is running; else the exit status (the reason printed).
  int Start();
  // One frame of --dt seconds; false once the run has had all its frames or
  // stopped on an error.
  bool StepFrame();
  // One frame of `frameSeconds` (real-time runs: the measured length).
  bool StepFrame(double frameSeconds);
  // The run had all its frames, or the game quit, without an error.
  bool Completed() const { return status_ == kOk && world_ && (RunOver() || QuitRequested()); }
  // Every frame is --dt long: headless runs and window runs given --dt.
  bool FixedFrames() const { return options_.headless || options_.dtGiven; }
  // Prints the dumps (or a summary) and gives the exit status.
  int Finish();
  // Start, every frame, Finish.
  int Run();

  World& GetWorld() { return *world_; }
  std::int64_t FramesRun() const { return framesRun_; }

 private:
  class Calls;
  int Fail(int status, const std::string& message);
  std::string AfterTheEnd(double time) const;
  int CheckCallTimes();
  int LoadTimeline();
  int StartInput();
  int StartRecording();
  static std::string ScriptWords(const InputTimeline::Event& event);
  // (s) the recorded length of `frame` (from 0); --dt beyond the recording.
  double RecordedLength(std::int64_t frame) const;
  int StartNetwork(const Config& config);
  void StartSdk();
  bool RunOver() const;
  bool QuitRequested() const;

  RunOptions options_;
  std::ostream& out_;
  std::ostream& err_;
  // The run's services, wired into its world once.
  std::unique_ptr<AssetRegistry> assets_;
  std::unique_ptr<Config> config_;
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<World> world_;
  std::unique_ptr<InputTimeline> timeline_;
  std::vector<double> recordedFrames_;  // a recording's frame lengths, in order
  std::unique_ptr<InputRecorder> recorder_;
  Calls* calls_ = nullptr;  // owned by the world
  std::int64_t framesPlanned_ = 1;
  std::int64_t framesRun_ = 0;
  int failedLoadsAtStart_ = 0;
  int status_ = kOk;
};

// The whole executable: parses the command line and runs. Returns the exit status.
int RunProwl(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace prowl
