#pragma once
// The minimap package's list of marks in a world: markers add themselves
// while enabled, in the order they were enabled.

#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Handle.h"

namespace prowl {

class MinimapMarker;

class MinimapSystem : public EngineSystem {
 public:
  explicit MinimapSystem(World&) {}
  static MinimapSystem& Of(World& world);

  void Add(MinimapMarker& marker);
  void Remove(const MinimapMarker& marker);
  // Live markers only.
  void Markers(std::vector<MinimapMarker*>& live) const;

  void OnPhase(FramePhase, World&) override {}

 private:
  std::vector<Ref<MinimapMarker>> markers_;
};

}  // namespace prowl
