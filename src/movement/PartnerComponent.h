#pragma once
// A partner component of another subsystem (the statistics record, the
// attack controller), found by its registered type name and read and written
// through its registered fields. The combat code builds on this subsystem's
// motor and camera, so naming its classes here would tie the two libraries
// in a circle; the registry is the seam. A partner that is absent, or a field
// it lacks, reads as null and the caller skips that effect.

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace prowl {

class PartnerComponent {
 public:
  PartnerComponent() = default;

  // The first component of that type on the object (its subclasses count too).
  static PartnerComponent On(const SceneObject& object, std::string_view typeName);

  Component* Get() const { return component_.Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  // The field's storage when the partner has a field of that name and C++ type.
  template <class T>
  T* Field(std::string_view name) const {
    return static_cast<T*>(FieldAddress(name, ValueTypeOf<T>()));
  }

 private:
  void* FieldAddress(std::string_view name, const ValueType& type) const;
  Ref<Component> component_;
};

}  // namespace prowl
