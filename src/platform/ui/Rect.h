#pragma once
// A rectangle in canvas units (logical pixels, origin top left, +y down):
// widget layout results and the immediate-mode interface's rectangles.
// Content writes it as {"x": .., "y": .., "width": .., "height": ..}.

#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace prowl {

struct Rect {
  PROWL_RECORD(Rect)

  float x = 0.f;
  float y = 0.f;
  float width = 0.f;
  float height = 0.f;

  constexpr Rect() = default;
  constexpr Rect(float left, float top, float w, float h) : x(left), y(top), width(w), height(h) {}

  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vec2 Min() const { return {x, y}; }
  Vec2 Size() const { return {width, height}; }
  Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included on the top/left, excluded on the bottom/right.
  bool Contains(Vec2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }
  Rect Offset(Vec2 by) const { return {x + by.x, y + by.y, width, height}; }
  bool operator==(const Rect&) const = default;

  static void Register(TypeBuilder<Rect>& t) {
    t.Field("x", &Rect::x).Field("y", &Rect::y).Field("width", &Rect::width).Field("height", &Rect::height);
  }
};

}  // namespace prowl
