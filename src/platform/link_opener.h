#pragma once
// Hands the publisher's address to the desktop's opener program and watches
// how it ends, without ever waiting for it: the game keeps ticking while a
// browser starts. One opener at a time, so a burst of clicks opens one tab.

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>

namespace velkaro::platform {

class LinkOpener {
 public:
  // `program` is looked up on PATH; the desktop's opener by default.
  // An opener still running when the game ends carries on by itself.
  explicit LinkOpener(std::string program = DesktopOpener()) : program_(std::move(program)) {}
  LinkOpener(const LinkOpener&) = delete;
  LinkOpener& operator=(const LinkOpener&) = delete;

  static std::string DesktopOpener();

  // Starts the opener with `address` as its one argument (no shell splits or
  // expands it). False when one is still running (nothing started) or when
  // the program cannot be started at all.
  bool Start(const std::string& address);
  bool Busy() const { return child_ > 0; }
  // Once the opener has ended: whether it succeeded (exit status 0). Nothing
  // while it runs or when none was started; each ending is reported once.
  std::optional<bool> TakeOutcome();

 private:
  std::string program_;
  pid_t child_ = -1;
};

}  // namespace velkaro::platform
