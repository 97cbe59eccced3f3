// Input timelines as a tester could write them (--input FILE): parsed, and
// when they parse, fed event by event into a headless world with the game's
// own bindings, one frame per event (calls and widget clicks go nowhere: no
// runner takes them).

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputSystem.h"
#include "platform/input/InputTimeline.h"
#include "platform/ui/UiSystem.h"

namespace {

using prowl::fuzz::Check;

const prowl::InputBindings& GameBindings() {
  static const prowl::InputBindings bindings = [] {
    prowl::InputBindings loaded;
    std::string error;
    const auto file = std::filesystem::path(PROWL_SOURCE_DIR) / "content" / "input" / "bindings.json";
    Check(prowl::InputBindings::Load(file, loaded, error), "the game's bindings do not load:", error);
    return loaded;
  }();
  return bindings;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  prowl::LogSettings::SetQuiet(true);
  GameBindings();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::optional<prowl::InputTimeline> timeline = prowl::InputTimeline::Parse(text, error, "fuzz.timeline");
  if (!timeline) {
    Check(error.rfind("fuzz.timeline", 0) == 0, "a timeline error that does not name the file:", error);
    Check(error.find('\n') == std::string::npos, "a timeline error of more than one line:", error);
    return 0;
  }
  prowl::World world;
  prowl::InputSystem& input = world.System<prowl::InputSystem>();
  input.SetBindings(GameBindings());
  world.System<prowl::UiSystem>();
  for (const prowl::InputTimeline::Event& event : timeline->Events()) {
    timeline->Apply(event.time, input);
    world.Step(1.0 / 60.0);
  }
  Check(timeline->Finished(), "events left after their times were reached");
  return 0;
}
