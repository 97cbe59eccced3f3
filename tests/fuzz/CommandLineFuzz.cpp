// Argument vectors of the prowl executable. Input: the arguments separated
// by NUL bytes. A line is either read whole or refused with a reason that is
// one short printable line, whatever it echoes; a line that is read holds only
// values a run can use.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/CommandLine.h"

using prowl::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (!rest.empty()) {
    const size_t end = std::min(rest.find('\0'), rest.size());
    args.emplace_back(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  const prowl::ParsedCommandLine parsed = prowl::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    // Each echoed word is cut to an excerpt, so even a reason naming several stays short.
    Check(parsed.error.size() <= 1024, "a refusal longer than a line", parsed.error.substr(0, 200));
    for (const char c : parsed.error) {
      Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f, "a refusal with a control character", parsed.error);
    }
    return 0;
  }
  const prowl::RunOptions& options = parsed.options;
  Check(std::isfinite(options.dt) && options.dt > 0.0, "a frame length that cannot run");
  Check(!options.frames || *options.frames >= 0, "a negative frame count");
  Check(!options.seconds || (std::isfinite(*options.seconds) && *options.seconds >= 0.0),
        "a run length that cannot run");
  for (const prowl::TimedCall& call : options.calls) {
    Check(std::isfinite(call.time) && call.time >= 0.0, "a call time that cannot come", call.text);
  }
  Check(options.windowWidth > 0 && options.windowHeight > 0, "a window without area");
  return 0;
}
