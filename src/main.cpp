// The desktop host: the game through its door, shown in an SDL window.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "game/door.h"
#include "platform/command_line.h"
#include "platform/display/display_window.h"
#include "platform/display/pointer_cursors.h"
#include "platform/input/gamepad.h"
#include "platform/main_loop.h"
#include "platform/sdl_clock.h"
#include "platform/sdl_library.h"
#include "platform/sound/mixer_sound_player.h"
#include "platform/sound/sound_socket.h"
#include "platform/standard_streams.h"
#include "version.h"

namespace {

int Fail(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  return 1;
}

// Output asked for and not written (a full disk, a closed pipe) is a
// failure, as with the standard tools: the status says so, with one line.
int FinishOutput(int status) {
  errno = 0;
  bool written = std::fflush(stdout) == 0 && !std::ferror(stdout);
  int why = errno;
  if (std::fclose(stdout) != 0 && written) written = false, why = errno;
  if (written) return status;
  std::fprintf(stderr, "velkaro: cannot write to standard output: %s\n",
               why ? std::strerror(why) : "write error");
  return 1;
}

// --help, --version and bad arguments end the program before anything
// opens; the exit status, or nothing when the game is to be played.
std::optional<int> AnswerCommandLine(const velkaro::platform::LaunchOptions& options) {
  using Action = velkaro::platform::LaunchOptions::Action;
  switch (options.action) {
    case Action::kHelp:
      std::fputs(velkaro::platform::UsageText().c_str(), stdout);
      return FinishOutput(0);
    case Action::kVersion:
      std::printf("velkaro %s\n", velkaro::kVersion);
      return FinishOutput(0);
    case Action::kBadArgument:
      std::fprintf(stderr, "%s\n%s\n", options.problem.c_str(),
                   velkaro::platform::TryHelpLine().c_str());
      return 2;
    case Action::kPlay:
      break;
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace velkaro;
  platform::SecureStandardStreams();
  const platform::LaunchOptions options = platform::ParseCommandLine(
      std::span<const char* const>(argv + (argc > 0 ? 1 : 0), argc > 0 ? argc - 1 : 0));
  if (std::optional<int> status = AnswerCommandLine(options)) return *status;
  std::string error;
  // The game first: without its fonts there is nothing to show, and no
  // window opens. Its clock and sound are given before anything reads them.
  platform::SdlClock clock;
  platform::SoundSocket sound;
  std::unique_ptr<GameDoor> game = OpenGame(clock, sound, error);
  if (!game) return Fail(error);
  auto sdl = platform::SdlLibrary::Start(error);
  if (!sdl) return Fail(error);
  auto display = platform::DisplayWindow::Open(WindowTitle(), kClientWidth, kClientHeight,
                                               {options.scale, options.fullscreen}, error);
  if (!display) return Fail(error);
  if (!display->Warning().empty()) std::fprintf(stderr, "%s\n", display->Warning().c_str());

  std::string warning;
  sound.PlugIn(platform::OpenSoundPlayer(warning));
  if (!warning.empty()) std::fprintf(stderr, "%s\n", warning.c_str());
  platform::Gamepads pads;
  platform::PointerCursors cursors;
  const int status = platform::RunMainLoop(*game, *display, cursors, pads, clock);
  sound.PlugIn(nullptr);  // the device closes while SDL is still up
  return status;
}
