#pragma once
// What the tests of the real binary share: a shell command's output, and a
// private Xvfb server on a display nobody else uses.

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>

namespace velkaro::testing_x {

// The command's standard output, trailing blanks and line feeds dropped.
inline std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

// ASAN_OPTIONS for the game under the leak checker: whole allocation stacks.
// On a machine with a GPU device the renderer probe may load a GL driver and
// unload it again before exit, so the frames inside it lose their module
// name; only the frames below them (SDL's) let the suppressions recognise
// what the driver leaves behind. Without a sanitizer the option is ignored.
inline std::string WholeAllocationStacks() {
  const char* old = std::getenv("ASAN_OPTIONS");
  return (old && *old ? std::string(old) + ":" : std::string()) + "fast_unwind_on_malloc=0";
}

// An Xvfb server of its own for a test suite, on the first free display
// from `first` on. A server that does not come up (its display taken
// meanwhile by someone else) is given up for the next free display.
class PrivateXServer {
 public:
  // `screen` as Xvfb takes it (width x height x depth). The server keeps its
  // root window's properties (the X resources) when its last client goes.
  explicit PrivateXServer(int first, std::string screen = "1024x768x24")
      : first_(first), screen_(std::move(screen)) {}
  ~PrivateXServer() { Stop(); }

  bool Start() {
    using namespace std::chrono_literals;
    for (int attempt = 0; attempt < 3 && !Up(); ++attempt) {
      Stop();
      display_ = FreeDisplay();
      pid_ = fork();
      if (pid_ == 0) {
        execlp("Xvfb", "Xvfb", display_.c_str(), "-screen", "0", screen_.c_str(), "-nolisten",
               "tcp", "-noreset", nullptr);
        _exit(127);
      }
      for (int i = 0; i < 100 && OursRuns() && !Up(); ++i) std::this_thread::sleep_for(50ms);
    }
    return Up();
  }
  void Stop() {
    if (OursRuns()) kill(pid_, SIGTERM), waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  const std::string& Display() const { return display_; }
  // A command run with DISPLAY set to this server.
  std::string Run(const std::string& command) const {
    return Shell("DISPLAY=" + display_ + " " + command);
  }

 private:
  // Our own server answers: another test program that took the same
  // display a moment earlier answers too, but ours has then given up.
  bool Up() const {
    return !display_.empty() && OursRuns() && Run("xdpyinfo >/dev/null 2>&1 && echo up") == "up";
  }
  bool OursRuns() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }
  // Names are printed into buffers: g++ 12 warns falsely about joining
  // short strings to std::to_string's result.
  std::string FreeDisplay() const {
    char name[16], socket[64], lock[64];
    int n = first_;
    for (; n < first_ + 49; ++n) {
      std::snprintf(socket, sizeof socket, "/tmp/.X11-unix/X%d", n);
      std::snprintf(lock, sizeof lock, "/tmp/.X%d-lock", n);
      struct stat st;
      if (stat(socket, &st) != 0 && stat(lock, &st) != 0) break;
    }
    std::snprintf(name, sizeof name, ":%d", n);
    return name;
  }

  int first_;
  std::string screen_;
  std::string display_;
  pid_t pid_ = -1;
};

}  // namespace velkaro::testing_x
