/*
 * Decodes a WAVE file held in memory or on disk into a mono float clip. ReadFile checks the size,
 * loads the bytes and hands them to Parse, which walks the chunks: "fmt " fills a Format, and the
 * first "data" chunk after it is decoded and ends the walk. Other chunks are skipped. Failures
 * return false with a reason, to which ReadFile adds the path.
 */
#include "platform/audio/WavReader.h"

#include <cstring>
#include <fstream>
#include <vector>

namespace prowl {

namespace {

// Built byte by byte, so neither the host's byte order nor the alignment of `at` matters. The
// casts keep the shift by 24 out of signed int.
uint32_t ReadU32(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
         static_cast<uint32_t>(at[3]) << 24;
}
uint16_t ReadU16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

struct Format {
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint16_t bitsPerSample = 0;
};

// Decode relies on these checks: a channel count or sample width of 0 would make its frame size 0
// and divide by it. Bytes 8 to 13 of the chunk are not read, as Decode works out the frame size
// itself.
bool ReadFormat(std::span<const uint8_t> chunk, Format& format, std::string& error) {
  if (chunk.size() < 16) {
    error = "the fmt chunk is " + std::to_string(chunk.size()) + " bytes, at least 16 expected";
    return false;
  }
  const uint16_t encoding = ReadU16(chunk.data());
  if (encoding != 1) {
    error = "encoding " + std::to_string(encoding) + " is not supported (only PCM, 1)";
    return false;
  }
  format.channels = ReadU16(chunk.data() + 2);
  format.sampleRate = ReadU32(chunk.data() + 4);
  format.bitsPerSample = ReadU16(chunk.data() + 14);
  if (format.channels != 1 && format.channels != 2) {
    error = std::to_string(format.channels) + " channels; only mono and stereo are supported";
    return false;
  }
  if (format.bitsPerSample != 8 && format.bitsPerSample != 16) {
    error = std::to_string(format.bitsPerSample) + " bits per sample; only 8 and 16 are supported";
    return false;
  }
  if (format.sampleRate < WavReader::kMinSampleRate || format.sampleRate > WavReader::kMaxSampleRate) {
    error = "sample rate " + std::to_string(format.sampleRate) + " Hz is outside " +
            std::to_string(WavReader::kMinSampleRate) + " .. " + std::to_string(WavReader::kMaxSampleRate);
    return false;
  }
  return true;
}

// 8-bit samples are unsigned around 128, so 0 gives -1 and 128 gives 0. 16-bit ones are signed, so
// -32768 gives -1 and 32767 just under 1.
float SampleAt(const uint8_t* at, uint16_t bits) {
  if (bits == 8) return (static_cast<float>(at[0]) - 128.0f) / 128.0f;
  return static_cast<float>(static_cast<int16_t>(ReadU16(at))) / 32768.0f;
}

// Channels are averaged, so stereo 0.5 and -0.1 give 0.2. With 16-bit stereo a frame is 4 bytes,
// and 10 bytes give 2 frames. An empty data chunk gives a clip without samples.
void Decode(std::span<const uint8_t> data, const Format& format, AudioClip& clip) {
  const size_t bytesPerSample = format.bitsPerSample / 8u;
  const size_t frameBytes = bytesPerSample * format.channels;
  const size_t frames = data.size() / frameBytes;  // a trailing partial frame is dropped
  clip.sampleRate = static_cast<int>(format.sampleRate);
  clip.samples.resize(frames);
  for (size_t i = 0; i < frames; ++i) {
    const uint8_t* frame = data.data() + i * frameBytes;
    float sum = 0.0f;
    for (size_t c = 0; c < format.channels; ++c) sum += SampleAt(frame + c * bytesPerSample, format.bitsPerSample);
    clip.samples[i] = sum / static_cast<float>(format.channels);
  }
}

}  // namespace

bool WavReader::Parse(std::span<const uint8_t> bytes, AudioClip& clip, std::string& error) {
  if (bytes.size() > kMaxFileBytes) {
    error = "the file has " + std::to_string(bytes.size()) + " bytes, at most " + std::to_string(kMaxFileBytes) +
            " allowed";
    return false;
  }
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = "not a WAVE file (no RIFF/WAVE header)";
    return false;
  }
  Format format;
  bool haveFormat = false;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const uint8_t* header = bytes.data() + at;
    const uint32_t size = ReadU32(header + 4);
    const size_t remaining = bytes.size() - at - 8;
    const std::string id(reinterpret_cast<const char*>(header), 4);
    // Comparing with what remains avoids a sum that could overflow, and it must come before
    // subspan, which does not check its range.
    if (size > remaining) {
      error = "the " + id + " chunk declares " + std::to_string(size) + " bytes but only " + std::to_string(remaining) +
              " follow (truncated file?)";
      return false;
    }
    const std::span<const uint8_t> chunk = bytes.subspan(at + 8, size);
    if (id == "fmt ") {
      if (!ReadFormat(chunk, format, error)) return false;
      haveFormat = true;
    } else if (id == "data") {
      // Without the format the bytes cannot be split into samples, and the walk does not go back
      // for it.
      if (!haveFormat) {
        error = "the data chunk comes before the fmt chunk";
        return false;
      }
      Decode(chunk, format, clip);
      return true;
    }
    // A chunk of 5 bytes advances by 8 + 5 + 1 = 14. If the last pad byte is absent, `at` passes
    // the end and the loop stops.
    at += 8 + static_cast<size_t>(size) + (size & 1u);  // chunks are padded to even sizes
  }
  error = haveFormat ? "no data chunk" : "no fmt chunk";
  return false;
}

bool WavReader::ReadFile(const std::filesystem::path& file, AudioClip& clip, std::string& error) {
  std::error_code code;
  const auto size = std::filesystem::file_size(file, code);
  if (code) {
    error = file.string() + ": cannot be read (" + code.message() + ")";
    return false;
  }
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (size > kMaxFileBytes) {
    error =
        file.string() + ": " + std::to_string(size) + " bytes, at most " + std::to_string(kMaxFileBytes) + " allowed";
    return false;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  std::ifstream in(file, std::ios::binary);
  // A read that comes up short also sets the stream's fail state, so a file that shrank since its
  // size was taken is refused, as is one that did not open.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    error = file.string() + ": cannot be read";
    return false;
  }
  if (!Parse(bytes, clip, error)) {
    error = file.string() + ": " + error;
    return false;
  }
  return true;
}

}  // namespace prowl
