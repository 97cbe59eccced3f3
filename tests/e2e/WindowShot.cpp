/*
 * Starts a program on a private virtual X server, has it save a screenshot and offers pixel
 * queries on the decoded picture. RunInWindow calls RunUnderXvfb, which keeps the server alive for
 * exactly as long as the program runs. Failures are returned as text in the result, so callers
 * look at the error before they query pixels.
 */
#include "WindowShot.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

extern char** environ;

namespace prowl::e2e {

namespace {
// An X server of the run's own. With -displayfd the server takes a free
// display itself and says which, so runs in parallel never pick the same
// one (xvfb-run -a looks first and starts later, and can collide).
class Xvfb {
 public:
  Xvfb() {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string fd = std::to_string(fds[1]);
    std::vector<std::string> words = {"/usr/bin/Xvfb", "-displayfd", fd,   "-screen", "0",
                                      "1280x720x24",   "-nolisten",  "tcp"};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    // On failure the pid is reset to 0, which the read loop and the destructor both take as "no
    // server".
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its write end before reading. Otherwise a server that dies without a
    // word would never produce end of file and the loop below would hang.
    close(fds[1]);
    std::string number;
    char c = 0;
    while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~Xvfb() {
    // A kill with pid 0 would signal the test's own process group.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // Reaps the child, so no zombie is left and the server has really ended on return.
    waitpid(pid_, nullptr, 0);
  }
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  // ":N"; empty when the server did not start.
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = 0;
  std::string display_;
};
}  // namespace

Rgb WindowShot::At(int x, int y) const {
  // Four bytes a pixel, row by row: in a picture 1280 wide, (3, 2) starts at byte (2 * 1280 + 3) *
  // 4 = 10252. There is no range check, so callers must stay inside the picture.
  const unsigned char* p = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
  return {p[0], p[1], p[2]};
}

int WindowShot::Count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const {
  int count = 0;
  // Clamping the box keeps At within range; a box wholly outside counts 0.
  for (int y = std::max(0, y0); y < std::min(picture.height, y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(picture.width, x1); ++x) count += test(At(x, y)) ? 1 : 0;
  }
  return count;
}

int WindowShot::DistinctColours(int step) const {
  std::set<int> colours;
  // The step must be positive, or the loops never advance.
  for (int y = 0; y < picture.height; y += step) {
    for (int x = 0; x < picture.width; x += step) {
      const Rgb c = At(x, y);
      // Dividing by 8 leaves 0 to 31 a channel, packed without overlap: (255, 0, 8) becomes 31 <<
      // 10 | 0 | 1 = 31745.
      colours.insert((c.r / 8) << 10 | (c.g / 8) << 5 | (c.b / 8));
    }
  }
  return static_cast<int>(colours.size());
}

ProcessResult RunUnderXvfb(const std::string& program, std::vector<std::string> args) {
  Xvfb server;
  if (server.Display().empty()) {
    ProcessResult failed;
    failed.err = "Xvfb did not start (package xvfb)";
    return failed;
  }
  // The environment belongs to the whole process, so calls must not overlap on several threads.
  setenv("DISPLAY", server.Display().c_str(), 1);
  return RunProcess(program, args);
}

WindowShot RunInWindow(const std::string& program, std::vector<std::string> args,
                       const std::filesystem::path& shotFile) {
  // Without this, a picture left by an earlier run could pass for the new one.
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
