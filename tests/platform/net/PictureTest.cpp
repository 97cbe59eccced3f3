/*
 * Checks picture decoding and PNG encoding by building bytes in memory and feeding them through
 * DecodePicture. Gradient supplies known pixels, EncodePng or stb turns them into files, and some
 * tests then patch or cut those bytes before Decode. Success shows as a set picture, refusal as an
 * unset one with text in error, and several tests match that text to prove which check refused the
 * input.
 */
#include "platform/net/Picture.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

namespace prowl {
namespace {

// Red wraps modulo 256: at x = 36, y = 20 the sum 252 + 260 = 512 is stored as 0. Alpha is 0 along
// the top row, so a round trip also shows whether fully transparent pixels keep their colour.
Picture Gradient(int width, int height) {
  Picture picture{width, height, std::vector<unsigned char>(static_cast<size_t>(width * height) * 4)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      unsigned char* pixel = &picture.rgba[static_cast<size_t>(y * width + x) * 4];
      pixel[0] = static_cast<unsigned char>(x * 7 + y * 13);
      pixel[1] = static_cast<unsigned char>(255 - pixel[0]);
      pixel[2] = static_cast<unsigned char>(x);
      pixel[3] = static_cast<unsigned char>(y * 3);
    }
  }
  return picture;
}

PictureDecode Decode(const std::vector<unsigned char>& bytes, const PictureLimits& limits = {}) {
  return DecodePicture(bytes.data(), bytes.size(), limits);
}

TEST(PictureTest, PngRoundTripKeepsEveryPixel) {
  const Picture original = Gradient(37, 21);
  const std::vector<unsigned char> png = EncodePng(original);
  ASSERT_FALSE(png.empty());
  const PictureDecode decoded = Decode(png);
  ASSERT_TRUE(decoded.picture) << decoded.error;
  EXPECT_EQ(decoded.picture->width, 37);
  EXPECT_EQ(decoded.picture->height, 21);
  EXPECT_EQ(decoded.picture->rgba, original.rgba);
}

TEST(PictureTest, JpegDecodesToOpaqueRgba) {
  const Picture source = Gradient(16, 8);
  std::vector<unsigned char> jpeg;
  // stb hands over the file in pieces, so each call must append to the vector passed as context.
  auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    out->insert(out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
  };
  ASSERT_TRUE(stbi_write_jpg_to_func(append, &jpeg, 16, 8, 4, source.rgba.data(), 90));
  const PictureDecode decoded = Decode(jpeg);
  ASSERT_TRUE(decoded.picture) << decoded.error;
  EXPECT_EQ(decoded.picture->rgba.size(), 16u * 8u * 4u);
  // Gradient gave this pixel alpha 0. JPEG stores no alpha, so the 255 has to come from decoding.
  EXPECT_EQ(decoded.picture->rgba[3], 255);
}

TEST(PictureTest, LimitsAreInclusive) {
  const std::vector<unsigned char> png = EncodePng(Gradient(5, 3));
  PictureLimits limits;
  limits.maxWidth = 5;
  limits.maxHeight = 3;
  EXPECT_TRUE(Decode(png, limits).picture);
  limits.maxWidth = 4;
  EXPECT_NE(Decode(png, limits).error.find("exceeds 4x3"), std::string::npos);
  // Resetting first leaves one limit out of range at a time, so a refusal can't come from the
  // previous case.
  limits = {};
  limits.maxHeight = 2;
  EXPECT_FALSE(Decode(png, limits).picture);
  limits = {};
  limits.maxInputBytes = png.size() - 1;
  EXPECT_NE(Decode(png, limits).error.find("larger than"), std::string::npos);
}

TEST(PictureTest, HeaderClaimingHugeSizeIsRefusedBeforeDecoding) {
  std::vector<unsigned char> png = EncodePng(Gradient(1, 1));
  // IHDR width and height, big-endian, at bytes 16..23: claim 5000 x 5000.
  const unsigned char huge[4] = {0x00, 0x00, 0x13, 0x88};
  // 0x1388 is 5000. The chunk's CRC is left stale, yet the message must still be the one about
  // size.
  std::copy(huge, huge + 4, png.begin() + 16);
  std::copy(huge, huge + 4, png.begin() + 20);
  const PictureDecode decoded = Decode(png);
  EXPECT_FALSE(decoded.picture);
  EXPECT_NE(decoded.error.find("5000x5000 exceeds"), std::string::npos) << decoded.error;
}

TEST(PictureTest, BrokenBytesGiveAnErrorNotAPicture) {
  const std::vector<unsigned char> png = EncodePng(Gradient(64, 64));
  std::vector<unsigned char> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
  std::vector<unsigned char> corrupted = png;
  // The PNG signature and IHDR chunk fill bytes 0 to 32, so starting at 40 leaves the header
  // readable and damages what follows.
  for (size_t i = 40; i < corrupted.size(); i += 3) corrupted[i] ^= 0x5a;
  const std::vector<std::vector<unsigned char>> inputs = {
      {},        {'G', 'I', 'F', '8', '9', 'a'},        {0x89, 'P', 'N', 'G'}, truncated,
      corrupted, std::vector<unsigned char>(1000, 0xff)};
  for (const auto& bytes : inputs) {
    const PictureDecode decoded = Decode(bytes);
    EXPECT_FALSE(decoded.picture) << bytes.size() << " bytes";
    EXPECT_FALSE(decoded.error.empty());
  }
}

// A JPEG whose Huffman table counts more than 256 codes made the decoder
// write past its tables (found by fuzzing): before the header is read, after
// a good table, and behind fill bytes.
TEST(PictureTest, AJpegHuffmanTableOfMoreThan256CodesIsRefused) {
  // The segment length 0x13 is 19: two length bytes, one table id and 16 counts. Sixteen counts of
  // 255 claim 4080 codes.
  std::vector<unsigned char> header = {0xFF, 0xD8, 0xFF, 0xC4, 0x00, 0x13, 0x00};
  header.insert(header.end(), 16, 0xFF);
  std::vector<unsigned char> second = {0xFF, 0xD8, 0xFF, 0xC4, 0x00, 0x26, 0x00, 1};
  second.insert(second.end(), 15, 0);
  second.push_back(0);  // the one code's symbol
  // A second table in the same segment: 16 counts of 32 add up to 512 codes, so the sum must be
  // checked for later tables too.
  second.push_back(0x10);
  second.insert(second.end(), 16, 0x20);
  std::vector<unsigned char> afterFill = {0xFF, 0xFF, 0xFF};  // stb skips fill bytes before the start marker
  // The header's own first 0xFF is dropped because the last fill byte takes its place before 0xD8.
  afterFill.insert(afterFill.end(), header.begin() + 1, header.end());
  for (const auto& bytes : {header, second, afterFill}) {
    const PictureDecode decoded = Decode(bytes);
    EXPECT_FALSE(decoded.picture);
    EXPECT_NE(decoded.error.find("Huffman table"), std::string::npos) << decoded.error;
  }
}

TEST(PictureTest, MalformedPicturesDoNotEncode) {
  EXPECT_TRUE(EncodePng(Picture{}).empty());
  // A 2 x 2 picture needs 16 bytes of RGBA, so 15 is one short.
  EXPECT_TRUE(EncodePng(Picture{2, 2, std::vector<unsigned char>(15)}).empty());
  EXPECT_TRUE(EncodePng(Picture{-1, 2, {}}).empty());
}

}  // namespace
}  // namespace prowl
