/*
 * Http() creates the client on first use; OnPhase waits only if one exists and ignores a time-out,
 * so the frame still ends.
 */
#include "platform/net/Network.h"

#include "platform/core/World.h"

namespace prowl {

Network& Network::Of(World& world) { return world.System<Network>(); }

HttpClient& Network::Http() {
  if (!http_) http_ = std::make_unique<HttpClient>();
  return *http_;
}

void Network::OnPhase(FramePhase phase, World&) {
  if (phase == FramePhase::EndOfFrame && framesWait_ && http_) http_->WaitIdle(kFrameWaitLimit);
}

}  // namespace prowl
