// Sleeping through idle ticks changes nothing: two whole games get the same
// clock and the same keys, one ticks every 5 ms, the other only when the
// stage says a tick can do something. Their objects and pictures must stay
// identical at every moment, through the start screen, a game with moves,
// mines, hits and its end, and the stage after it.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/session.h"
#include "media/text/font_text_renderer.h"
#include "stage/held_keys.h"
#include "stage/key_codes.h"
#include "stage/time/clock.h"
#include "support/recording_sound.h"

namespace velkaro {
namespace {

// One whole game with its own clock, keys and silent sound.
struct World {
  World() {
    std::string error;
    auto text = CreateFontTextRenderer(error);
    if (text) session = std::make_unique<Session>(std::move(text), clock, sound);
  }
  ManualClock clock{1000000};
  HeldKeys keys;
  testing::RecordingSound sound;
  std::unique_ptr<Session> session;
  Stage& stage() { return session->GetStage(); }
};

// Everything about the objects that a tick can change.
std::string Snapshot(const Stage& stage) {
  std::ostringstream out;
  for (ObjectId id : stage.Ids()) {
    const StageObject& o = *stage.Find(id);
    out << id << ' ' << o.x << ',' << o.y << " f" << o.frame << ' ' << o.frameStart << " v"
        << o.visible << " a" << static_cast<int>(o.advanceState) << ' ' << o.lastStep << " t'"
        << o.tag << "' '" << o.text << "'\n";
  }
  out << "keyboard " << stage.KeyboardBinding().id;
  return out.str();
}

std::vector<uint32_t> Picture(const Stage& stage) {
  std::vector<uint32_t> frame(598 * 368);
  stage.Compose({0, 0, 598, 368}, frame.data(), 598);
  return frame;
}

// What the player does, and when (ms after the start, between two ticks).
struct Input {
  int at;
  enum { kPress, kHold, kRelease } what;
  int key;
};

TEST(IdleTicks, TicksSkippedUntilTheNextWorkChangeNothing) {
  World everyTick, onlyWhenNeeded;
  ASSERT_TRUE(everyTick.session && onlyWhenNeeded.session) << "no usable font";
  std::vector<Input> script = {
      {1002, Input::kPress, vk::kF2},      {1502, Input::kHold, vk::kLeft},
      {2303, Input::kRelease, vk::kLeft},  {4001, Input::kHold, vk::kRight},
      {4504, Input::kRelease, vk::kRight}, {9002, Input::kHold, vk::kLeft},
      {9903, Input::kRelease, vk::kLeft},
  };
  for (int at = 2002; at < 26000; at += 97) script.push_back({at, Input::kPress, vk::kSpace});
  for (int at = 30002; at < 60000; at += 5000) script.push_back({at, Input::kPress, vk::kF2});
  std::stable_sort(script.begin(), script.end(),
                   [](const Input& a, const Input& b) { return a.at < b.at; });

  const uint64_t start = 1000000;
  size_t next = 0;
  int ran = 0, ranOnStartScreen = 0;
  bool scored = false;
  for (int ms = 5; ms <= 60000; ms += 5) {
    for (; next < script.size() && script[next].at < ms; ++next) {
      for (World* w : {&everyTick, &onlyWhenNeeded}) {
        w->clock.Set(start + script[next].at);
        if (script[next].what == Input::kPress) w->session->KeyDown(script[next].key, 0);
        if (script[next].what != Input::kPress) {
          w->keys.Set(script[next].key, script[next].what == Input::kHold);
        }
      }
    }
    const uint64_t now = start + ms;
    everyTick.clock.Set(now);
    everyTick.session->Tick(everyTick.keys);
    // A sleeper wakes a little late: it asks at now + 3 about the tick due
    // at `now`, then runs that tick with the clock it would have seen.
    onlyWhenNeeded.clock.Set(now + 3);
    // Asked as the loop asks: is there work by the tick due at `now`?
    const std::optional<uint64_t> work = onlyWhenNeeded.stage().NextWorkAt(now);
    onlyWhenNeeded.clock.Set(now);
    if (work && *work <= now) {
      onlyWhenNeeded.session->Tick(onlyWhenNeeded.keys);
      ++ran;
      ranOnStartScreen += ms < 1000 ? 1 : 0;
    }
    ASSERT_EQ(Snapshot(everyTick.stage()), Snapshot(onlyWhenNeeded.stage()))
        << "at " << ms << " ms";
    if (ms % 100 == 0) {
      ASSERT_EQ(Picture(everyTick.stage()), Picture(onlyWhenNeeded.stage()))
          << "at " << ms << " ms";
      const ObjectId score = everyTick.session->GetGame().State().scoreCounterObject;
      scored = scored || everyTick.stage().GetObjectText(score) != "00000000";
    }
  }
  // The run really played: mines fell, submarines were hit, a game ended.
  EXPECT_TRUE(scored) << "no mine ever hit";
  // And the sleeper slept: on the start screen only the mine row's frames
  // (every 100 ms) need a tick.
  EXPECT_LE(ranOnStartScreen, 11);
  EXPECT_LT(ran, 12000) << "it never skipped a tick";
}

TEST(IdleTicks, OnTheStartScreenOnlyTheMineRowsNextFrameWaits) {
  World world;
  ASSERT_TRUE(world.session) << "no usable font";
  ASSERT_TRUE(world.stage().NextWorkAt().has_value());
  EXPECT_LE(*world.stage().NextWorkAt(), world.clock.NowMs()) << "the first tick starts the frames";
  world.stage().Tick();
  world.stage().TakeDirty();
  EXPECT_EQ(world.stage().NextWorkAt(), world.clock.NowMs() + 100);
  // Work later than `enough` is still reported exactly; work by then stops
  // the search with an answer no later than `enough`.
  EXPECT_EQ(world.stage().NextWorkAt(world.clock.NowMs() + 50), world.clock.NowMs() + 100);
  ASSERT_TRUE(world.stage().NextWorkAt(world.clock.NowMs() + 200).has_value());
  EXPECT_LE(*world.stage().NextWorkAt(world.clock.NowMs() + 200), world.clock.NowMs() + 200);
  world.clock.Advance(100);
  world.stage().Tick();
  world.stage().TakeDirty();
  EXPECT_EQ(world.stage().NextWorkAt(), world.clock.NowMs() + 100);
  world.stage().Close();
  EXPECT_EQ(world.stage().NextWorkAt(), std::nullopt) << "a closed stage never ticks";
}

}  // namespace
}  // namespace velkaro
