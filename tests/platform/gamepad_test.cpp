// Gamepads as the keyboard, driven through SDL's virtual joystick: no device
// is needed, the events travel SDL's whole game-controller path.

#include "platform/input/gamepad.h"

#include <gtest/gtest.h>

#include <vector>

#include "stage/key_codes.h"

namespace velkaro::platform {
namespace {

// One virtual pad with the standard buttons and axes; SDL maps a virtual
// joystick of the game-controller kind button for button.
class VirtualPad {
 public:
  VirtualPad() {
    // Attaches a virtual game controller with every standard axis and button and opens it; index_
    // stays negative if attaching fails, and Ready reports whether the opening worked.
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
  }
  // Unplugging on destruction lets the end of a scope stand for pulling the pad out.
  ~VirtualPad() { Unplug(); }
  bool Ready() const { return joystick_ != nullptr; }
  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
  }
  void Axis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_JoystickSetVirtualAxis(joystick_, axis, value);
  }
  void Unplug() {
    // Unplug can run twice, once by hand and once from the destructor; the null check makes the
    // second call do nothing.
    if (!joystick_) return;
    SDL_JoystickClose(joystick_);
    SDL_JoystickDetachVirtual(index_);
    joystick_ = nullptr;
  }

 private:
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

class GamepadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only SDL's event subsystem is started here, and TearDown ends each test with SDL_Quit so no
    // pad outlives its test.
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    pads_ = std::make_unique<Gamepads>();
  }
  void TearDown() override {
    // The pads go before SDL_Quit, so whatever they hold is released while SDL still runs.
    pads_.reset();
    SDL_Quit();
  }
  // Lets SDL turn the pad's state into events, and hands them to the pads.
  std::vector<int> Pump(uint64_t now) {
    std::vector<int> presses;
    // Pumping turns the virtual pad's new state into events; without it the poll loop would find
    // nothing new.
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PollEvent(&event)) pads_->Handle(event, now, presses);
    return presses;
  }

  std::unique_ptr<Gamepads> pads_;
};

TEST_F(GamepadTest, ButtonsPressTheKeysTheGameKnows) {
  VirtualPad pad;
  ASSERT_TRUE(pad.Ready()) << SDL_GetError();
  // The first pump carries the device-added event through which the pad gets opened.
  Pump(1000);
  ASSERT_TRUE(pads_->AnyOpen()) << "the pad was not opened as a game controller";
  struct Case {
    SDL_GameControllerButton button;
    std::vector<int> presses;
  };
  // Start, A and Back stand for F2, Space and Escape; B and Y press nothing, and letting go of any
  // of them presses nothing either.
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_START, {vk::kF2}},
      {SDL_CONTROLLER_BUTTON_A, {vk::kSpace}},
      {SDL_CONTROLLER_BUTTON_BACK, {vk::kEscape}},
      {SDL_CONTROLLER_BUTTON_B, {}},
      {SDL_CONTROLLER_BUTTON_Y, {}},
  };
  for (const Case& c : cases) {
    pad.Button(c.button, true);
    EXPECT_EQ(Pump(1000), c.presses) << "button " << c.button;
    pad.Button(c.button, false);
    // The release comes 10 ms later, long before the 500 ms repeat delay found in the repeat test.
    EXPECT_EQ(Pump(1010), std::vector<int>{}) << "letting go of button " << c.button;
  }
}

TEST_F(GamepadTest, DpadAndStickHoldTheArrowsBeyondTheDeadZone) {
  VirtualPad pad;
  ASSERT_TRUE(pad.Ready()) << SDL_GetError();
  Pump(1000);
  EXPECT_FALSE(pads_->Holds(vk::kLeft));
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  Pump(1000);
  EXPECT_TRUE(pads_->Holds(vk::kLeft));
  EXPECT_FALSE(pads_->Holds(vk::kRight));
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  // Left goes up and right goes down within one pump, and Holds follows the latest state of each.
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  Pump(1000);
  EXPECT_FALSE(pads_->Holds(vk::kLeft));
  EXPECT_TRUE(pads_->Holds(vk::kRight));
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  Pump(1000);
  EXPECT_FALSE(pads_->Holds(vk::kRight));

  struct Case {
    Sint16 x;
    bool left, right;
  };
  // The dead zone ends at 8000: 7999 either way holds nothing, 8000 holds right and -8000 holds
  // left, the extremes of the range work too, and back at 0 both are let go.
  const Case cases[] = {
      {0, false, false},    {7999, false, false}, {-7999, false, false}, {8000, false, true},
      {-8000, true, false}, {32767, false, true}, {-32768, true, false}, {0, false, false},
  };
  for (const Case& c : cases) {
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, c.x);
    Pump(1000);
    EXPECT_EQ(pads_->Holds(vk::kLeft), c.left) << c.x;
    EXPECT_EQ(pads_->Holds(vk::kRight), c.right) << c.x;
  }
  pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, -32768);  // the right stick steers nothing
  // The left stick's vertical axis holds no Up key either.
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
  Pump(1000);
  EXPECT_FALSE(pads_->Holds(vk::kLeft));
  EXPECT_FALSE(pads_->Holds(vk::kUp));
}

TEST_F(GamepadTest, AHeldRepeatsSpaceLikeAHeldKey) {
  VirtualPad pad;
  ASSERT_TRUE(pad.Ready()) << SDL_GetError();
  Pump(1000);
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(Pump(1000), std::vector<int>{vk::kSpace});
  ASSERT_TRUE(pads_->NextRepeatAt().has_value());
  // The first repeat falls kDelayMs after the press, and the next lines place it at 1500, a delay
  // of 500 ms.
  EXPECT_EQ(*pads_->NextRepeatAt(), 1000 + KeyRepeat::kDelayMs);
  std::vector<int> repeats;
  pads_->Repeat(1499, repeats);
  EXPECT_TRUE(repeats.empty()) << "no repeat before the delay";
  pads_->Repeat(1500, repeats);
  EXPECT_EQ(repeats, std::vector<int>{vk::kSpace});
  // repeats gathers across calls; nothing at 1532 but two more by 1566 puts the interval at 33 ms,
  // due at 1533 and 1566.
  pads_->Repeat(1532, repeats);
  EXPECT_EQ(repeats.size(), 1u);
  pads_->Repeat(1533 + 33, repeats);  // two intervals later: two more
  EXPECT_EQ(repeats.size(), 3u);
  repeats.clear();
  pads_->Repeat(60000, repeats);  // after a long stall: a few, not hundreds
  EXPECT_EQ(repeats.size(), 3u);
  // After a stall the timing starts again from now, not from the missed times.
  EXPECT_EQ(*pads_->NextRepeatAt(), 60000 + KeyRepeat::kIntervalMs);
  pad.Button(SDL_CONTROLLER_BUTTON_A, false);
  Pump(60010);
  EXPECT_FALSE(pads_->NextRepeatAt().has_value()) << "letting go ends the repeat";
  repeats.clear();
  pads_->Repeat(70000, repeats);
  EXPECT_TRUE(repeats.empty());
}

TEST_F(GamepadTest, UnpluggingLetsGoOfEverythingAndAPadPluggedInLaterWorks) {
  {
    VirtualPad first;
    ASSERT_TRUE(first.Ready()) << SDL_GetError();
    Pump(1000);
    first.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    first.Button(SDL_CONTROLLER_BUTTON_A, true);
    Pump(1000);
    ASSERT_TRUE(pads_->Holds(vk::kLeft));
    ASSERT_TRUE(pads_->NextRepeatAt().has_value());
  }  // unplugged while held
  // The pad is gone while held: the d-pad is let go and A's repeat is cancelled.
  Pump(1100);
  EXPECT_FALSE(pads_->AnyOpen());
  EXPECT_FALSE(pads_->Holds(vk::kLeft));
  EXPECT_FALSE(pads_->NextRepeatAt().has_value());

  VirtualPad second;
  ASSERT_TRUE(second.Ready()) << SDL_GetError();
  // A pad plugged in later is opened on the next pump and its buttons work at once.
  Pump(1200);
  EXPECT_TRUE(pads_->AnyOpen());
  second.Button(SDL_CONTROLLER_BUTTON_START, true);
  EXPECT_EQ(Pump(1200), std::vector<int>{vk::kF2});
}

// A pad that arrives (plugged in, or back after a lost connection) with
// buttons held: they count as held, press nothing and repeat nothing until
// let go; pressed anew they act as always.
TEST_F(GamepadTest, ButtonsHeldAsThePadArrivesAreHeldNotPressed) {
  VirtualPad pad;
  ASSERT_TRUE(pad.Ready()) << SDL_GetError();
  for (auto button : {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_A,
                      SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_START})
    pad.Button(button, true);
  // Buttons already down as the pad arrives press nothing.
  EXPECT_EQ(Pump(1000), std::vector<int>{});
  ASSERT_TRUE(pads_->AnyOpen()) << "the pad was not opened as a game controller";
  EXPECT_TRUE(pads_->Holds(vk::kLeft));
  EXPECT_FALSE(pads_->NextRepeatAt().has_value()) << "a button held before repeats nothing";
  std::vector<int> repeats;
  pads_->Repeat(5000, repeats);
  EXPECT_TRUE(repeats.empty());
  struct Case {
    SDL_GameControllerButton button;
    int key;
  };
  for (const Case& c :
       {Case{SDL_CONTROLLER_BUTTON_A, vk::kSpace}, Case{SDL_CONTROLLER_BUTTON_BACK, vk::kEscape},
        Case{SDL_CONTROLLER_BUTTON_START, vk::kF2}}) {
    pad.Button(c.button, false);
    // Each held button must first be let go, and that release presses nothing.
    EXPECT_EQ(Pump(6000), std::vector<int>{}) << "letting go of button " << c.button;
    pad.Button(c.button, true);
    // Pressed again, the button sends its key as usual.
    EXPECT_EQ(Pump(6010), std::vector<int>{c.key}) << "pressing button " << c.button << " anew";
  }
  // Only A's fresh press starts a repeat.
  EXPECT_TRUE(pads_->NextRepeatAt().has_value()) << "A pressed anew repeats";
}

}  // namespace
}  // namespace velkaro::platform
