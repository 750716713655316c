#include "platform/quiet_stderr.h"

#include <cstdio>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace velkaro::platform {

#if defined(__unix__) || defined(__APPLE__)
QuietStderr::QuietStderr() {
  std::fflush(stderr);
  int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null < 0) return;
  saved_ = dup(STDERR_FILENO);
  if (saved_ >= 0) dup2(null, STDERR_FILENO);
  close(null);
}

QuietStderr::~QuietStderr() {
  if (saved_ < 0) return;
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
}
#else
QuietStderr::QuietStderr() {}
QuietStderr::~QuietStderr() {}
#endif

}  // namespace velkaro::platform
