/*
 * Copies of a hand-off share one locked target, so detaching through one copy also stops posts
 * through the copies held inside wrapped handlers.
 */
#include "platform/sdk/MainThreadHandOff.h"

#include "platform/core/World.h"

namespace prowl {

MainThreadHandOff::MainThreadHandOff(World& world) : target_(std::make_shared<Target>()) {
  target_->world = &world;
  target_->mainThread = std::this_thread::get_id();
}

void MainThreadHandOff::Post(std::function<void()> work) const {
  if (!work) return;
  std::lock_guard<std::mutex> lock(target_->mutex);
  // Posting under the lock means Detach cannot return while a post is still using the world.
  if (target_->world) target_->world->PostToMainThread(std::move(work));
}

void MainThreadHandOff::Detach() {
  std::lock_guard<std::mutex> lock(target_->mutex);
  target_->world = nullptr;
}

}  // namespace prowl
