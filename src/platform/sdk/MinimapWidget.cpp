/*
 * Draws the map camera's picture, then asks the Minimap for its marks and lays them over it as
 * solid circles, scaling their 0..1 points to the widget's rectangle.
 */
#include "platform/sdk/MinimapWidget.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/sdk/Minimap.h"
#include "platform/sdk/MinimapCamera.h"

namespace prowl {

namespace {
constexpr float kDegreesToRadians = 3.14159265358979f / 180.f;

void AddDot(UiDrawList& list, Vec2 centre, float size, const Color& color, const Rect& clip) {
  UiDrawCommand dot;
  dot.kind = UiDrawCommand::Kind::Circle;
  dot.rect = {centre.x - size / 2.f, centre.y - size / 2.f, size, size};
  dot.color = color;
  dot.thickness = 0.f;  // solid
  dot.clip = clip;
  list.Add(std::move(dot));
}
}  // namespace

void MinimapWidget::Draw(UiDrawList& list, const Rect& rect, const Color& tint, const Rect& clip) const {
  const Minimap* map = minimap.Get();
  const MinimapCamera* camera = map ? map->mapCamera.Get() : nullptr;
  const Camera* view = camera ? camera->Object().GetComponent<Camera>() : nullptr;
  // Any missing link or switched-off component ends here, before picture or marks are added.
  if (!view || !camera->IsActiveAndEnabled() || !view->IsActiveAndEnabled()) return;
  UiDrawCommand picture;
  picture.rect = rect;
  picture.color = Multiply(color, tint);
  picture.texture = view->targetTexture.Shared();
  picture.clip = clip;
  list.Add(std::move(picture));
  map->View(view_);
  for (const MinimapView::Mark& mark : view_.marks) {
    // With rect.x 100 and width 200, a point.x of 0.5 lands at 200.
    const Vec2 centre{rect.x + mark.point.x * rect.width, rect.y + mark.point.y * rect.height};
    const Color markColor = Multiply(mark.color, tint);
    AddDot(list, centre, mark.size, markColor, clip);
    if (!mark.arrow) continue;
    // Clockwise from up on the picture, whose y runs down.
    const float angle = mark.rotation * kDegreesToRadians;
    // Rotation 90 with size 12 gives (9, 0), to the right. The half-size dot has radius 3, so it
    // spans 6 to 12 and just touches the main dot's edge at 6.
    const Vec2 ahead{std::sin(angle) * mark.size * 0.75f, -std::cos(angle) * mark.size * 0.75f};
    AddDot(list, centre + ahead, mark.size * 0.5f, markColor, clip);
  }
}

void MinimapWidget::Register(TypeBuilder<MinimapWidget>& t) { t.Field("minimap", &MinimapWidget::minimap); }

PROWL_REGISTER_COMPONENT(MinimapWidget);

}  // namespace prowl
