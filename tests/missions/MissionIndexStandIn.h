#pragma once
// The mission index the wave spawner and the prey ask the director for
// (registered in WavesTest.cpp).

#include "game/WebMissionLink.h"
#include "platform/core/Component.h"

namespace prowl::test {

class WaveTestMission : public Component, public WebMissionLink {
  PROWL_COMPONENT(WaveTestMission, Component)
 public:
  int mission = 0;
  int MissionIndex() const override { return mission; }
  void CountCheckPoint() override {}
  static void Register(TypeBuilder<WaveTestMission>&) {}
};

}  // namespace prowl::test
