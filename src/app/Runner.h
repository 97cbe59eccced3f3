#pragma once
// A run of the game without window or audio (prowl --headless): sets up the
// log, the app data folder and preferences store, the configuration, the
// world with its seeded random source and the first scene, then steps frames
// of a fixed length, makes the timed calls and prints the dumps. The window
// mode drives the same runner: Start, then StepFrame once per drawn frame,
// then Finish.

#include <cstdint>
#include <iosfwd>
#include <memory>

#include "app/CommandLine.h"

namespace prowl {

class AssetRegistry;
class InputTimeline;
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
  // One frame; false once the run has had all its frames or stopped on an error.
  bool StepFrame();
  // Prints the dumps (or a summary) and gives the exit status.
  int Finish();
  // Start, every frame, Finish.
  int Run();

  World& GetWorld() { return *world_; }
  std::int64_t FramesRun() const { return framesRun_; }
  std::int64_t FramesPlanned() const { return framesPlanned_; }

 private:
  class Calls;
  int Fail(int status, const std::string& message);
  int CheckCallTimes();
  int StartInput();

  RunOptions options_;
  std::ostream& out_;
  std::ostream& err_;
  std::unique_ptr<AssetRegistry> assets_;
  std::unique_ptr<World> world_;
  std::unique_ptr<InputTimeline> timeline_;
  Calls* calls_ = nullptr;  // owned by the world
  std::int64_t framesPlanned_ = 1;
  std::int64_t framesRun_ = 0;
  int failedLoadsAtStart_ = 0;
  int status_ = kOk;
};

// The whole executable: parses the command line and runs. Returns the exit status.
int RunProwl(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace prowl
