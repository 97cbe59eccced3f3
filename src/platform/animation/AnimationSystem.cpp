/*
 * Keeps a list of the animated components of a world and advances them by index when the Animation
 * phase comes. A member that leaves during the pass only has its slot blanked, so the others keep
 * their places; the blanks are swept out after the loop.
 */
#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/core/World.h"

namespace prowl {

void AnimationSystem::Join(World& world, Animated& animated) {
  auto& members = world.System<AnimationSystem>().members_;
  // Joining twice leaves one entry, so a component is not advanced twice a frame.
  if (std::find(members.begin(), members.end(), &animated) == members.end()) members.push_back(&animated);
}

void AnimationSystem::Leave(World& world, Animated& animated) {
  AnimationSystem* system = world.FindSystem<AnimationSystem>();
  if (!system) return;
  auto& members = system->members_;
  auto found = std::find(members.begin(), members.end(), &animated);
  if (found == members.end()) return;
  if (system->advancing_) {
    *found = nullptr;
  } else {
    members.erase(found);
  }
}

void AnimationSystem::OnPhase(FramePhase phase, World& world) {
  if (phase != FramePhase::Animation) return;
  const double delta = world.time.deltaTime;
  const double unscaled = std::min(world.time.unscaledDeltaTime, GameTime::kMaxDeltaTime);
  advancing_ = true;
  // Members that join during the pass (a clip event enabling another model) start next frame.
  const size_t count = members_.size();
  // Goes by index because a join during the pass may reallocate the vector, which would invalidate
  // iterators.
  for (size_t i = 0; i < count; ++i) {
    if (Animated* member = members_[i]) member->AdvanceAnimation(delta, unscaled);
  }
  advancing_ = false;
  members_.erase(std::remove(members_.begin(), members_.end(), nullptr), members_.end());
}

size_t AnimationSystem::Count() const {
  return static_cast<size_t>(std::count_if(members_.begin(), members_.end(), [](Animated* m) { return m; }));
}

}  // namespace prowl
