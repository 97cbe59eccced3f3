#pragma once
// Shows or hides an optional object the content names: nothing happens when
// the reference is unset or its object is gone.

#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace prowl {

inline void Show(const Ref<SceneObject>& object, bool shown) {
  if (SceneObject* target = object.Get()) target->SetActive(shown);
}

}  // namespace prowl
