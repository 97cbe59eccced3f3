/*
 * Collects the options of one load through a chained Builder, then reads them back as a background
 * colour or as JSON for the record.
 */
#include "platform/sdk/AdMobRequest.h"

#include <cctype>

#include "platform/sdk/SdkText.h"

namespace prowl {

AdMobRequest::Builder& AdMobRequest::Builder::TagForChildDirectedTreatment(bool tag) {
  request_.childDirected_ = tag;
  return *this;
}

AdMobRequest::Builder& AdMobRequest::Builder::AddExtra(std::string key, std::string value) {
  // The last value given for a key wins.
  request_.extras_.insert_or_assign(std::move(key), std::move(value));
  return *this;
}

std::optional<Color> AdMobRequest::BackgroundColor() const {
  auto it = extras_.find("color_bg");
  // Exactly six characters, so "#9B30FF" with its seven gives no colour.
  if (it == extras_.end() || it->second.size() != 6) return std::nullopt;
  unsigned int rgb = 0;
  for (char c : it->second) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    // Each digit shifts the earlier ones up by four bits: "9B" gives 9, then 9 * 16 + 11 = 155.
    rgb = rgb * 16 + static_cast<unsigned int>(std::isdigit(static_cast<unsigned char>(c))
                                                   ? c - '0'
                                                   : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
  }
  // For "9B30FF" the shifts by 16, 8 and 0 yield 155, 48 and 255, or about 0.61, 0.19 and 1.
  const auto channel = [rgb](int shift) { return static_cast<float>((rgb >> shift) & 0xFF) / 255.f; };
  return Color(channel(16), channel(8), channel(0), 1.f);
}

nlohmann::json AdMobRequest::ToJson() const {
  nlohmann::json json = nlohmann::json::object();
  // Tests whether the tag was set, not its value: an explicit false is still written.
  if (childDirected_) json["tagForChildDirectedTreatment"] = *childDirected_;
  if (!extras_.empty()) {
    nlohmann::json extras = nlohmann::json::object();
    for (const auto& [key, value] : extras_) extras[PrintableText(key)] = PrintableText(value);
    json["extras"] = extras;
  }
  return json;
}

}  // namespace prowl
