/*
 * Lays the "promo.*" configuration over the defaults of PromotionSettings: each limit passes its
 * default as the fallback, so a key that is not configured leaves it unchanged.
 */
#include "monetization/PromotionSettings.h"

#include "platform/scene/Config.h"

namespace prowl {

PromotionSettings PromotionSettings::FromConfig(const Config& config) {
  PromotionSettings settings;
  settings.baseUrl = config.GetString("promo.baseUrl", "");
  // The configured base address alone may be a file, for offline work.
  settings.document.allowFile = true;
  // GetInt works in int, so the size_t default is cast down and the answer back up; the default of
  // 262144 bytes fits easily.
  settings.document.maxBytes =
      static_cast<size_t>(config.GetInt("promo.document.maxBytes", static_cast<int>(settings.document.maxBytes)));
  settings.document.timeoutSeconds =
      config.GetDouble("promo.document.timeoutSeconds", settings.document.timeoutSeconds);
  settings.picture.maxBytes =
      static_cast<size_t>(config.GetInt("promo.picture.maxBytes", static_cast<int>(settings.picture.maxBytes)));
  settings.picture.timeoutSeconds = config.GetDouble("promo.picture.timeoutSeconds", settings.picture.timeoutSeconds);
  settings.pictureLimits.maxWidth = config.GetInt("promo.picture.maxWidth", settings.pictureLimits.maxWidth);
  settings.pictureLimits.maxHeight = config.GetInt("promo.picture.maxHeight", settings.pictureLimits.maxHeight);
  // Has to follow the reading of picture.maxBytes. With separate caps, a picture allowed to
  // download at 3 MB would be turned away by a 2 MB decoder limit.
  settings.pictureLimits.maxInputBytes = settings.picture.maxBytes;
  return settings;
}

}  // namespace prowl
