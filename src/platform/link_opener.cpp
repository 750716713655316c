#include "platform/link_opener.h"

#include <signal.h>  // NOLINT(modernize-deprecated-headers): sigaction is POSIX
#include <spawn.h>
#include <sys/wait.h>

#include <vector>

extern char** environ;

namespace velkaro::platform {

std::string LinkOpener::DesktopOpener() {
#if defined(__APPLE__)
  return "open";
#else
  return "xdg-open";
#endif
}

// The game ignores SIGPIPE for itself; the opener and the browser it starts
// get the usual behaviour back.
bool LinkOpener::Start(const std::string& address) {
  if (Busy()) return false;
  posix_spawnattr_t attributes;
  if (posix_spawnattr_init(&attributes) != 0) return false;
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  std::vector<char*> argv{program_.data(), const_cast<char*>(address.c_str()), nullptr};
  pid_t child = -1;
  int failed = posix_spawnp(&child, program_.c_str(), nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  if (failed != 0) return false;
  child_ = child;
  return true;
}

std::optional<bool> LinkOpener::TakeOutcome() {
  if (!Busy()) return std::nullopt;
  int status = 0;
  pid_t ended = waitpid(child_, &status, WNOHANG);
  if (ended == 0) return std::nullopt;
  child_ = -1;
  // Someone else reaped it (ended < 0): its outcome is unknown, so no success.
  return ended > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace velkaro::platform
