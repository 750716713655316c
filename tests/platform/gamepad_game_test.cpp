// A whole game played with a gamepad: SDL's virtual joystick goes through
// the real event pump into the real game window, with SDL's off-screen
// video driver and a clock the test moves. Start starts a game, the d-pad
// steers the ship, A drops a mine, Back closes like Esc.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "form/branding.h"
#include "game/object_kinds.h"
#include "game/session.h"
#include "media/text/font_text_renderer.h"
#include "platform/display/display_window.h"
#include "platform/display/pointer_cursors.h"
#include "platform/input/event_pump.h"
#include "platform/input/gamepad.h"
#include "platform/input/sdl_key_state.h"
#include "stage/time/clock.h"
#include "support/recording_sound.h"

namespace velkaro::platform {
namespace {

class GamepadGame : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The off-screen window never has the focus; like keys, a pad's input
    // reaches only the focused game, so the test lets it through.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    std::string error;
    auto text = CreateFontTextRenderer(error);
    ASSERT_NE(text, nullptr) << error;
    display_ = DisplayWindow::Open("Velkaro", kClientWidth, kClientHeight, {1, false}, error);
    ASSERT_NE(display_, nullptr) << error;
    pads_ = std::make_unique<Gamepads>();
    cursors_ = std::make_unique<PointerCursors>();
    session_ = std::make_unique<Session>(std::move(text), clock_, sound_);
    pump_ = std::make_unique<EventPump>(*session_, *display_, *cursors_, *pads_);
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    pad_ = SDL_JoystickOpen(index);
    ASSERT_NE(pad_, nullptr) << SDL_GetError();
    padIndex_ = index;
  }
  void TearDown() override {
    pump_.reset();
    session_.reset();
    cursors_.reset();
    if (pad_) SDL_JoystickClose(pad_), SDL_JoystickDetachVirtual(padIndex_);
    pads_.reset();
    display_.reset();
    SDL_Quit();
  }

  // Lets SDL read the pad, hands every event to the pump, then ticks for
  // `ms` of clock time; false once the pump says the program should end.
  bool Play(int ms) {
    SDL_PumpEvents();
    SDL_Event event;
    bool goOn = true;
    while (SDL_PollEvent(&event)) goOn = pump_->Handle(event, clock_.NowMs()) && goOn;
    for (int t = 0; t < ms; t += 5) {
      clock_.Advance(5);
      goOn = pump_->RepeatPadKeys(clock_.NowMs()) && goOn;
      session_->Tick(SampleHeldKeys(*pads_));
    }
    return goOn;
  }
  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(pad_, button, down ? 1 : 0);
  }
  int DroppedMines() const {
    int count = 0;
    const Stage& stage = session_->GetStage();
    for (ObjectId id : stage.Ids()) count += IsDroppedMine(*stage.Find(id)) ? 1 : 0;
    return count;
  }
  int ShipLeft() const {
    return session_->GetStage().GetLeft(session_->GetGame().State().shipObject);
  }
  int IsPlaying() const { return session_->GetGame().State().isPlaying; }

  ManualClock clock_{1000000};
  testing::RecordingSound sound_;
  std::unique_ptr<DisplayWindow> display_;
  std::unique_ptr<Gamepads> pads_;
  std::unique_ptr<PointerCursors> cursors_;
  std::unique_ptr<Session> session_;
  std::unique_ptr<EventPump> pump_;
  SDL_Joystick* pad_ = nullptr;
  int padIndex_ = -1;
};

TEST_F(GamepadGame, StartStartsAGameTheDpadSteersAndADropsMines) {
  ASSERT_TRUE(Play(20));  // the pad is plugged in
  ASSERT_EQ(IsPlaying(), 0);
  Button(SDL_CONTROLLER_BUTTON_START, true);
  ASSERT_TRUE(Play(20));
  Button(SDL_CONTROLLER_BUTTON_START, false);
  ASSERT_TRUE(Play(20));
  ASSERT_EQ(IsPlaying(), 1) << "Start did not start a game";
  ASSERT_EQ(ShipLeft(), 267);

  Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  ASSERT_TRUE(Play(300));  // a look every 15 ms, 5 pixels each
  Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  ASSERT_TRUE(Play(20));
  const int left = ShipLeft();
  EXPECT_LT(left, 267 - 50) << "the d-pad did not steer left";
  ASSERT_TRUE(Play(200));
  EXPECT_EQ(ShipLeft(), left) << "the ship went on without the d-pad";

  ASSERT_EQ(DroppedMines(), 0);
  Button(SDL_CONTROLLER_BUTTON_A, true);
  ASSERT_TRUE(Play(100));
  EXPECT_EQ(DroppedMines(), 1) << "A drops one mine at once";
  ASSERT_TRUE(Play(500));  // held past the repeat delay: more mines
  EXPECT_GT(DroppedMines(), 3) << "a held A repeats like a held Space";
  Button(SDL_CONTROLLER_BUTTON_A, false);
  ASSERT_TRUE(Play(20));
  const int mines = DroppedMines();
  ASSERT_TRUE(Play(100));
  EXPECT_LE(DroppedMines(), mines) << "letting go of A ends the repeat";

  Button(SDL_CONTROLLER_BUTTON_BACK, true);
  EXPECT_FALSE(Play(20)) << "Back closes the game like Esc";
}

}  // namespace
}  // namespace velkaro::platform
