/*
 * Builds WAV files byte by byte in memory and checks what WavReader makes of them, first directly
 * through Parse, then through AssetRegistry from files on disk. WavSpec describes a file, MakeWav
 * lays out its chunks, and broken inputs come from changing the spec or from cutting and patching
 * the bytes at known offsets. Without the extra chunk the header takes 44 bytes: 12 for RIFF/WAVE,
 * 24 for "fmt " and 8 for the data chunk's id and size.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavReader.h"
#include "platform/scene/AssetRegistry.h"
#include "support/TempFolder.h"

namespace prowl {
namespace {

// Lowest byte first, as RIFF stores numbers: 8000 (0x1F40) becomes 40 1F 00 00.
void Put32(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}
// Takes exactly four characters and leaves out the terminator.
void PutId(std::vector<uint8_t>& out, const char* id) { out.insert(out.end(), id, id + 4); }

// The defaults describe a file the reader accepts, so a test changes only the fields it is about.
// Encoding 1 is PCM.
struct WavSpec {
  uint16_t encoding = 1;
  uint16_t channels = 1;
  uint32_t sampleRate = 8000;
  uint16_t bits = 16;
  std::vector<uint8_t> data;
  bool extraChunk = false;  // an odd-sized chunk before "fmt " (padding must be skipped)
};

std::vector<uint8_t> MakeWav(const WavSpec& spec) {
  std::vector<uint8_t> out;
  PutId(out, "RIFF");
  Put32(out, 0);  // patched below
  PutId(out, "WAVE");
  if (spec.extraChunk) {
    PutId(out, "LIST");
    // Declares 3 bytes but writes 4, because RIFF chunks are padded to an even length. A reader
    // that skipped just 3 would look for the next id one byte early.
    Put32(out, 3);
    out.insert(out.end(), {'a', 'b', 'c', 0});
  }
  PutId(out, "fmt ");
  Put32(out, 16);
  Put16(out, spec.encoding);
  Put16(out, spec.channels);
  Put32(out, spec.sampleRate);
  Put32(out, spec.sampleRate * spec.channels * spec.bits / 8u);
  Put16(out, static_cast<uint16_t>(spec.channels * spec.bits / 8u));
  Put16(out, spec.bits);
  PutId(out, "data");
  Put32(out, static_cast<uint32_t>(spec.data.size()));
  out.insert(out.end(), spec.data.begin(), spec.data.end());
  // The RIFF size leaves out the id and the size field itself, hence the 8.
  const uint32_t riffSize = static_cast<uint32_t>(out.size() - 8);
  std::memcpy(out.data() + 4, &riffSize, 4);
  return out;
}

std::vector<uint8_t> Pcm16(std::initializer_list<int16_t> samples) {
  std::vector<uint8_t> out;
  for (int16_t sample : samples) Put16(out, static_cast<uint16_t>(sample));
  return out;
}

TEST(WavReader, ReadsPcmMonoAndStereoAndMixesStereoDown) {
  AudioClip clip;
  std::string error;
  WavSpec mono;
  mono.data = Pcm16({0, 16384, -32768, 32767});
  mono.extraChunk = true;
  ASSERT_TRUE(WavReader::Parse(MakeWav(mono), clip, error)) << error;
  EXPECT_EQ(clip.sampleRate, 8000);
  ASSERT_EQ(clip.SampleCount(), 4u);
  // Samples are scaled by 1/32768: 16384 becomes 0.5 and -32768 becomes exactly -1.
  EXPECT_FLOAT_EQ(clip.samples[1], 0.5f);
  EXPECT_FLOAT_EQ(clip.samples[2], -1.0f);
  EXPECT_DOUBLE_EQ(clip.Length(), 4.0 / 8000.0);

  WavSpec stereo8;
  stereo8.channels = 2;
  stereo8.bits = 8;
  stereo8.sampleRate = 11025;
  // Unsigned 8-bit samples have their zero at 128, so 255 reads as 127/128 and the first frame
  // averages to about 0.496.
  stereo8.data = {255, 128, 0, 0, 128, 128};  // frames: (~1, 0), (-1, -1), (0, 0)
  // Parses into the clip that already holds four samples; the count of 3 shows that they are
  // replaced.
  ASSERT_TRUE(WavReader::Parse(MakeWav(stereo8), clip, error)) << error;
  ASSERT_EQ(clip.SampleCount(), 3u);
  EXPECT_NEAR(clip.samples[0], 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(clip.samples[1], -1.0f);
  EXPECT_FLOAT_EQ(clip.samples[2], 0.0f);
}

TEST(WavReader, BrokenFilesAreRefusedWithAReason) {
  WavSpec good;
  good.data = Pcm16({1, 2, 3, 4});
  const std::vector<uint8_t> valid = MakeWav(good);

  std::vector<uint8_t> truncated(valid.begin(), valid.end() - 3);
  std::vector<uint8_t> wrongHeader = valid;
  std::memcpy(wrongHeader.data() + 8, "AVI ", 4);
  std::vector<uint8_t> hugeData = valid;
  // Close to the top of 32 bits: adding the 44-byte offset in uint32_t would wrap round to 28 and
  // look as if it fitted.
  const uint32_t huge = 0xFFFFFFF0u;
  std::memcpy(hugeData.data() + valid.size() - 8 - 4, &huge, 4);  // the data chunk's size
  WavSpec floatSpec = good;
  floatSpec.encoding = 3;
  WavSpec wideSpec = good;
  wideSpec.bits = 24;
  WavSpec surround = good;
  surround.channels = 6;
  WavSpec slow = good;
  slow.sampleRate = 10;
  // These 36 bytes end right after the "fmt " chunk: 12 + 8 + 16.
  std::vector<uint8_t> noData(valid.begin(), valid.begin() + 36);

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* expected;
  };
  const Case cases[] = {
      {"empty", {}, "no RIFF/WAVE header"},
      {"truncated", truncated, "data chunk declares 8 bytes but only 5 follow"},
      {"wrong header", wrongHeader, "no RIFF/WAVE header"},
      {"huge declared size", hugeData, "declares 4294967280 bytes"},
      {"float samples", MakeWav(floatSpec), "encoding 3 is not supported"},
      {"24-bit", MakeWav(wideSpec), "24 bits per sample"},
      {"six channels", MakeWav(surround), "6 channels"},
      {"sample rate", MakeWav(slow), "sample rate 10 Hz"},
      {"no data chunk", noData, "no data chunk"},
  };
  for (const Case& c : cases) {
    AudioClip clip;
    std::string error;
    EXPECT_FALSE(WavReader::Parse(c.bytes, clip, error)) << c.name;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << " gave: " << error;
  }
}

class WavContent : public ::testing::Test {
 protected:
  void SetUp() override {
    root = tempFolder.Path();
    std::filesystem::create_directories(root / "sounds");
  }
  void Write(const std::string& file, const std::vector<uint8_t>& bytes) {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // registry reads it.
    std::ofstream(root / "sounds" / file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void WriteText(const std::string& file, const std::string& text) { std::ofstream(root / "sounds" / file) << text; }
  TempFolder tempFolder{"prowl-wav"};
  std::filesystem::path root;
};

TEST_F(WavContent, DefinitionsNameFilesInsideTheSoundsFolder) {
  WavSpec spec;
  spec.data = Pcm16({100, -100});
  Write("roar.wav", MakeWav(spec));
  WriteText("sounds.json", R"({"assets": {"roar": {"wav": "roar.wav"}, "escape": {"wav": "../secret.wav"},
                                          "missing": {"wav": "nope.wav"}, "extra": {"wav": "roar.wav", "volume": 2}}})");
  AssetRegistry registry(root);
  std::string error;
  auto roar = registry.Load<AudioClip>("roar", error);
  ASSERT_TRUE(roar) << error;
  EXPECT_EQ(roar->SampleCount(), 2u);
  // No file of that name was written, so an error about the name rather than about reading shows
  // that the name is checked first.
  EXPECT_FALSE(registry.Load<AudioClip>("escape", error));
  EXPECT_NE(error.find("must be a file name inside content/sounds"), std::string::npos) << error;
  EXPECT_FALSE(registry.Load<AudioClip>("missing", error));
  EXPECT_NE(error.find("nope.wav: cannot be read"), std::string::npos) << error;
  EXPECT_FALSE(registry.Load<AudioClip>("extra", error));
  EXPECT_NE(error.find("nothing else"), std::string::npos) << error;
}

TEST_F(WavContent, OversizedFilesAreRefusedBeforeReading) {
  WriteText("big.json", R"({"wav": "big.wav"})");
  std::ofstream(root / "sounds" / "big.wav").close();
  // The file is all zeros and has no header either, so an error about its size shows that the size
  // is tested before the content.
  std::filesystem::resize_file(root / "sounds" / "big.wav", WavReader::kMaxFileBytes + 1);  // sparse
  AssetRegistry registry(root);
  std::string error;
  EXPECT_FALSE(registry.Load<AudioClip>("big", error));
  EXPECT_NE(error.find("33554433 bytes, at most 33554432 allowed"), std::string::npos) << error;
}

}  // namespace
}  // namespace prowl
