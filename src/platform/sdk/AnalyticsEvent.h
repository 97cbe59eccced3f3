#pragma once
// One analytics event as the service queues it.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace prowl {

// A named event parameter: text, integer or number.
struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, std::int64_t, double> value;
};

struct AnalyticsEvent {
  std::int64_t id = 0;       // queue order, from 1; kept across runs
  std::int64_t session = 0;  // which run of the game logged it, from 1
  double at = 0.0;           // (s) SDK clock of that run
  std::string name;
  std::vector<AnalyticsParameter> parameters;
  std::string screen;  // the current screen name when it was logged

  // {"id", "session", "at", "name", "params": {name: value}, "screen"}
  nlohmann::json ToJson() const;
  static nlohmann::json ParametersToJson(const std::vector<AnalyticsParameter>& parameters);
  // Back from the stored form; parameters of other JSON types are skipped.
  static std::vector<AnalyticsParameter> ParametersFromJson(const nlohmann::json& json);
};

}  // namespace prowl
