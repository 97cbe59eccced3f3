#pragma once
// Where the promotion document comes from and the caps on what is
// downloaded for it (configuration "promo.*", content/config/promo.json).

#include <string>

#include "platform/net/HttpRequest.h"
#include "platform/net/Picture.h"

namespace prowl {

class Config;

struct PromotionSettings {
  std::string baseUrl;
  HttpOptions document{15.0, size_t{256} << 10, 5, false};
  HttpOptions picture{30.0, size_t{2} << 20, 5, false};
  PictureLimits pictureLimits{2048, 2048, size_t{2} << 20};

  static PromotionSettings FromConfig(const Config& config);
};

}  // namespace prowl
