// Silencing stderr around noisy libraries must never take over a descriptor
// that something else has been given meanwhile, and must put the real stderr
// back when nothing did. Each case runs in a child process of its own, since
// it plays with the test's own descriptor 2.

#include "platform/quiet_stderr.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace velkaro::platform {
namespace {

// The exit status of `body` run in a child process (its return value).
int InChild(const std::function<int()>& body) {
  pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

bool IsSocket(int fd) {
  struct stat status;
  return fstat(fd, &status) == 0 && S_ISSOCK(status.st_mode);
}

bool IsPipe(int fd) {
  struct stat status;
  return fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode);
}

// The display connection opened while stderr is quiet: a socket on the lowest free number.
int OpenConnection() {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) return -1;
  return ends[0];
}

TEST(QuietStderr, ClosedStderrLeavesTheNextConnectionAlone) {
  EXPECT_EQ(InChild([] {
              close(STDERR_FILENO);
              int connection = -1;
              {
                QuietStderr quiet;
                connection = OpenConnection();
              }
              if (connection < 0) return 1;
              return IsSocket(connection) ? 0 : 2;
            }),
            0);
}

TEST(QuietStderr, SomethingElseOnStderrIsNotOverwritten) {
  EXPECT_EQ(InChild([] {
              {
                QuietStderr quiet;
                int connection = OpenConnection();
                if (connection < 0 || dup2(connection, STDERR_FILENO) < 0) return 1;
              }
              return IsSocket(STDERR_FILENO) ? 0 : 2;
            }),
            0);
}

TEST(QuietStderr, SilencesAndGivesTheRealStderrBack) {
  EXPECT_EQ(InChild([] {
              int ends[2];
              if (pipe(ends) != 0 || dup2(ends[1], STDERR_FILENO) < 0) return 1;
              close(ends[1]);
              {
                QuietStderr quiet;
                if (IsPipe(STDERR_FILENO)) return 2;
                if (write(STDERR_FILENO, "hidden\n", 7) != 7) return 3;
              }
              if (!IsPipe(STDERR_FILENO)) return 4;
              if (write(STDERR_FILENO, "shown\n", 6) != 6) return 5;
              close(STDERR_FILENO);
              char got[32] = {};
              ssize_t n = read(ends[0], got, sizeof got - 1);
              return n == 6 && std::string(got) == "shown\n" ? 0 : 6;
            }),
            0);
}

}  // namespace
}  // namespace velkaro::platform
