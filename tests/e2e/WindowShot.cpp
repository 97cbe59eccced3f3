#include "WindowShot.h"

#include <fstream>
#include <iterator>
#include <set>

namespace prowl::e2e {

Rgb WindowShot::At(int x, int y) const {
  const unsigned char* p = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
  return {p[0], p[1], p[2]};
}

int WindowShot::Count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const {
  int count = 0;
  for (int y = std::max(0, y0); y < std::min(picture.height, y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(picture.width, x1); ++x) count += test(At(x, y)) ? 1 : 0;
  }
  return count;
}

int WindowShot::DistinctColours(int step) const {
  std::set<int> colours;
  for (int y = 0; y < picture.height; y += step) {
    for (int x = 0; x < picture.width; x += step) {
      const Rgb c = At(x, y);
      colours.insert((c.r / 8) << 10 | (c.g / 8) << 5 | (c.b / 8));
    }
  }
  return static_cast<int>(colours.size());
}

ProcessResult RunUnderXvfb(const std::string& program, std::vector<std::string> args) {
  args.insert(args.begin(), {"-a", "-s", "-screen 0 1280x720x24", program});
  return RunProcess("/usr/bin/xvfb-run", args);
}

WindowShot RunInWindow(const std::string& program, std::vector<std::string> args,
                       const std::filesystem::path& shotFile) {
  std::filesystem::remove(shotFile);
  args.insert(args.end(), {"--screenshot", shotFile.string()});
  WindowShot shot;
  shot.process = RunUnderXvfb(program, std::move(args));
  if (shot.process.status != 0) {
    shot.error = "exit status " + std::to_string(shot.process.status) + ": " + shot.process.err;
    return shot;
  }
  std::ifstream in(shotFile, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  PictureDecode decoded = DecodePicture(bytes.data(), bytes.size());
  if (!decoded.picture) {
    shot.error = "the screenshot does not decode: " + decoded.error;
    return shot;
  }
  shot.picture = std::move(*decoded.picture);
  return shot;
}

}  // namespace prowl::e2e
