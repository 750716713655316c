#pragma once
// Starting and ending the programs the end-to-end tests drive (the game, a
// window manager, a compositor) without a shell between.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace velkaro::testing_x {

struct SpawnOptions {
  std::vector<std::pair<std::string, std::string>> set;  // environment to set
  std::vector<std::string> unset;                        // environment to remove
  bool quiet = false;                                    // the child's output goes nowhere
  std::string errorsTo;  // when set, the child's standard error goes to this file
};

inline pid_t Spawn(const std::vector<std::string>& argv, const SpawnOptions& options = {}) {
  pid_t pid = fork();
  if (pid == 0) {
    for (const auto& name : options.unset) unsetenv(name.c_str());
    for (const auto& [name, value] : options.set) setenv(name.c_str(), value.c_str(), 1);
    if (options.quiet && (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)))
      _exit(126);
    if (!options.errorsTo.empty() && !freopen(options.errorsTo.c_str(), "w", stderr)) _exit(126);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  return pid;
}

// Waits up to `limit` for the child to end; its exit status (128 when a
// signal ended it), or -1 if it did not end in time.
inline int WaitExit(pid_t pid, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  do {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < end);
  return -1;
}

// Ends the child if it still runs: politely, then for good.
inline void Stop(pid_t& pid) {
  using namespace std::chrono_literals;
  if (pid > 0 && WaitExit(pid, 0ms) < 0) kill(pid, SIGTERM), WaitExit(pid, 2000ms);
  if (pid > 0 && WaitExit(pid, 0ms) < 0) kill(pid, SIGKILL), waitpid(pid, nullptr, 0);
  pid = -1;
}

}  // namespace velkaro::testing_x
