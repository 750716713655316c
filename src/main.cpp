// Wires the platform, the play field and the game rules together.

#include <cstdio>
#include <memory>
#include <string>

#include "game/game.h"
#include "platform/display_window.h"
#include "platform/main_loop.h"
#include "platform/mixer_sound_player.h"
#include "platform/pointer_cursors.h"
#include "platform/sdl_clock.h"
#include "platform/sdl_key_state.h"
#include "platform/sdl_library.h"
#include "platform/standard_streams.h"
#include "playfield/game_window.h"
#include "playfield/text_renderer.h"

namespace {

int Fail(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  return 1;
}

}  // namespace

int main() {
  using namespace velkaro;
  platform::SecureStandardStreams();
  std::string error;
  std::unique_ptr<TextRenderer> text = CreateFontTextRenderer(error);
  if (!text) return Fail(error);
  auto sdl = platform::SdlLibrary::Start(error);
  if (!sdl) return Fail(error);
  auto display =
      platform::DisplayWindow::Open(WindowTitle(), GameWindow::kWidth, GameWindow::kHeight, error);
  if (!display) return Fail(error);

  std::string warning;
  std::unique_ptr<SoundPlayer> sound = platform::OpenSoundPlayer(warning);
  if (!warning.empty()) std::fprintf(stderr, "%s\n", warning.c_str());
  platform::SdlClock clock;
  platform::SdlKeyState keys;
  platform::PointerCursors cursors;
  GameWindow window(clock, keys, *sound, *text);

  // The rules bind themselves to the stage's events; the window's created
  // event lays out the play field before the window is first shown.
  Game game(window.GetStage(), window.GetTemplates(), clock);
  game.OnWindowReady();

  return platform::RunMainLoop(window, *display, cursors, clock);
}
