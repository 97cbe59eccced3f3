#pragma once
// A loading overlay over a level: when it starts it lets game time run
// (scale 1) and removes its own object 7 s of game time later.

#include "platform/core/Component.h"

namespace prowl {

class loadingPanel : public Component {
  PROWL_COMPONENT(loadingPanel, Component)
 public:
  static constexpr double kLifetime = 7.0;  // (s of game time)

  void Start() override;

  static void Register(TypeBuilder<loadingPanel>&) {}
};

}  // namespace prowl
