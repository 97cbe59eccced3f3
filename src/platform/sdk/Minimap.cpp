/*
 * Moves the map camera over the followed transform, then turns the registered markers into marks
 * placed and turned relative to that camera. LateUpdate writes the camera's pose and View reads it
 * back, so marks match the target's latest position only once LateUpdate has run.
 */
#include "platform/sdk/Minimap.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/sdk/MinimapCamera.h"
#include "platform/sdk/MinimapMarker.h"
#include "platform/sdk/MinimapSystem.h"

namespace prowl {

void Minimap::SetTarget(Ref<SceneObject> object) {
  target = object ? Ref<Transform>(object->GetTransform()) : Ref<Transform>();
}

void Minimap::LateUpdate() {
  Transform* followed = target.Get();
  MinimapCamera* camera = mapCamera.Get();
  if (!followTarget || !followed || !camera) return;
  Transform& view = camera->GetTransform();
  const Vec3 at = followed->Position();
  view.SetPosition({at.x, view.Position().y, at.z});
  camera->FaceDown(camera->rotateWithTarget ? followed->EulerAngles().y : 0.f);
}

MinimapView Minimap::View() const {
  MinimapView view;
  const MinimapCamera* camera = mapCamera.Get();
  if (!camera) return view;
  std::vector<MinimapMarker*> markers = MinimapSystem::Of(GetWorld()).Markers();
  // The stable sort keeps markers of equal order in the order they were listed, so overlapping
  // marks do not swap places between calls.
  std::stable_sort(markers.begin(), markers.end(),
                   [](const MinimapMarker* a, const MinimapMarker* b) { return a->order < b->order; });
  for (const MinimapMarker* marker : markers) {
    const Vec2 point = camera->WorldToMap(marker->GetTransform().Position());
    // Only the centre is tested, so a mark close to the edge can still overhang the picture.
    if (point.x < 0.f || point.y < 0.f || point.x > 1.f || point.y > 1.f) continue;
    // The heading is relative to the map: an object facing 90 degrees on a map turned by 90 gives
    // 0, straight up.
    const float heading = marker->GetTransform().EulerAngles().y - camera->MapYaw();
    view.marks.push_back({point, marker->color, marker->size, WrapDegrees(heading), marker->rotateWithObject});
  }
  return view;
}

void Minimap::Register(TypeBuilder<Minimap>& t) {
  t.Field("target", &Minimap::target).Field("mapCamera", &Minimap::mapCamera).Field("followTarget", &Minimap::followTarget);
  t.Method("SetTarget", &Minimap::SetTarget);
}

PROWL_REGISTER_COMPONENT(Minimap);

}  // namespace prowl
