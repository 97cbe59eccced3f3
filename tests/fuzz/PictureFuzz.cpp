// Downloaded pictures: decoded under small caps. A picture that decodes is
// within the caps and has all its pixels; written back as PNG it decodes to
// the same pixels.

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/net/Picture.h"

namespace {
using prowl::fuzz::Check;
const prowl::PictureLimits kLimits{/*maxWidth=*/512, /*maxHeight=*/512, /*maxInputBytes=*/size_t{1} << 20};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const prowl::PictureDecode decoded = prowl::DecodePicture(data, size, kLimits);
  if (!decoded.picture) {
    Check(!decoded.error.empty(), "a refused picture without a reason");
    return 0;
  }
  const prowl::Picture& picture = *decoded.picture;
  Check(picture.width > 0 && picture.height > 0, "a decoded picture without area");
  Check(picture.width <= kLimits.maxWidth && picture.height <= kLimits.maxHeight, "a picture past the caps");
  Check(picture.rgba.size() == static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4,
        "pixel bytes that do not match the size");
  const std::vector<unsigned char> png = prowl::EncodePng(picture);
  Check(!png.empty(), "a decoded picture could not be written as PNG");
  const prowl::PictureDecode again = prowl::DecodePicture(png.data(), png.size(), {});
  Check(again.picture && again.picture->rgba == picture.rgba, "a picture changed through PNG", again.error);
  return 0;
}
