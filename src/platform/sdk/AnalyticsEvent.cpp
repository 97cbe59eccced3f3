/*
 * Converts analytics events to JSON and their parameters back again. A parameter's variant type
 * decides its JSON type, which in turn selects the type on the way back.
 */
#include "platform/sdk/AnalyticsEvent.h"

namespace prowl {

nlohmann::json AnalyticsEvent::ParametersToJson(const std::vector<AnalyticsParameter>& parameters) {
  // Starting from an object makes an empty list {} and not null. For a repeated name the last
  // value wins.
  nlohmann::json json = nlohmann::json::object();
  for (const AnalyticsParameter& parameter : parameters) {
    std::visit([&](const auto& value) { json[parameter.name] = value; }, parameter.value);
  }
  return json;
}

std::vector<AnalyticsParameter> AnalyticsEvent::ParametersFromJson(const nlohmann::json& json) {
  std::vector<AnalyticsParameter> parameters;
  if (!json.is_object()) return parameters;
  for (const auto& [name, value] : json.items()) {
    // Integers are tested before numbers because is_number() accepts both: 5 returns as an
    // integer, 5.0 as a double.
    if (value.is_string()) {
      parameters.push_back({name, value.get<std::string>()});
    } else if (value.is_number_integer()) {
      parameters.push_back({name, value.get<std::int64_t>()});
    } else if (value.is_number()) {
      parameters.push_back({name, value.get<double>()});
    }
  }
  return parameters;
}

nlohmann::json AnalyticsEvent::ToJson() const {
  return {{"id", id},        {"session", session}, {"at", at}, {"name", name}, {"params", ParametersToJson(parameters)},
          {"screen", screen}};
}

}  // namespace prowl
