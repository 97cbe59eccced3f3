#pragma once
// A character's mark on the minimap. While the component is enabled on an
// active object the minimap shows it at the object's position; switching it
// off or removing it (a character's death removes it) takes it off the map.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace prowl {

class MinimapMarker : public Component {
  PROWL_COMPONENT(MinimapMarker, Component)
 public:
  Color color{1.f, 0.85f, 0.2f, 1.f};
  float size = 12.f;              // (px of the map widget) width of the mark
  bool rotateWithObject = false;  // an arrow turned with the object's heading, else a dot
  int order = 0;                  // higher marks are drawn over lower ones

  void OnEnable() override;
  void OnDisable() override;

  static void Register(TypeBuilder<MinimapMarker>& t);
};

}  // namespace prowl
