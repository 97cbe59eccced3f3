#pragma once
// The network of a world: whether it is reachable and one HTTP client for
// all its downloads. One per world: Network::Of(world), an engine system.
//
// Runs with fixed frames (headless, --dt, tests) end every frame once the
// requests under way are answered (each has its own time-out), so the frame
// a download completes on depends on nothing but the run itself; the
// runner of a real-time window run turns that off.

#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"

namespace prowl {

class Network final : public EngineSystem {
 public:
  // The longest a frame waits for its requests (s): beyond every time-out the game sets.
  static constexpr double kFrameWaitLimit = 120.0;

  explicit Network(World&) {}
  static Network& Of(World& world);

  Reachability& Reach() { return reachability_; }
  // Made on first use (it starts the client's worker thread).
  HttpClient& Http();

  void SetFramesWaitForRequests(bool wait) { framesWait_ = wait; }
  bool FramesWaitForRequests() const { return framesWait_; }

  void OnPhase(FramePhase phase, World& world) override;

 private:
  Reachability reachability_;
  std::unique_ptr<HttpClient> http_;
  bool framesWait_ = true;
};

}  // namespace prowl
