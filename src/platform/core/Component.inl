#pragma once
// Template members of Component; included by Component.h.

#include "platform/core/SceneObject.h"

namespace prowl {

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

}  // namespace prowl
