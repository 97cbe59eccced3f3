#pragma once
// The live shared instance of a kind of component (the main menu, the
// promotion picture...), kept by the world rather than by a class static, so
// two worlds never reach each other's. A removed instance reads as null.
//   SharedInstance<Promo_Image>::Of(GetWorld()) = this;
//   if (Promo_Image* live = SharedInstance<Promo_Image>::Of(GetWorld()).Get()) ...

#include "platform/core/EngineSystem.h"
#include "platform/core/Handle.h"
#include "platform/core/World.h"

namespace prowl {

template <class T>
class SharedInstance : public EngineSystem {
 public:
  explicit SharedInstance(World&) {}
  static Ref<T>& Of(World& world) { return world.System<SharedInstance<T>>().live_; }
  void OnPhase(FramePhase, World&) override {}

 private:
  Ref<T> live_;
};

}  // namespace prowl
