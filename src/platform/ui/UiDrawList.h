#pragma once
// What the interface draws in one frame, in canvas units and back-to-front
// order: widgets first, then immediate-mode windows. Built headless too (tests
// read it); the interface renderer turns it into Dear ImGui draw lists.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace prowl {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
PROWL_ENUM(TextAnchor, {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3}, {"MiddleCenter", 4},
           {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8})

// How a filled image shows part of itself: Horizontal grows from the left
// (origin 1: from the right), Vertical from the bottom (origin 1: from the top),
// Radial360 sweeps clockwise from the top (origin 1..3: right, bottom, left).
enum class FillMethod { Horizontal, Vertical, Radial360 };
PROWL_ENUM(FillMethod, {"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2})

struct UiDrawCommand {
  enum class Kind { Quad, Frame, Circle, Text };

  Kind kind = Kind::Quad;
  Rect rect;  // canvas units
  Color color;
  // Quad: the picture shown, null for plain colour. Immediate-mode pictures
  // are borrowed from their owner for the frame, not owned.
  std::shared_ptr<Asset> texture;
  Vec4 uv{0.f, 0.f, 1.f, 1.f};  // Quad: region of the texture, top left to bottom right
  bool filled = false;          // Quad: drawn partly, by fillMethod and fillAmount
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1.f;
  float thickness = 1.f;  // Frame, Circle outline (canvas units); a Circle with 0 is solid
  // Quad (all but radial fills), Frame: corner radius (canvas units). Half the
  // smaller side or more makes a pill, or a circle of a square.
  float rounding = 0.f;
  std::string text;       // Text (UTF-8)
  float fontSize = 14.f;  // Text (canvas units)
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
  bool bold = false;                    // Text: the bold face
  Rect clip{-1e6f, -1e6f, 2e6f, 2e6f};  // drawing stays inside
};

// Cleared lists keep their commands' storage, so a steady frame's list is
// built without allocating (long texts reuse their buffers).
class UiDrawList {
 public:
  void Clear();
  UiDrawCommand& Add(const UiDrawCommand& command);
  void AddQuad(const Rect& rect, const Color& color, const Rect& clip);
  UiDrawCommand& AddText(const Rect& rect, std::string_view text, float fontSize, const Color& color,
                         TextAnchor alignment, bool wordWrap, const Rect& clip);
  std::span<const UiDrawCommand> Commands() const { return {commands_.data(), count_}; }
  // Commands drawing this text, for tests and dumps.
  std::vector<const UiDrawCommand*> FindText(std::string_view text) const;

 private:
  // The next command, set to the defaults (its text buffer kept).
  UiDrawCommand& Next();

  std::vector<UiDrawCommand> commands_;  // the first count_ are in the list
  size_t count_ = 0;
};

// Colours multiply channel by channel (tints).
Color Multiply(const Color& a, const Color& b);

}  // namespace prowl
