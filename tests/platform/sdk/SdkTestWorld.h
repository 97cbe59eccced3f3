#pragma once
// A headless world with the SDK stand-ins on the simulated clock, stepping
// 1/64 s frames, and a main-thread record of the SDK events game code saw.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/World.h"
#include "platform/sdk/SdkServices.h"

namespace prowl::test {

class SdkTestWorld : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 64.0;

  SdkTestWorld() {
    // Exact in binary at 1/64 s frames: answers arrive at known frames.
    for (auto& [key, network] : settings.ads.networks) {
      network.fillRate = 1.0;
      network.loadLatency = 0.25;  // 16 frames
      network.showSeconds = 1.0;   // 64 frames
      network.closeAfter = 0.5;
    }
  }

  void Configure() { sdk.Configure(settings); }
  AdNetworkSettings& Network(const std::string& key) { return settings.ads.networks.at(key); }
  void Step(int frames = 1) { world.StepFrames(frames, kFrame); }

  // A handler that game code would subscribe: runs on the main thread
  // through the hand-off and notes the event.
  std::function<void()> Note(std::string name) {
    return sdk.HandOff().Wrap<>([this, name] { Saw(name); });
  }
  std::function<void(std::string)> NoteText(std::string name) {
    return sdk.HandOff().Wrap<std::string>([this, name](std::string text) { Saw(name + ":" + text); });
  }
  void Saw(const std::string& event) {
    EXPECT_EQ(std::this_thread::get_id(), mainThread) << event << " reached game code off the main thread";
    seen.push_back(event);
  }

  World world{7};
  SdkServices& sdk = SdkServices::Of(world);
  SdkSettings settings;
  std::vector<std::string> seen;
  std::thread::id mainThread = std::this_thread::get_id();
};

}  // namespace prowl::test
