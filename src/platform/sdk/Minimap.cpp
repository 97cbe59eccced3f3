/*
 * Moves a map camera over a followed object and turns the world's markers into marks for the map
 * picture. LateUpdate places the camera; View then projects each marker through that same camera,
 * so it shows the position of the last update.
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
  // Only x and z follow the target; the camera's own y stays.
  view.SetPosition({at.x, view.Position().y, at.z});
  camera->FaceDown(camera->rotateWithTarget ? followed->EulerAngles().y : 0.f);
}

MinimapView Minimap::View() const {
  MinimapView view;
  View(view);
  return view;
}

void Minimap::View(MinimapView& view) const {
  // Cleared before the camera check, so a map without a camera gives no marks instead of the last
  // ones.
  view.marks.clear();
  const MinimapCamera* camera = mapCamera.Get();
  if (!camera) return;
  std::vector<MinimapMarker*>& markers = markers_;
  MinimapSystem::Of(GetWorld()).Markers(markers);
  // By order, equal ones as they came (an insertion sort: no temporary buffer
  // as std::stable_sort takes, and the list is mostly in order already).
  for (size_t i = 1; i < markers.size(); ++i) {
    // Orders 2, 0, 1 become 0, 2, 1 and then 0, 1, 2. The strict comparison keeps equal orders in
    // sequence.
    for (size_t j = i; j > 0 && markers[j]->order < markers[j - 1]->order; --j) std::swap(markers[j], markers[j - 1]);
  }
  for (const MinimapMarker* marker : markers) {
    const Vec2 point = camera->WorldToMap(marker->GetTransform().Position());
    if (point.x < 0.f || point.y < 0.f || point.x > 1.f || point.y > 1.f) continue;
    // Relative to the map's turn: a marker at 30 on a map at 350 gives -320, which is the same
    // heading as 40.
    const float heading = marker->GetTransform().EulerAngles().y - camera->MapYaw();
    view.marks.push_back({point, marker->color, marker->size, WrapDegrees(heading), marker->rotateWithObject});
  }
}

void Minimap::Register(TypeBuilder<Minimap>& t) {
  t.Field("target", &Minimap::target)
      .Field("mapCamera", &Minimap::mapCamera)
      .Field("followTarget", &Minimap::followTarget);
  t.Method("SetTarget", &Minimap::SetTarget);
}

PROWL_REGISTER_COMPONENT(Minimap);

}  // namespace prowl
