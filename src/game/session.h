#pragma once
// One running game behind the door: the text renderer, the game window as
// designed and the rules bound to its stage, wired once in the right order,
// and the one tick schedule that runs it. Hosts see only GameDoor (door.h);
// the scenario tests and benchmarks build a Session to reach the stage and
// the rules behind it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "form/game_window.h"
#include "game/door.h"
#include "game/game.h"
#include "game/game_view.h"
#include "media/text/text_renderer.h"
#include "stage/time/tick_clock.h"
#include "stage/time/tick_schedule.h"

namespace velkaro {

class Session final : public GameDoor, public GameView {
 public:
  // With the system's fonts; nullptr and a one-line `error` when no usable
  // font is installed.
  static std::unique_ptr<Session> Start(const Clock& clock, SoundPlayer& sound, std::string& error);
  // Makes the rules for a window's stage; scenario tests give one that also
  // writes down what the stage raised.
  using GameMaker = std::function<std::unique_ptr<Game>(Stage&, Templates&, const Clock&)>;
  // The window is built, the rules bind themselves to its stage and the
  // window's created event lays out the play field. The first tick falls due
  // at once.
  Session(std::unique_ptr<TextRenderer> text, const Clock& clock, SoundPlayer& sound,
          const GameMaker& makeGame = {});

  // The door.
  KeyResult KeyDown(int virtualKey, int modifiers) override;
  void MouseMove(int x, int y) override { window_.MouseMove(x, y); }
  void MouseLeave() override { window_.MouseLeave(); }
  std::optional<std::string> MouseDown(bool leftButton, int x, int y) override;
  void LinkOpened(bool success) override { window_.LinkOpened(success); }
  bool PointerOverLink() const override { return window_.PointerOverLink(); }
  void RunDueTicks(const HeldKeys& held) override;
  std::optional<uint64_t> NextTickWithWork() const override;
  uint64_t TickAtOrAfter(uint64_t time) const override { return ticks_.FirstAtOrAfter(time); }
  bool HasPendingAreas() const override { return window_.HasPendingAreas(); }
  bool RepaintDue() const override { return window_.RepaintDue(); }
  FrameUpdate Present() override;
  void RedrawAll() override { window_.InvalidateAll(); }
  const GameView& View() const override { return *this; }

  // The view.
  bool IsPlaying() const override { return game_->IsPlaying(); }
  int GamesStarted() const override { return game_->GamesStarted(); }
  std::string ScoreText() const override;
  std::string KillsText() const override;
  std::vector<SeenObject> Objects() const override;
  ObjectId LastId() const override;

  // Behind the door, for tests and benchmarks: one tick now, whatever the
  // schedule says, and the pieces themselves.
  void Tick(const HeldKeys& held) { window_.Tick(held); }
  GameWindow& Window() { return window_; }
  Stage& GetStage() { return window_.GetStage(); }
  const Stage& GetStage() const { return window_.GetStage(); }
  Templates& GetTemplates() { return window_.GetTemplates(); }
  Game& GetGame() { return *game_; }
  const Game& GetGame() const { return *game_; }

 private:
  const Clock& hostClock_;
  TickClock clock_;
  std::unique_ptr<TextRenderer> text_;
  GameWindow window_;
  std::unique_ptr<Game> game_;
  TickSchedule ticks_;
};

}  // namespace velkaro
