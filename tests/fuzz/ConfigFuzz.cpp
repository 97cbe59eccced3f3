// Configuration and input bindings as they could arrive on a player's disk:
// two configuration files merged, a --set override, and a bindings file.
//
// Input: config-a NUL config-b NUL set-assignment NUL bindings. Every value
// the merged tree holds is then read through each typed getter.

#include <cstdint>
#include <functional>
#include <string>

#include "FuzzSupport.h"
#include "platform/core/Log.h"
#include "platform/input/InputBindings.h"
#include "platform/scene/Config.h"

namespace {

namespace fs = std::filesystem;
using prowl::fuzz::Check;

prowl::fuzz::ScratchFolder& Scratch() {
  static prowl::fuzz::ScratchFolder scratch("config");
  return scratch;
}

// Every getter on every dotted key of the tree: a value of the wrong type
// reads as the default, whatever it is.
void ReadEveryKey(const prowl::Config& config, const prowl::Json& node, const std::string& key) {
  if (node.is_object() && !node.empty()) {
    for (const auto& [name, value] : node.items()) {
      ReadEveryKey(config, value, key.empty() ? name : key + "." + name);
    }
    return;
  }
  if (key.empty()) return;
  config.GetString(key, "default");
  config.GetInt(key, 7);
  config.GetFloat(key, 7.f);
  config.GetDouble(key, 7.0);
  config.GetBool(key, true);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  prowl::LogSettings::SetQuiet(true);
  fs::create_directories(Scratch().Path() / "config");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string_view> parts = prowl::fuzz::SplitParts(data, size, 4);
  const fs::path folder = Scratch().Path() / "config";
  prowl::fuzz::WriteFile(folder / "a.json", parts[0]);
  prowl::fuzz::WriteFile(folder / "b.json", parts[1]);

  prowl::Config config;
  std::string error;
  if (config.Load(folder, error)) {
    Check(error.empty(), "a loaded configuration reported", error);
    ReadEveryKey(config, config.Tree(), "");
    if (config.SetFromText(parts[2], error)) ReadEveryKey(config, config.Tree(), "");
  } else {
    Check(!error.empty(), "a refused configuration without a reason");
    Check(config.Tree().empty(), "a refused configuration changed the tree");
  }

  const fs::path bindingsFile = Scratch().Path() / "bindings.json";
  prowl::fuzz::WriteFile(bindingsFile, parts[3]);
  prowl::InputBindings bindings;
  error.clear();
  if (!prowl::InputBindings::Load(bindingsFile, bindings, error)) {
    Check(!error.empty(), "refused bindings without a reason");
  }
  return 0;
}
