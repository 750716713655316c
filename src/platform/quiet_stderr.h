#pragma once
// Some system libraries that SDL tries while looking for a display or a sound
// device (the Wayland client, ALSA) print their own complaints on stderr. While
// one of these is alive those lines go nowhere; the game prints its own line.
// Whatever takes descriptor 2 meanwhile (a closed stderr's number handed to a
// display connection) is never overwritten when stderr is given back.

namespace velkaro::platform {

class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;            // the real stderr, kept above 2 while quiet
  unsigned long nullId_ = 0;  // the device number of the /dev/null put on 2
};

}  // namespace velkaro::platform
