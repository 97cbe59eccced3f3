/*
 * Starts a child program, drains its two output pipes through one poll loop, and only then waits
 * for its exit status. The status stays -1 when the spawn fails or a signal ends the child. A
 * separate helper cuts a timeline to a run's length.
 */
#include "RunProcess.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace prowl::e2e {

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args) {
  ProcessResult result;
  int outPipe[2], errPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, outPipe[0]);
  posix_spawn_file_actions_addclose(&actions, errPipe[0]);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write ends must go, or read would never report end of file and the loop below
  // would not finish.
  close(outPipe[1]);
  close(errPipe[1]);
  if (spawned == 0) {
    // Watching both pipes at once keeps the child from blocking on a full stderr while only stdout
    // is being read.
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    while (open > 0 && poll(fds, 2, -1) > 0) {
      for (int i = 0; i < 2; ++i) {
        if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
        char buffer[4096];
        const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
        if (got > 0) {
          sinks[i]->append(buffer, static_cast<size_t>(got));
        } else {
          // poll skips negative descriptors, so the finished pipe is not reported again.
          fds[i].fd = -1;
          --open;
        }
      }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  }
  close(outPipe[0]);
  close(errPipe[0]);
  return result;
}

std::filesystem::path TimelineBefore(const std::string& file, double seconds, const std::filesystem::path& out) {
  std::ifstream in(file);
  std::ofstream cut(out);
  for (std::string line; std::getline(in, line);) {
    char* end = nullptr;
    const double time = std::strtod(line.c_str(), &end);
    // A line with no leading number is kept. The limit is exclusive: for 2.4, a line at 2.4 goes
    // and one at 2.3 stays.
    if (end == line.c_str() || time < seconds) cut << line << "\n";
  }
  return out;
}

}  // namespace prowl::e2e
