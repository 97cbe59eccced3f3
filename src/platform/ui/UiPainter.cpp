#include "platform/ui/UiPainter.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Texture.h"

namespace prowl {

namespace {
// Two atlas sizes, drawn scaled: text up to kLargeFrom device pixels comes
// from the 32 px one, larger text (titles, a phone's high-density screen)
// from the 64 px one, so it stays sharp.
constexpr float kFontPixels = 32.f;
constexpr float kLargeFontPixels = 64.f;
constexpr float kLargeFrom = 40.f;
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Glyphs DejaVu lacks: Chinese, Japanese and Korean (package fonts-wqy-zenhei).
constexpr const char* kFallbackFontFile = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";

// In the atlas from the start: Latin with its supplements and extensions,
// general punctuation and currency signs, the characters of names and menus.
constexpr ImWchar kGlyphRanges[] = {0x0020, 0x024F, 0x2000, 0x206F, 0x20A0, 0x20CF, 0};
constexpr unsigned kLastCodePoint = 0xFFFF;  // ImGui's 16-bit characters

// A font file's bytes, read once: the atlas is built again from them as
// characters are added. Empty when the file cannot be read.
std::vector<char> ReadFontFile(const char* path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return {};
  std::vector<char> bytes(static_cast<size_t>(file.tellg()));
  file.seekg(0);
  if (!file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return {};
  return bytes;
}

// The painter keeps the font files' bytes. ImGui copies data it does not
// own into every font (16 MB for the fallback, four times a build), so the
// atlas is told it owns them and is made to let go before it would free them.
void Disown(ImFontAtlas& atlas, const std::vector<const std::vector<char>*>& ours) {
  for (ImFontConfig& config : atlas.ConfigData) {
    for (const std::vector<char>* bytes : ours) {
      if (config.FontData == bytes->data() && !bytes->empty()) config.FontDataOwnedByAtlas = false;
    }
  }
}

ImFont* AddFont(ImFontAtlas& atlas, std::vector<char>& bytes, float pixels, int oversample, bool merge,
                const ImWchar* ranges) {
  if (bytes.empty()) return nullptr;
  ImFontConfig config;
  config.FontDataOwnedByAtlas = true;  // see Disown
  config.OversampleH = oversample;
  config.MergeMode = merge;
  return atlas.AddFontFromMemoryTTF(bytes.data(), static_cast<int>(bytes.size()), pixels, &config, ranges);
}

// Channels are clamped before packing, since a value over 255 would spill into the neighbouring
// channel's bits. 0.5 becomes 127.5 and rounds to 128.
ImU32 ToImColor(const Color& color) {
  auto channel = [](float value) { return static_cast<int>(std::lround(std::clamp(value, 0.f, 1.f) * 255.f)); };
  return IM_COL32(channel(color.r), channel(color.g), channel(color.b), channel(color.a));
}

ImVec2 Px(Vec2 canvas, float scale) { return {canvas.x * scale, canvas.y * scale}; }

// Texture coordinates of sprite uv (top left origin) on a texture stored
// bottom row first.
ImVec2 TexCoord(const Vec4& uv, Vec2 unit) {
  // For uv (0, 0, 0.5, 0.25), the bottom right corner, unit (1, 1), gives u 0.5 and v 0.25, which
  // the flip turns into 0.75.
  const float u = uv.x + (uv.z - uv.x) * unit.x;
  const float v = uv.y + (uv.w - uv.y) * unit.y;
  return {u, 1.f - v};
}

// The part of the unit square a linear fill shows.
void LinearFill(const UiDrawCommand& command, Vec2& from, Vec2& to) {
  // Starts from the whole square and moves one edge. With amount 0.25, Horizontal shows x from 0
  // to 0.25, or from 0.75 to 1 with origin 1; Vertical shows y from 0.75 to 1, as y points down.
  from = Vec2(0.f);
  to = Vec2(1.f);
  const float amount = command.fillAmount;
  if (command.fillMethod == FillMethod::Horizontal) {
    if (command.fillOrigin == 1) from.x = 1.f - amount;
    else to.x = amount;
  } else {
    if (command.fillOrigin == 1) to.y = amount;  // from the top
    else from.y = 1.f - amount;                  // from the bottom
  }
}
}  // namespace

// Amount 0.25 from origin 0 gives the centre (0.5, 0.5), then (0.5, 0), the corner (1, 0) and (1,
// 0.5). An empty fill returns the centre alone, which PaintQuad does not draw.
std::vector<Vec2> RadialFillPolygon(float amount, int origin) {
  std::vector<Vec2> points{Vec2(0.5f)};
  // NaN would come through the clamp unchanged and fail the test below, so it is made an empty
  // fill first.
  amount = std::clamp(std::isnan(amount) ? 0.f : amount, 0.f, 1.f);
  if (amount <= 0.f) return points;
  constexpr float kTurn = 6.28318530718f;
  const float start = static_cast<float>(std::clamp(origin, 0, 3)) * kTurn / 4.f;
  const float sweep = amount * kTurn;
  // Angle 0 points up. Dividing by the larger component stretches the direction until it meets the
  // edge of the square: at an eighth of a turn both are about 0.707, so the reach is 0.707 and the
  // point is (1, 0).
  auto onSquare = [](float angle) {
    const Vec2 direction{std::sin(angle), -std::cos(angle)};
    const float reach = 0.5f / std::max(std::fabs(direction.x), std::fabs(direction.y));
    return Vec2(0.5f) + direction * reach;
  };
  points.push_back(onSquare(start));
  // Corners sit at odd eighths of a turn.
  for (int eighth = 1; eighth < 16; eighth += 2) {
    // The last possible end is 14 eighths, a full turn from origin 3, which starts at 6, so odd
    // eighths up to 15 are enough. The comparisons are strict because both ends of the sweep are
    // pushed separately.
    const float corner = static_cast<float>(eighth) * kTurn / 8.f;
    if (corner > start && corner < start + sweep) points.push_back(onSquare(corner));
  }
  points.push_back(onSquare(start + sweep));
  return points;
}

// An asset of another class fails the cast and gives 0, as does a texture without content;
// PaintQuad then leaves the quad out.
uintptr_t RendererTexture(Asset& texture) {
  auto* rendered = dynamic_cast<Texture*>(&texture);
  if (!rendered || !rendered->HasContent()) return 0;
  return RenderBackend::Active().NativeTexture(*rendered);
}

UiPainter::UiPainter(TextureResolver resolver)
    : resolver_(resolver ? std::move(resolver) : TextureResolver(RendererTexture)), asked_(kLastCodePoint + 1, false) {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  regularBytes_ = ReadFontFile(kFontFile);
  boldBytes_ = ReadFontFile(kBoldFontFile);
  for (const ImWchar* range = kGlyphRanges; range[0] != 0; range += 2) {
    for (unsigned code = range[0]; code <= range[1]; ++code) asked_[code] = true;
  }
  BuildAtlas();
  if (regularBytes_.empty()) {
    Log("Interface font ", kFontFile, " is missing (package fonts-dejavu-core); using ImGui's own font");
  }
  ImGui::SetCurrentContext(previous ? previous : context_);
}

// Builds the atlas on the CPU for every character asked for so far: DejaVu
// first, the fallback font merged in for what DejaVu lacks once characters
// beyond the first ranges were asked for.
void UiPainter::BuildAtlas() {
  ranges_.clear();
  for (unsigned code = 1; code <= kLastCodePoint; ++code) {
    if (!asked_[code]) continue;
    if (!ranges_.empty() && ranges_.back() == code - 1) ranges_.back() = static_cast<ImWchar>(code);
    else ranges_.insert(ranges_.end(), {static_cast<ImWchar>(code), static_cast<ImWchar>(code)});
  }
  ranges_.push_back(0);
  const bool beyondFirstRanges = ranges_.size() > std::size(kGlyphRanges);
  if (beyondFirstRanges && fallbackBytes_.empty() && !fallbackTried_) {
    fallbackTried_ = true;
    fallbackBytes_ = ReadFontFile(kFallbackFontFile);
    if (fallbackBytes_.empty()) {
      Log("Fallback font ", kFallbackFontFile,
          " is missing (package fonts-wqy-zenhei); characters DejaVu lacks show as ?");
    }
  }

  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  const ImTextureID texture = atlas.TexID;  // the GL side keeps its texture and uploads anew
  Disown(atlas, {&regularBytes_, &boldBytes_, &fallbackBytes_});
  atlas.Clear();
  auto face = [&](std::vector<char>& bytes, float pixels, int oversample) {
    ImFont* font = AddFont(atlas, bytes, pixels, oversample, false, ranges_.data());
    if (font && beyondFirstRanges) AddFont(atlas, fallbackBytes_, pixels, 1, true, ranges_.data());
    return font;
  };
  // The large faces are wide enough already without horizontal oversampling;
  // that keeps the atlas small.
  font_ = face(regularBytes_, kFontPixels, 2);
  largeFont_ = font_ ? face(regularBytes_, kLargeFontPixels, 1) : nullptr;
  boldFont_ = largeFont_ ? face(boldBytes_, kFontPixels, 2) : nullptr;
  largeBoldFont_ = boldFont_ ? face(boldBytes_, kLargeFontPixels, 1) : nullptr;
  if (font_ && largeFont_) {
    fontFile_ = kFontFile;
  } else {
    Disown(atlas, {&regularBytes_, &boldBytes_, &fallbackBytes_});
    atlas.Clear();
    font_ = atlas.AddFontDefault();
    largeFont_ = font_;
    boldFont_ = largeBoldFont_ = nullptr;
    fontFile_ = "(ImGui default)";
  }
  if (!boldFont_ || !largeBoldFont_) {  // bold text falls back to the regular face
    boldFont_ = font_;
    largeBoldFont_ = largeFont_;
  }
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
  atlas.SetTexID(texture);
  ++atlasGeneration_;
}

bool UiPainter::AskFor(std::string_view text) {
  bool added = false;
  const char* at = text.data();
  const char* end = at + text.size();
  while (at < end) {
    unsigned code = 0;
    at += ImTextCharFromUtf8(&code, at, end);
    if (code < 0x20 || code > kLastCodePoint || asked_[code]) continue;
    asked_[code] = true;
    added = true;
  }
  return added;
}

bool UiPainter::EnsureGlyphs(std::string_view text) {
  if (!AskFor(text)) return false;
  ImGuiContext* previous = ImGui::GetCurrentContext();
  MakeCurrent();
  BuildAtlas();
  ImGui::SetCurrentContext(previous ? previous : context_);
  return true;
}

bool UiPainter::HasGlyph(unsigned codePoint) const {
  return codePoint <= kLastCodePoint && font_->FindGlyphNoFallback(static_cast<ImWchar>(codePoint)) != nullptr;
}

UiPainter::~UiPainter() {
  Disown(*context_->IO.Fonts, {&regularBytes_, &boldBytes_, &fallbackBytes_});
  ImGui::DestroyContext(context_);
}

void UiPainter::MakeCurrent() const { ImGui::SetCurrentContext(context_); }

ImDrawData* UiPainter::Paint(const UiDrawList& list) {
  MakeCurrent();
  bool added = false;
  for (const UiDrawCommand& command : list.Commands()) {
    if (command.kind == UiDrawCommand::Kind::Text) added = AskFor(command.text) || added;
  }
  if (added) BuildAtlas();
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(Screen::PixelWidth()), static_cast<float>(Screen::PixelHeight()));
  io.DeltaTime = 1.f / 60.f;
  ImGui::NewFrame();
  const float scale = Screen::Scale();
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  for (const UiDrawCommand& command : list.Commands()) {
    const Rect& clip = command.clip;
    draw->PushClipRect(Px(clip.Min(), scale), Px({clip.xMax(), clip.yMax()}, scale), true);
    switch (command.kind) {
      case UiDrawCommand::Kind::Quad: PaintQuad(command, scale); break;
      case UiDrawCommand::Kind::Frame:
        draw->AddRect(Px(command.rect.Min(), scale), Px({command.rect.xMax(), command.rect.yMax()}, scale),
                      ToImColor(command.color), command.rounding * scale, 0, command.thickness * scale);
        break;
      case UiDrawCommand::Kind::Circle: {
        const ImVec2 centre = Px(command.rect.Center(), scale);
        const float radius = 0.5f * std::min(command.rect.width, command.rect.height) * scale;
        if (command.thickness <= 0.f) draw->AddCircleFilled(centre, radius, ToImColor(command.color));
        else draw->AddCircle(centre, radius, ToImColor(command.color), 0, command.thickness * scale);
        break;
      }
      case UiDrawCommand::Kind::Text: PaintText(command, scale); break;
    }
    draw->PopClipRect();
  }
  ImGui::Render();
  return ImGui::GetDrawData();
}

void UiPainter::PaintQuad(const UiDrawCommand& command, float scale) {
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  // Plain colours sample the atlas's white pixel, so they share one shader with pictures and can
  // share a draw call with text. The id stays null until UploadFont sets it.
  ImTextureID texture = ImGui::GetIO().Fonts->TexID;
  bool textured = false;
  if (command.texture) {
    const uintptr_t id = resolver_(*command.texture);
    if (id == 0) return;  // nothing to show (a switched-off camera's view)
    texture = reinterpret_cast<ImTextureID>(id);
    textured = true;
  }
  const ImU32 color = ToImColor(command.color);
  const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
  auto corner = [&](Vec2 unit) {
    const Vec2 canvas = command.rect.Min() + unit * command.rect.Size();
    return Px(canvas, scale);
  };
  auto uvAt = [&](Vec2 unit) { return textured ? TexCoord(command.uv, unit) : white; };
  const bool radial = command.filled && command.fillMethod == FillMethod::Radial360;
  if (command.rounding > 0.f && !radial) {
    // A null texture tells PaintRoundedQuad to fill with plain colour; the font atlas id must not
    // reach it as a picture.
    PaintRoundedQuad(command, scale, textured ? texture : nullptr);
    return;
  }

  std::vector<Vec2> polygon;
  if (radial) {
    polygon = RadialFillPolygon(command.fillAmount, command.fillOrigin);
  } else {
    Vec2 from(0.f), to(1.f);
    if (command.filled) LinearFill(command, from, to);
    polygon = {from, {to.x, from.y}, to, {from.x, to.y}};
  }
  // An empty radial fill has one point, which would make the triangle count -1.
  if (polygon.size() < 3) return;
  // The texture has to be pushed before the primitives, as it belongs to the draw command that
  // receives them.
  draw->PushTextureID(texture);
  const int triangles = static_cast<int>(polygon.size()) - 2;
  // The reserved counts must match what is written below: a rectangle has 4 vertices and 2
  // triangles, so 6 indices.
  draw->PrimReserve(triangles * 3, static_cast<int>(polygon.size()));
  // Read before the vertices go in, because each PrimWriteVtx advances the counter.
  const auto base = static_cast<ImDrawIdx>(draw->_VtxCurrentIdx);
  for (const Vec2& point : polygon) draw->PrimWriteVtx(corner(point), uvAt(point), color);
  // A fan around the first point: a rectangle gives 0-1-2 and 0-2-3. Radial outlines put the
  // centre first, so the fan also holds for sweeps over half a turn, where the shape is not
  // convex.
  for (int i = 0; i < triangles; ++i) {
    draw->PrimWriteIdx(base);
    draw->PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    draw->PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 2));
  }
  draw->PopTextureID();
}

// The whole rounded shape, clipped to the part a linear fill shows, so a
// filling bar keeps its rounded ends.
void UiPainter::PaintRoundedQuad(const UiDrawCommand& command, float scale, ImTextureID texture) {
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  const ImVec2 min = Px(command.rect.Min(), scale);
  const ImVec2 max = Px({command.rect.xMax(), command.rect.yMax()}, scale);
  // Only a fill is clipped: the scissor is whole pixels and would shave the
  // edge of a full shape.
  if (command.filled) {
    // A bar at x 10, 100 wide and a quarter full from the left, is clipped to x 10 to 35 in canvas
    // units.
    Vec2 from(0.f), to(1.f);
    LinearFill(command, from, to);
    const Vec2 shownMin = command.rect.Min() + from * command.rect.Size();
    const Vec2 shownMax = command.rect.Min() + to * command.rect.Size();
    draw->PushClipRect(Px(shownMin, scale), Px(shownMax, scale), true);
  }
  const ImU32 color = ToImColor(command.color);
  const float rounding = command.rounding * scale;
  if (texture) {
    draw->AddImageRounded(texture, min, max, TexCoord(command.uv, {0.f, 0.f}), TexCoord(command.uv, {1.f, 1.f}), color,
                          rounding);
  } else {
    draw->AddRectFilled(min, max, color, rounding);
  }
  if (command.filled) draw->PopClipRect();
}

void UiPainter::PaintText(const UiDrawCommand& command, float scale) {
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  const float size = command.fontSize * scale;
  const bool large = size > kLargeFrom;
  ImFont* font = command.bold ? (large ? largeBoldFont_ : boldFont_) : (large ? largeFont_ : font_);
  // The wrap call takes a scale relative to the baked size, while the measuring and drawing calls
  // take pixels: 24 px text from the 32 px atlas has scale 0.75.
  const float fontScale = size / font->FontSize;
  const float wrapWidth = command.wordWrap ? command.rect.width * scale : FLT_MAX;
  const char* begin = command.text.data();
  const char* end = begin + command.text.size();

  struct Line {
    const char* begin;
    const char* end;
    float width;
  };
  std::vector<Line> lines;
  // Lines are split and measured first, since centred and bottom alignment need the line count.
  // Empty text gives no lines.
  for (const char* at = begin; at < end;) {
    const char* lineEnd = command.wordWrap ? font->CalcWordWrapPositionA(fontScale, at, end, wrapWidth) : end;
    if (const void* newline = std::memchr(at, '\n', static_cast<size_t>(lineEnd - at))) {
      lineEnd = static_cast<const char*>(newline);
    }
    // Each pass has to move forward, or the loop would not end.
    if (lineEnd == at) lineEnd = at + 1;  // a word wider than the box still goes out
    const float width = font->CalcTextSizeA(size, FLT_MAX, 0.f, at, lineEnd).x;
    lines.push_back({at, lineEnd, width});
    at = lineEnd;
    // The newline that ended the line is consumed here; with wrapping, spaces at the break go too,
    // so the next line does not start indented.
    if (at < end && *at == '\n') ++at;
    while (command.wordWrap && at < end && *at == ' ') ++at;
  }
  // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, so column 2 and
  // row 1.
  const int column = static_cast<int>(command.alignment) % 3;
  const int row = static_cast<int>(command.alignment) / 3;
  const ImVec2 min = Px(command.rect.Min(), scale);
  const ImVec2 max = Px({command.rect.xMax(), command.rect.yMax()}, scale);
  const float blockHeight = size * static_cast<float>(lines.size());
  // Three 20 px lines make a block of 60, which starts 20 px down in a 100 px box when centred. A
  // block taller than the box overflows evenly above and below.
  float y = row == 0 ? min.y : row == 1 ? 0.5f * (min.y + max.y - blockHeight) : max.y - blockHeight;
  const ImU32 color = ToImColor(command.color);
  for (const Line& line : lines) {
    const float x = column == 0 ? min.x : column == 1 ? 0.5f * (min.x + max.x - line.width) : max.x - line.width;
    // Whole pixels keep glyphs sharp. Only the drawn position is floored, so rounding does not add
    // up: 18.5 px lines from 0 land at 0, 18 and 37.
    draw->AddText(font, size, ImVec2(std::floor(x), std::floor(y)), color, line.begin, line.end);
    y += size;
  }
}

}  // namespace prowl
