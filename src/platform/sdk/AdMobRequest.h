#pragma once
// An AdMob ad request: the options that go with one load.
//
//   AdMobRequest request = AdMobRequest::Builder()
//       .TagForChildDirectedTreatment(false).AddExtra("color_bg", "9B30FF").Build();
//
// The stand-in honours the extra "color_bg" (six hex digits) as the
// background of the house ad, as the network does for its own ads.

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace prowl {

class AdMobRequest {
 public:
  class Builder;

  const std::optional<bool>& ChildDirectedTreatment() const { return childDirected_; }
  const std::map<std::string, std::string>& Extras() const { return extras_; }
  // The "color_bg" extra, when it is six hex digits.
  std::optional<Color> BackgroundColor() const;
  // For the record of the load.
  nlohmann::json ToJson() const;

 private:
  std::optional<bool> childDirected_;
  std::map<std::string, std::string> extras_;
};

class AdMobRequest::Builder {
 public:
  Builder& TagForChildDirectedTreatment(bool tag);
  Builder& AddExtra(std::string key, std::string value);
  AdMobRequest Build() const { return request_; }

 private:
  AdMobRequest request_;
};

}  // namespace prowl
