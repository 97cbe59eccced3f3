#include "app/Runner.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>

#include "app/WindowMain.h"
#include "platform/core/Log.h"
#include "platform/core/Quoted.h"
#include "platform/core/World.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputSystem.h"
#include "platform/input/InputTimeline.h"
#include "platform/net/App.h"
#include "platform/net/Network.h"
#include "platform/net/Picture.h"
#include "platform/prefs/AppDataFolder.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Texture.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/Config.h"
#include "platform/scene/DumpTargets.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/AnalyticsQueue.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/StoreNotice.h"
#include "platform/ui/UiSystem.h"

namespace prowl {

namespace {
constexpr double kTimeTolerance = 1e-6;  // (s) as GameTime::kTolerance

[[maybe_unused]] const bool kPrefsDump =
    DumpTargets::Register("prefs", [](World& world) { return Prefs::Of(world).Dump(); });

// Content installed beside the executable (PREFIX/bin/prowl and
// PREFIX/share/prowl/content), else the source tree's.
std::filesystem::path DefaultContentRoot() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path installed = executable.parent_path().parent_path() / "share" / "prowl" / "content";
    if (std::filesystem::is_directory(installed, error)) return installed;
  }
  return AssetRegistry::SourceContentRoot();
}

// --icon FILE: the content's "AppIcon" texture as a PNG.
int WriteIcon(const RunOptions& options, std::ostream& err) {
  AssetRegistry assets(options.contentDir.empty() ? DefaultContentRoot() : options.contentDir);
  std::string error;
  const std::shared_ptr<Texture> icon = assets.Load<Texture>("AppIcon", error);
  if (!icon) {
    err << "prowl: --icon: " << error << "\n";
    return Runner::kContentError;
  }
  Picture picture;
  picture.width = icon->Width();
  picture.height = icon->Height();
  picture.rgba.assign(icon->Pixels().begin(), icon->Pixels().end());
  const std::vector<unsigned char> png = EncodePng(picture);
  std::ofstream out(options.iconFile, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  if (png.empty() || !out) {
    err << "prowl: --icon: cannot write " << options.iconFile.string() << "\n";
    return Runner::kBadArgument;
  }
  return Runner::kOk;
}

// The first frame (from 1) whose start, (frame - 1) × dt, is at or after `time`.
std::int64_t DueFrame(double time, double dt) {
  // With dt 0.25, time 0.5 gives ceil(1.999996) + 1 = 3, and frame 3 does start at 0.5 s. Without
  // the tolerance, a quotient rounded to just above 2 would move the call to frame 4.
  return std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil((time - kTimeTolerance) / dt)) + 1);
}

}  // namespace

// Makes the run's calls at the pointer-event phase of their frame, where a
// control's click would land: those of the command line at their time, the
// calls and widget clicks of the input timeline in the frame the timeline
// hands them over. The first that cannot be made ends the run (status 2).
class Runner::Calls final : public EngineSystem {
 public:
  explicit Calls(std::vector<TimedCall> calls) : calls_(std::move(calls)) {
    // The sort is stable so that calls with equal times keep their order on the command line.
    // OnPhase and Pending rely on the list being sorted by time.
    std::stable_sort(calls_.begin(), calls_.end(),
                     [](const TimedCall& a, const TimedCall& b) { return a.time < b.time; });
  }

  // A timeline's call or widget click; `where` is its file and line.
  void ScriptThisFrame(const InputTimeline::Event& event, std::string where) {
    thisFrame_.push_back({event, std::move(where)});
  }
  // (s) run time at the start of the coming frame, as the input timeline reads it.
  void SetFrameStart(double seconds) { frameStart_ = seconds; }
  // The first call of the command line not made yet; null when all were.
  const TimedCall* Pending() const { return next_ < calls_.size() ? &calls_[next_] : nullptr; }

  // The command line's calls go into a recording as the timeline's call lines.
  void SetRecorder(InputRecorder* recorder) { recorder_ = recorder; }

  void OnPhase(FramePhase phase, World& world) override {
    if (phase != FramePhase::PointerEvents) return;
    while (next_ < calls_.size() && frameStart_ >= calls_[next_].time - kTimeTolerance) {
      if (recorder_) recorder_->Script(frameStart_, "call " + InputRecorder::Word(calls_[next_].call.ToString()));
      Make(calls_[next_++], world);
    }
    std::vector<Scripted> now = std::move(thisFrame_);
    thisFrame_.clear();
    for (const Scripted& scripted : now) Make(scripted, world);
  }

  const std::string& Error() const { return error_; }

 private:
  void Make(const TimedCall& call, World& world) {
    std::string reason;
    // The first failure is kept, and calls after it are not made.
    if (error_.empty() && !call.call.Invoke(world, reason)) {
      error_ = "call " + call.text + " in frame " + std::to_string(world.time.frameCount) + ": " + reason;
    }
  }

  struct Scripted {
    InputTimeline::Event event;
    std::string where;
  };

  void Make(const Scripted& scripted, World& world) {
    if (!error_.empty()) return;
    const InputTimeline::Event& event = scripted.event;
    std::string reason;
    if (event.kind == InputTimeline::Event::Kind::Call) {
      if (!event.call.Invoke(world, reason))
        error_ = scripted.where + ": call " + event.call.ToString() + ": " + reason;
    } else if (!world.System<UiSystem>().ClickByPath(event.name, reason)) {
      error_ = scripted.where + ": widget " + Excerpt(event.name) + ": " + reason;
    }
  }

  std::vector<TimedCall> calls_;
  std::vector<Scripted> thisFrame_;
  double frameStart_ = 0.0;
  size_t next_ = 0;
  std::string error_;
  InputRecorder* recorder_ = nullptr;
};

Runner::Runner(RunOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {}

Runner::~Runner() {
  world_.reset();
  if (!options_.logFile.empty()) LogSettings::SetFile("");
}

// Returns the status it stores, so that callers can write `return Fail(...)`.
int Runner::Fail(int status, const std::string& message) {
  err_ << "prowl: " << message << "\n";
  status_ = status;
  return status;
}

// Why an event at `time` comes after the run's last frame, or empty when it
// does not. Real-time frames: only the end of a --seconds run is known now;
// Finish reports what a run of --frames never reached.
std::string Runner::AfterTheEnd(double time) const {
  if (!FixedFrames()) {
    if (!options_.seconds || time < *options_.seconds - kTimeTolerance) return {};
    return "is due at " + std::to_string(time) + " s, but the run ends at " + std::to_string(*options_.seconds) + " s";
  }
  if (!recordedFrames_.empty()) {
    // A recording's frames have their own lengths: the last one starts at the sum of the others.
    double lastStart = 0.0;
    for (std::int64_t frame = 0; frame + 1 < framesPlanned_; ++frame) lastStart += RecordedLength(frame);
    if (time <= lastStart + kTimeTolerance) return {};
    return "is due at " + std::to_string(time) + " s, but the recorded run's last frame starts at " +
           std::to_string(lastStart) + " s";
  }
  const std::int64_t due = DueFrame(time, options_.dt);
  if (due <= framesPlanned_) return {};
  return "is due in frame " + std::to_string(due) + ", but the run has " + std::to_string(framesPlanned_) + " frames";
}

// After the first scene is loaded: a call that can never be made names what
// it lacks first (a mistyped object), then its time.
int Runner::CheckCallTimes() {
  for (const TimedCall& call : options_.calls) {
    const std::string late = AfterTheEnd(call.time);
    if (late.empty()) continue;
    std::string reason;
    if (!call.call.Check(*world_, reason)) return Fail(kBadArgument, "call " + call.text + ": " + reason);
    return Fail(kBadArgument, "call " + call.text + " " + late);
  }
  if (!timeline_) return kOk;
  for (const InputTimeline::Event& event : timeline_->Events()) {
    if (const std::string late = AfterTheEnd(event.time); !late.empty()) {
      return Fail(kBadArgument, timeline_->Where(event) + ": this line " + late);
    }
  }
  return kOk;
}

int Runner::Start() {
  if (!options_.logFile.empty() && !LogSettings::SetFile(options_.logFile.string())) {
    return Fail(kBadArgument, "--log: cannot write " + options_.logFile.string());
  }
  const std::filesystem::path contentRoot = options_.contentDir.empty() ? DefaultContentRoot() : options_.contentDir;
  std::error_code ignored;
  if (!std::filesystem::exists(contentRoot, ignored)) {
    return Fail(kBadArgument, "the content folder " + contentRoot.string() + " does not exist");
  }
  if (!std::filesystem::is_directory(contentRoot, ignored)) {
    return Fail(kBadArgument, "--content: " + contentRoot.string() + " is a file, not a folder");
  }
  assets_ = std::make_unique<AssetRegistry>(contentRoot);

  std::string error;
  config_ = std::make_unique<Config>();
  Config& config = *config_;
  if (!config.Load(contentRoot / "config", error)) return Fail(kContentError, error);
  for (const std::string& assignment : options_.configOverrides) {
    if (!config.SetFromText(assignment, error)) return Fail(kBadArgument, "--set: " + error);
  }

  if (options_.scene.empty()) options_.scene = config.GetString("runner.startScene", "MainMenu");
  framesPlanned_ = PlannedFrames(options_);
  if (const int status = LoadTimeline(); status != kOk) return status;

  if (!options_.dataDir.empty()) {
    if (!AppDataFolder::Ensure(options_.dataDir)) {
      return Fail(kBadArgument, "--data-dir: cannot use " + options_.dataDir.string() + " (see the log)");
    }
    AppDataFolder::Set(options_.dataDir);
  }
  prefs_ = std::make_unique<Prefs>(AppDataFolder::Current());
  Prefs& prefs = *prefs_;
  for (const PrefSeed& seed : options_.prefs) {
    const bool stored = std::visit(
        [&](const auto& value) {
          using V = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<V, std::int32_t>) return prefs.SetInt(seed.key, value);
          else if constexpr (std::is_same_v<V, float>) return prefs.SetFloat(seed.key, value);
          else return prefs.SetString(seed.key, value);
        },
        seed.value);
    if (!stored) return Fail(kBadArgument, "--set-pref: " + seed.key + " could not be stored (see the log)");
  }

  world_ = std::make_unique<World>(options_.seed);
  world_->Provide(*assets_);
  world_->Provide(config);
  world_->Provide(prefs);
  auto calls = std::make_unique<Calls>(options_.calls);
  calls_ = calls.get();
  world_->AddSystem(typeid(Calls), std::move(calls));
  App::Of(*world_).SetPackageId(config.GetString("app.packageId", ""));
  if (const int status = StartNetwork(config); status != kOk) return status;
  StartSdk();
  if (const int status = StartInput(); status != kOk) return status;
  if (const int status = StartRecording(); status != kOk) return status;
  StoreNotice::ShowIfUnsaved(*world_);
  SceneManager& scenes = SceneManager::Of(*world_);
  ContentError contentError;
  if (!scenes.LoadNow(options_.scene, contentError)) return Fail(kContentError, contentError.Message());
  failedLoadsAtStart_ = scenes.FailedLoads();
  return CheckCallTimes();
}

// Before the world is made: a recording brings its seed (unless --seed is
// given) and the length of every frame (the run's length too, unless
// --frames or --seconds say otherwise).
int Runner::LoadTimeline() {
  if (options_.inputScript.empty()) return kOk;
  std::string error;
  std::optional<InputTimeline> timeline = InputTimeline::Load(options_.inputScript, error);
  if (!timeline) return Fail(kBadArgument, "--input: " + error);
  timeline_ = std::make_unique<InputTimeline>(std::move(*timeline));
  if (timeline_->Seed() && !options_.seedGiven) options_.seed = *timeline_->Seed();
  recordedFrames_ = timeline_->FrameLengths();
  if (!recordedFrames_.empty() && !options_.frames && !options_.seconds) {
    framesPlanned_ = static_cast<std::int64_t>(recordedFrames_.size());
  }
  // The recorded store goes in first; --set-pref given beside it wins.
  std::vector<PrefSeed> stored;
  for (const std::string& assignment : timeline_->StoredValues()) {
    PrefSeed seed;
    if (!ParsePrefSeed(assignment, seed, error))
      return Fail(kBadArgument, "--input: " + options_.inputScript.string() + ": " + error);
    stored.push_back(std::move(seed));
  }
  options_.prefs.insert(options_.prefs.begin(), stored.begin(), stored.end());
  return kOk;
}

int Runner::StartRecording() {
  if (options_.recordFile.empty()) return kOk;
  recorder_ = std::make_unique<InputRecorder>();
  std::string error;
  if (!recorder_->Open(options_.recordFile, options_.seed, options_.scene, prefs_->Dump(), error)) {
    return Fail(kBadArgument, "--record: " + error);
  }
  world_->System<InputSystem>().SetRecorder(recorder_.get());
  calls_->SetRecorder(recorder_.get());
  return kOk;
}

// How a timeline's widget click or call reads as a line of a recording.
std::string Runner::ScriptWords(const InputTimeline::Event& event) {
  if (event.kind == InputTimeline::Event::Kind::Call) return "call " + InputRecorder::Word(event.call.ToString());
  return "widget " + InputRecorder::Word(event.name);
}

double Runner::RecordedLength(std::int64_t frame) const {
  return frame < static_cast<std::int64_t>(recordedFrames_.size()) ? recordedFrames_[static_cast<size_t>(frame)]
                                                                   : options_.dt;
}

int Runner::StartInput() {
  // Without its bindings the game reads no stick, key or button.
  const std::filesystem::path bindingsFile = InputBindings::DefaultFile(assets_->ContentRoot());
  std::error_code ignored;
  if (!std::filesystem::exists(bindingsFile, ignored)) {
    return Fail(kContentError, bindingsFile.string() + ": the input bindings are missing");
  }
  InputBindings bindings;
  std::string error;
  if (!InputBindings::Load(bindingsFile, bindings, error)) return Fail(kContentError, error);
  // The widget layer runs the immediate-mode passes and delivers widget
  // clicks, also in scenes without a canvas.
  world_->System<UiSystem>();
  if (timeline_) {
    if (!timeline_->CheckNames(bindings, bindingsFile.string(), error)) return Fail(kBadArgument, "--input: " + error);
    timeline_->SetScriptHandler([this](const InputTimeline::Event& event) {
      if (recorder_) recorder_->Script(world_->time.realtimeSinceStartup, ScriptWords(event));
      calls_->ScriptThisFrame(event, timeline_->Where(event));
    });
  }
  world_->System<InputSystem>().SetBindings(std::move(bindings));
  return kOk;
}

// The configured reachability; a real-time window run does not hold its
// frames for downloads.
int Runner::StartNetwork(const Config& config) {
  const std::string text = config.GetString("net.reachability", "auto");
  const std::optional<ReachabilityMode> mode = ParseReachabilityMode(text);
  if (!mode)
    return Fail(kBadArgument, "net.reachability: " + Quoted(text) + " is none of auto, reachable, unreachable");
  Network& network = Network::Of(*world_);
  network.Reach().SetMode(*mode);
  // A recorded run waits as its replay will, so both see a download arrive in the same frame.
  network.SetFramesWaitForRequests(FixedFrames() || !options_.recordFile.empty());
  return kOk;
}

// Before the first scene, so before the game's first SDK call. A real-time
// window run counts ad loads and countdowns in real seconds and opens links
// in the system's handler; headless and --dt runs (scripts, tests) stay on
// the frames' clock and record links for --dump sdk.
void Runner::StartSdk() {
  if (FixedFrames()) return;
  SdkServices& sdk = SdkServices::Of(*world_);
  // A recorded run keeps the stand-ins on the frames' clock (real time,
  // frame by frame), so its replay sees the ads load in the same frames.
  if (options_.recordFile.empty()) {
    SdkSettings settings = sdk.Settings();
    settings.timing = SdkTiming::Realtime;
    sdk.Configure(std::move(settings));
  }
  sdk.Links().SetMode(LinkOpener::Mode::Launch);
}

bool Runner::RunOver() const {
  // Runs of fixed frames, or without --seconds, count frames. Measured frames vary in length, so a
  // real-time run with --seconds has to ask the clock: the planned count assumes frames of dt.
  if (FixedFrames() || !options_.seconds) return framesRun_ >= framesPlanned_;
  return world_->time.realtimeSinceStartup >= *options_.seconds - kTimeTolerance;
}

bool Runner::QuitRequested() const {
  const App* app = world_->FindSystem<App>();
  return app && app->QuitRequested();
}

bool Runner::StepFrame() { return StepFrame(options_.dt); }

bool Runner::StepFrame(double frameSeconds) {
  if (status_ != kOk || !world_ || RunOver() || QuitRequested()) return false;
  // A recording replays with the frames it was played with.
  if (!recordedFrames_.empty()) frameSeconds = RecordedLength(framesRun_);
  // The timeline's clock is run time at the start of the coming frame.
  const double frameStart = world_->time.realtimeSinceStartup;
  if (recorder_) recorder_->Frame(frameStart, frameSeconds);
  if (timeline_) timeline_->Apply(frameStart, world_->System<InputSystem>());
  calls_->SetFrameStart(frameStart);
  world_->Step(frameSeconds);
  ++framesRun_;
  if (!calls_->Error().empty()) {
    Fail(kBadArgument, calls_->Error());
    return false;
  }
  const SceneManager& scenes = SceneManager::Of(*world_);
  if (scenes.FailedLoads() > failedLoadsAtStart_) {
    Fail(kContentError, scenes.LastError()->Message());
    return false;
  }
  // The game's quit control ends the run after its frame.
  return !RunOver() && !QuitRequested();
}

int Runner::Finish() {
  if (recorder_ && !recorder_->Good())
    Fail(kBadArgument, "--record: writing " + options_.recordFile.string() + " failed");
  if (status_ != kOk) return status_;
  const std::string ended =
      ", but the run ended at " + std::to_string(world_->time.realtimeSinceStartup) + " s of run time";
  if (const TimedCall* pending = calls_->Pending(); pending && RunOver()) {
    return Fail(kBadArgument, "call " + pending->text + " was due at " + std::to_string(pending->time) + " s" + ended);
  }
  if (const InputTimeline::Event* pending = timeline_ ? timeline_->Pending() : nullptr; pending && RunOver()) {
    return Fail(kBadArgument,
                timeline_->Where(*pending) + ": this line was due at " + std::to_string(pending->time) + " s" + ended);
  }
  if (options_.dumps.empty()) {
    const SceneManager& scenes = SceneManager::Of(*world_);
    size_t components = 0;
    for (const SceneObject* object : world_->Objects()) components += object->Components().size();
    out_ << "Ran scene \"" << scenes.ActiveSceneName() << "\"" << (options_.headless ? " headless" : "") << ": "
         << framesRun_;
    if (FixedFrames()) out_ << " frames of " << options_.dt << " s; ";
    else out_ << " frames in " << world_->time.realtimeSinceStartup << " s of real time; ";
    out_ << world_->Objects().size() << " objects, " << components << " components; game time " << world_->time.time
         << " s.\n";
    return kOk;
  }
  Json dumps = Json::object();
  for (const std::string& name : options_.dumps) dumps[name] = (*DumpTargets::Find(name))(*world_);
  // Stored text may be any bytes (a store file is outside input); bytes that
  // are not UTF-8 print as U+FFFD rather than stopping the run.
  out_ << (options_.dumps.size() == 1 ? dumps[options_.dumps.front()] : dumps)
              .dump(2, ' ', false, Json::error_handler_t::replace)
       << "\n";
  return kOk;
}

int Runner::Run() {
  if (Start() != kOk) return status_;
  while (StepFrame()) {
  }
  return Finish();
}

int RunProwl(int argc, char** argv, std::ostream& out, std::ostream& err) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ParsedCommandLine parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) {
    err << "prowl: " << parsed.error << "\n";
    return Runner::kBadArgument;
  }
  if (parsed.options.help) {
    out << UsageText();
    return Runner::kOk;
  }
  if (parsed.options.version) {
    out << "prowl " << PROWL_VERSION << "\n";
    return Runner::kOk;
  }
  if (!parsed.options.iconFile.empty()) return WriteIcon(parsed.options, err);
  if (parsed.options.analyticsEvents) {
    const std::filesystem::path folder =
        parsed.options.dataDir.empty() ? AppDataFolder::Current() : parsed.options.dataDir;
    std::string error;
    if (PrintAnalyticsEvents(folder, out, error)) return Runner::kOk;
    err << "prowl: --analytics-events: " << error << "\n";
    return Runner::kContentError;
  }
  if (!parsed.options.headless) return RunWindowed(std::move(parsed.options), out, err);
  Runner runner(std::move(parsed.options), out, err);
  return runner.Run();
}

}  // namespace prowl
