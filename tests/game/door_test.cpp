// The door, as a host uses it: keys with the window's own Esc and Tab, a
// press on the link strip that hands over the address once, the hand over
// the strip, and presents of the whole frame, of nothing, and again of the
// whole after the host lost its screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "form/window_controls.h"
#include "game/session.h"
#include "media/text/font_text_renderer.h"
#include "support/recording_sound.h"

namespace velkaro {
namespace {

// The real rules, with every key that reached them written down.
class KeyRecordingGame : public Game {
 public:
  using Game::Game;
  // Records the key before delegating, so the list keeps the order in which keys reached the rules
  // and the real handling, such as F2 starting a game, still happens.
  void OnStageKeyDown(int key, int modifiers) override {
    keys.emplace_back(key, modifiers);
    Game::OnStageKeyDown(key, modifiers);
  }
  // Each entry is a key code and its modifier flags.
  std::vector<std::pair<int, int>> keys;
};

class DoorTest : public ::testing::Test {
 protected:
  // Builds a session around the real font renderer. The factory lambda lets the test keep a raw
  // pointer to the game that the session creates and owns.
  void SetUp() override {
    std::string error;
    auto text = CreateFontTextRenderer(error);
    ASSERT_TRUE(text) << error;
    session = std::make_unique<Session>(std::move(text), clock, sound,
                                        [this](Stage& s, Templates& t, const Clock& c) {
                                          auto game = std::make_unique<KeyRecordingGame>(s, t, c);
                                          // rules stays valid only while session lives, which
                                          // covers every test body.
                                          rules = game.get();
                                          return game;
                                        });
  }
  // The session seen through the GameDoor interface a host window calls.
  GameDoor& door() { return *session; }

  // Starts at 1000000 ms; the tick-grid check below counts from this value.
  ManualClock clock{1000000};
  testing::RecordingSound sound;
  std::unique_ptr<Session> session;
  KeyRecordingGame* rules = nullptr;
};

TEST_F(DoorTest, EscAloneClosesTabAloneGoesNowhereTheRestReachTheRules) {
  struct Case {
    int key, modifiers;
    KeyResult result;
  };
  // Esc and Tab act for the window only when pressed without modifiers. With Ctrl or Shift they
  // are delivered like any other key.
  const Case cases[] = {
      {vk::kEscape, 0, KeyResult::kClose},
      {vk::kTab, 0, KeyResult::kSwallowed},
      {vk::kEscape, vk::kModCtrl, KeyResult::kDelivered},
      {vk::kTab, vk::kModShift, KeyResult::kDelivered},
      {vk::kF2, vk::kModCtrl, KeyResult::kDelivered},
      {vk::kReturn, 0, KeyResult::kDelivered},
      {vk::kLeft, 0, KeyResult::kDelivered},
      {vk::kSpace, 0, KeyResult::kDelivered},
  };
  std::vector<std::pair<int, int>> delivered;
  for (const Case& c : cases) {
    EXPECT_EQ(door().KeyDown(c.key, c.modifiers), c.result) << c.key << " " << c.modifiers;
    if (c.result == KeyResult::kDelivered) delivered.emplace_back(c.key, c.modifiers);
  }
  // The rules saw exactly the delivered keys, in the order they were pressed, and none of the
  // closed or swallowed ones.
  EXPECT_EQ(rules->keys, delivered);
  EXPECT_TRUE(door().View().IsPlaying()) << "F2 reached the rules and started a game";
}

TEST_F(DoorTest, APressOnTheStripHandsOverItsAddressAndTheHostAnswersOnce) {
  std::string error;
  // A second renderer of the same kind, used only to work out where the strip lies.
  const std::unique_ptr<TextRenderer> text = CreateFontTextRenderer(error);
  ASSERT_TRUE(text) << error;
  const Rect strip = LinkStrip(*text).Bounds();
  // The centre of the strip.
  const int x = strip.left + strip.width / 2, y = strip.top + strip.height / 2;
  EXPECT_FALSE(door().PointerOverLink());
  door().MouseMove(x, y);
  EXPECT_TRUE(door().PointerOverLink()) << "the hand over the strip";
  EXPECT_EQ(door().MouseDown(false, x, y), std::nullopt) << "the right button opens nothing";
  // Twenty pixels above the strip's top lies on the stage, outside the strip.
  EXPECT_EQ(door().MouseDown(true, x, strip.top - 20), std::nullopt) << "a press on the stage";
  // Only a left press inside the strip returns the address.
  EXPECT_EQ(door().MouseDown(true, x, y), std::optional<std::string>(kPublisherAddress));
  // The host reports that it opened the address.
  door().LinkOpened(true);
  door().MouseLeave();
  EXPECT_FALSE(door().PointerOverLink()) << "the pointer left the window";
}

TEST_F(DoorTest, PresentsTheWholeFrameThenWhatChangedThenAllAgainAfterALostScreen) {
  const Rect whole{0, 0, kClientWidth, kClientHeight};
  FrameUpdate first = door().Present();
  ASSERT_NE(first.pixels, nullptr);
  EXPECT_EQ(first.stride, kClientWidth);
  EXPECT_EQ(first.changed, std::vector<Rect>{whole});
  // Present clears every pending area.
  EXPECT_FALSE(door().HasPendingAreas());
  EXPECT_TRUE(door().Present().changed.empty()) << "nothing changed, nothing to show";
  // The mine row along the top turns to its next frame within 100 ms.
  for (int ms = 0; ms < 105; ms += kTickMs) {
    door().RunDueTicks(HeldKeys{});
    clock.Advance(kTickMs);
  }
  EXPECT_TRUE(door().HasPendingAreas());
  const FrameUpdate animated = door().Present();
  ASSERT_FALSE(animated.changed.empty());
  // Each changed rectangle is less than half the client height, so the animation produced no full
  // redraw.
  for (const Rect& r : animated.changed) EXPECT_LT(r.height, kClientHeight / 2) << "only the row";
  // Marks the whole client area again, as after a lost screen.
  door().RedrawAll();
  EXPECT_EQ(door().Present().changed, std::vector<Rect>{whole});
}

TEST_F(DoorTest, SleepsUntilTheNextTickWithWorkAndRunsTicksOnlyWhenDue) {
  door().RunDueTicks(HeldKeys{});
  door().Present();
  const std::optional<uint64_t> next = door().NextTickWithWork();
  ASSERT_TRUE(next.has_value()) << "the mine row keeps turning on the start screen";
  EXPECT_GT(*next, clock.NowMs());
  EXPECT_LE(*next, clock.NowMs() + 100);
  // Ticks sit on multiples of kTickMs counted from the clock's start value of 1000000.
  EXPECT_EQ((*next - 1000000) % kTickMs, 0u) << "on the tick grid";
  // TickAtOrAfter rounds a time up to the next grid tick, so one millisecond earlier still maps to
  // next.
  EXPECT_EQ(door().TickAtOrAfter(*next - 1), *next);
  // Nothing is due before then: running the ticks changes nothing.
  clock.Set(*next - 1);
  door().RunDueTicks(HeldKeys{});
  EXPECT_FALSE(door().HasPendingAreas());
  clock.Set(*next);
  door().RunDueTicks(HeldKeys{});
  EXPECT_TRUE(door().HasPendingAreas()) << "the row's next frame";
}

}  // namespace
}  // namespace velkaro
