/*
 * Restores normal game speed first, because the overlay's removal is timed in game time.
 */
#include "frontend/loadingPanel.h"

#include "platform/core/World.h"

namespace prowl {

void loadingPanel::Start() {
  GetWorld().time.timeScale = 1.0;
  GetWorld().Destroy(Object(), kLifetime);
}

PROWL_REGISTER_COMPONENT(loadingPanel);

}  // namespace prowl
