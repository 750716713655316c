// Wires the platform and the game session together.

#include <cstdio>
#include <memory>
#include <string>

#include "form/branding.h"
#include "game/drawn_texts.h"
#include "game/session.h"
#include "media/text/font_text_renderer.h"
#include "platform/display_window.h"
#include "platform/main_loop.h"
#include "platform/mixer_sound_player.h"
#include "platform/pointer_cursors.h"
#include "platform/sdl_clock.h"
#include "platform/sdl_library.h"
#include "platform/standard_streams.h"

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
  // The fonts first: without them there is nothing to show, and no window opens.
  std::unique_ptr<TextRenderer> text = CreateFontTextRenderer(TextsTheGameDraws(), error);
  if (!text) return Fail(error);
  auto sdl = platform::SdlLibrary::Start(error);
  if (!sdl) return Fail(error);
  auto display = platform::DisplayWindow::Open(WindowTitle(), kClientWidth, kClientHeight, error);
  if (!display) return Fail(error);

  std::string warning;
  std::unique_ptr<SoundPlayer> sound = platform::OpenSoundPlayer(warning);
  if (!warning.empty()) std::fprintf(stderr, "%s\n", warning.c_str());
  platform::SdlClock clock;
  platform::PointerCursors cursors;
  // The play field is laid out before the window is first shown.
  Session session(std::move(text), clock, *sound);
  return platform::RunMainLoop(session.Window(), *display, cursors, clock);
}
