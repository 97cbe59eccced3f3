#pragma once
// Reads RIFF/WAVE files: PCM, 8-bit (unsigned) or 16-bit (signed), mono or
// stereo (mixed down to mono). A broken or oversized file is refused with a
// reason; nothing is allocated from a size the file merely declares.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "platform/audio/AudioClip.h"

namespace prowl {

class WavReader {
 public:
  static constexpr size_t kMaxFileBytes = 32u << 20;  // about 6 minutes of 16-bit mono at 44.1 kHz
  static constexpr uint32_t kMinSampleRate = 4000;    // (Hz)
  static constexpr uint32_t kMaxSampleRate = 192000;  // (Hz)

  // Fills `clip` from the bytes of a whole file; false with a reason.
  static bool Parse(std::span<const uint8_t> bytes, AudioClip& clip, std::string& error);
  static bool ReadFile(const std::filesystem::path& file, AudioClip& clip, std::string& error);
};

}  // namespace prowl
