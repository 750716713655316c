#pragma once
// Some system libraries that SDL tries while looking for a display or a sound
// device (the Wayland client, ALSA) print their own complaints on stderr. While
// one of these is alive those lines go nowhere; the game prints its own line.

namespace velkaro::platform {

class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace velkaro::platform
