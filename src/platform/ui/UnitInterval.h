#pragma once
// A float that always reads within 0..1: larger values read 1, smaller 0 and
// NaN 0. Progress fills use it, so a bar fed elapsed / 0 never draws garbage.

#include <cmath>

#include "platform/core/TypeRegistry.h"

namespace prowl {

class UnitInterval {
 public:
  UnitInterval(float value = 0.f) : value_(Clamp(value)) {}
  UnitInterval& operator=(float value) {
    value_ = Clamp(value);
    return *this;
  }
  operator float() const { return value_; }

 private:
  static float Clamp(float value) {
    if (!(value > 0.f)) return 0.f;  // NaN and non-positive
    return value < 1.f ? value : 1.f;
  }
  float value_;
};

template <>
struct ValueCodec<UnitInterval> {
  static std::string Name() { return "float 0..1"; }
  static bool Read(UnitInterval& value, const Json& json, ReadContext& context) {
    float read = 0.f;
    if (!ValueCodec<float>::Read(read, json, context)) return false;
    value = read;
    return true;
  }
  static Json Write(const UnitInterval& value) { return static_cast<float>(value); }
  static bool HasRefs() { return false; }
  static void VisitRefs(UnitInterval&, const RefVisitor&) {}
};

}  // namespace prowl
