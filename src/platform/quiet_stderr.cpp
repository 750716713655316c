#include "platform/quiet_stderr.h"

#include <cstdio>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace velkaro::platform {

#if defined(__unix__) || defined(__APPLE__)
namespace {

// The device number when `fd` is an open character device, else 0.
unsigned long CharacterDeviceOf(int fd) {
  struct stat status;
  if (fstat(fd, &status) != 0 || !S_ISCHR(status.st_mode)) return 0;
  return static_cast<unsigned long>(status.st_rdev);
}

}  // namespace

QuietStderr::QuietStderr() {
  std::fflush(stderr);
  // With stderr closed there is nothing to silence and nothing to give back.
  saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  if (saved_ < 0) return;
  int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null < 0 || dup2(null, STDERR_FILENO) < 0) {
    if (null >= 0) close(null);
    close(saved_);
    saved_ = -1;
    return;
  }
  close(null);
  nullId_ = CharacterDeviceOf(STDERR_FILENO);
}

QuietStderr::~QuietStderr() {
  if (saved_ < 0) return;
  std::fflush(stderr);
  // Give stderr back only where our /dev/null still sits on 2.
  if (nullId_ != 0 && CharacterDeviceOf(STDERR_FILENO) == nullId_) dup2(saved_, STDERR_FILENO);
  close(saved_);
}
#else
QuietStderr::QuietStderr() {}
QuietStderr::~QuietStderr() {}
#endif

}  // namespace velkaro::platform
