#pragma once
// Pictures in memory (RGBA, 8 bits a channel, rows top to bottom) and the
// codecs that turn downloaded bytes into them and them into PNG files.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace prowl {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;  // width * height * 4 bytes
};

struct PictureLimits {
  int maxWidth = 4096;                      // pixels
  int maxHeight = 4096;                     // pixels
  size_t maxInputBytes = size_t{16} << 20;  // encoded size
};

struct PictureDecode {
  std::optional<Picture> picture;
  std::string error;  // why there is no picture; empty on success
};

// PNG or JPEG bytes to RGBA. The size is read from the header first, so a
// picture past the limits is refused before any pixel memory is taken.
PictureDecode DecodePicture(const void* data, size_t size, const PictureLimits& limits = {});

// RGBA to PNG bytes; empty when the picture is malformed (sizes not positive
// or not matching the pixel bytes).
std::vector<unsigned char> EncodePng(const Picture& picture);
// The same as JPEG (alpha dropped), quality 1..100.
std::vector<unsigned char> EncodeJpeg(const Picture& picture, int quality = 90);

}  // namespace prowl
