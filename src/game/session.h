#pragma once
// The front door to one running game: the text renderer, the game window as
// designed and the rules bound to its stage, wired once in the right order.
// The real program, the headless runner, the benchmarks and the scenario
// tests all drive the game through it: key presses, ticks with the keys held
// at that moment, and the composed frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "form/game_window.h"
#include "game/game.h"
#include "media/rect.h"
#include "media/sound/sound_player.h"
#include "media/text/text_renderer.h"
#include "stage/clock.h"
#include "stage/held_keys.h"

namespace velkaro {

class Session {
 public:
  // With the system's fonts; nullptr and a one-line `error` when no usable
  // font is installed.
  static std::unique_ptr<Session> Start(const Clock& clock, SoundPlayer& sound, std::string& error);
  // Makes the rules for a window's stage; scenario tests give one that also
  // writes down what the stage raised.
  using GameMaker = std::function<std::unique_ptr<Game>(Stage&, Templates&, const Clock&)>;
  // The window is built, the rules bind themselves to its stage and the
  // window's created event lays out the play field.
  Session(std::unique_ptr<TextRenderer> text, const Clock& clock, SoundPlayer& sound,
          const GameMaker& makeGame = {});

  GameWindow::KeyResult KeyDown(int virtualKey, int modifiers) {
    return window_.KeyDown(virtualKey, modifiers);
  }
  // One 5 ms tick of the stage timer with the keys held now.
  void Tick(const HeldKeys& held) { window_.Tick(held); }
  // Composes what changed; the rectangles to show (see GameWindow::Present).
  std::vector<Rect> Present() { return window_.Present(); }
  const uint32_t* Frame() const { return window_.Frame(); }

  GameWindow& Window() { return window_; }
  Stage& GetStage() { return window_.GetStage(); }
  Templates& GetTemplates() { return window_.GetTemplates(); }
  Game& GetGame() { return *game_; }
  const Game& GetGame() const { return *game_; }

 private:
  std::unique_ptr<TextRenderer> text_;
  GameWindow window_;
  std::unique_ptr<Game> game_;
};

}  // namespace velkaro
