#include "platform/standard_streams.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): sigaction is POSIX
#include <unistd.h>
#endif

namespace velkaro::platform {

#if defined(__unix__) || defined(__APPLE__)
void SecureStandardStreams() {
  // open() takes the lowest free number, so each closed standard descriptor
  // is filled in turn; the first number above 2 means all three are open.
  for (;;) {
    int null = open("/dev/null", O_RDWR);
    if (null < 0) break;
    if (null > STDERR_FILENO) {
      close(null);
      break;
    }
  }
  signal(SIGPIPE, SIG_IGN);
}
#else
void SecureStandardStreams() {}
#endif

}  // namespace velkaro::platform
