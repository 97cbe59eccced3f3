/*
 * Turns a configuration key into an address and passes it to the link service, so calling code
 * names a link without holding its address.
 */
#include "frontend/ConfiguredLink.h"

#include "platform/core/Log.h"
#include "platform/scene/Config.h"
#include "platform/sdk/SdkServices.h"

namespace prowl {

void OpenConfiguredLink(World& world, std::string_view configKey) {
  const std::string url = Config::Of(world).GetString(configKey);
  if (url.empty()) {
    Log("No address is configured under ", configKey, "; the link is not opened");
    return;
  }
  SdkServices::Of(world).Links().OpenLink(url);
}

}  // namespace prowl
