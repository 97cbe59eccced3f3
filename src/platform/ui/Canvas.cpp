/*
 * Enters each canvas in its world's UiSystem when enabled and takes it out when disabled.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

namespace prowl {

void Canvas::OnEnable() { GetWorld().System<UiSystem>().AddCanvas(*this); }
void Canvas::OnDisable() { GetWorld().System<UiSystem>().RemoveCanvas(*this); }

PROWL_REGISTER_COMPONENT(Canvas);

}  // namespace prowl
