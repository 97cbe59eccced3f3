#include "platform/net/Picture.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// stb's own deflate searches long match chains: a 512 x 512 picture took
// 70 ms on the main thread. zlib's run-length mode at its fastest level, on
// the rows stb has already filtered, takes a quarter of that. stb frees the
// result with free().
unsigned char* FastDeflate(unsigned char* data, int length, int* outLength, int /*quality*/) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) return nullptr;
  const uLong bound = deflateBound(&stream, static_cast<uLong>(length));
  auto* out = static_cast<unsigned char*>(std::malloc(bound));
  stream.next_in = data;
  stream.avail_in = static_cast<uInt>(length);
  stream.next_out = out;
  stream.avail_out = static_cast<uInt>(bound);
  const bool done = out && deflate(&stream, Z_FINISH) == Z_STREAM_END;
  *outLength = static_cast<int>(stream.total_out);
  deflateEnd(&stream);
  if (done) return out;
  std::free(out);
  return nullptr;
}

}  // namespace

// The only place the stb codecs are compiled. Static linkage keeps them from
// clashing with the copies inside Debian's libstb; memory-only input, PNG and
// JPEG only (the formats promotion servers send).
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#define STBIW_ZLIB_COMPRESS FastDeflate
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wnull-dereference"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace prowl {

namespace {
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<unsigned char>*>(context);
  const auto* bytes = static_cast<const unsigned char*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

PictureDecode Failure(std::string error) { return {std::nullopt, std::move(error)}; }

// Debian's stb_image (2.27) builds a JPEG Huffman table from its 16 code
// counts without checking that they add up to at most 256 codes, so a crafted
// table writes past the decoder's arrays (found by fuzzing). Every place stb
// could read as a table definition (FF C4) is checked the way stb reads it
// before stb sees the bytes; a bound checked too widely only refuses a
// broken picture.
bool HuffmanTablesFit(const unsigned char* bytes, size_t size) {
  for (size_t at = 0; at + 1 < size; ++at) {
    if (bytes[at] != 0xFF || bytes[at + 1] != 0xC4) continue;
    size_t next = at + 2;
    const auto byte = [&]() -> int { return next < size ? bytes[next++] : 0; };  // stb reads 0 past the end
    const int high = byte();
    int left = (high << 8 | byte()) - 2;
    while (left > 0) {
      byte();  // table class and number
      int codes = 0;
      for (int length = 0; length < 16; ++length) codes += byte();
      if (codes > 256) return false;
      next += static_cast<size_t>(codes);
      left -= 17 + codes;
    }
  }
  return true;
}

// stb tries JPEG first, and skips any number of FF bytes before the start
// marker; with only PNG and JPEG built in, a first byte of FF is never a PNG.
bool MayBeJpeg(const unsigned char* bytes, size_t size) { return size > 0 && bytes[0] == 0xFF; }
}  // namespace

PictureDecode DecodePicture(const void* data, size_t size, const PictureLimits& limits) {
  if (size == 0) return Failure("picture is empty");
  if (size > limits.maxInputBytes || size > static_cast<size_t>(INT_MAX)) {
    return Failure("picture larger than " + std::to_string(limits.maxInputBytes) + " bytes");
  }
  const auto* bytes = static_cast<const stbi_uc*>(data);
  if (MayBeJpeg(bytes, size) && !HuffmanTablesFit(bytes, size)) {
    return Failure("broken picture (a JPEG Huffman table of more than 256 codes)");
  }
  const int length = static_cast<int>(size);
  int width = 0;
  int height = 0;
  int channels = 0;
  if (!stbi_info_from_memory(bytes, length, &width, &height, &channels)) {
    return Failure(std::string("not a readable PNG or JPEG picture (") + stbi_failure_reason() + ")");
  }
  if (width > limits.maxWidth || height > limits.maxHeight) {
    return Failure("picture " + std::to_string(width) + "x" + std::to_string(height) + " exceeds " +
                   std::to_string(limits.maxWidth) + "x" + std::to_string(limits.maxHeight));
  }
  stbi_uc* pixels = stbi_load_from_memory(bytes, length, &width, &height, &channels, 4);
  if (!pixels) return Failure(std::string("broken picture (") + stbi_failure_reason() + ")");
  Picture picture;
  picture.width = width;
  picture.height = height;
  picture.rgba.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  stbi_image_free(pixels);
  return {std::move(picture), {}};
}

std::vector<unsigned char> EncodePng(const Picture& picture) {
  std::vector<unsigned char> out;
  if (picture.width <= 0 || picture.height <= 0 || picture.width > INT_MAX / 4) return out;
  const size_t expected = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4;
  if (picture.rgba.size() != expected) return out;
  if (!stbi_write_png_to_func(&AppendBytes, &out, picture.width, picture.height, 4, picture.rgba.data(),
                              picture.width * 4)) {
    out.clear();
  }
  return out;
}

std::vector<unsigned char> EncodeJpeg(const Picture& picture, int quality) {
  std::vector<unsigned char> out;
  if (picture.width <= 0 || picture.height <= 0 || picture.width > INT_MAX / 4) return out;
  const size_t expected = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4;
  if (picture.rgba.size() != expected) return out;
  if (!stbi_write_jpg_to_func(&AppendBytes, &out, picture.width, picture.height, 4, picture.rgba.data(),
                              std::clamp(quality, 1, 100))) {
    out.clear();
  }
  return out;
}

}  // namespace prowl
