/*
 * Checks the game's random generator and its small text and number helpers against hand-worked
 * values. The generator's state steps by the formula noted below. An unseeded SeedRandom sets the
 * state to the clock's low 32 bits plus a seed counter, then grows that counter by the new state's
 * low byte plus 100, so two seeds in the same millisecond differ. RandomInt maps one draw into a
 * range whose bounds may come in either order, with a negative bound counted as 0. The helpers
 * cover number-to-text and text-to-number conversion, byte lengths, repetition, and a remainder
 * that stops the program on a zero divisor.
 */
#include "game/core_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/random.h"
#include "stage/time/clock.h"

namespace velkaro {
namespace {

// Expected draws worked out by hand from state := state * 214013 + 2531011
// (mod 2^32), drawn number = bits 16..30 of the new state.
struct SeedCase {
  // stateAfter is the generator's state once all three draws have been made.
  uint32_t seed;
  int draws[3];
  uint32_t stateAfter;
};

TEST(RandomGenerator, DrawsFollowTheFormulaForGivenSeeds) {
  const SeedCase cases[] = {
      {0, {38, 7719, 21238}, 3539360597u},
      {1, {41, 18467, 6334}, 415139642u},
      {12345, {7584, 19164, 25795}, 3837989202u},
      {0xFFFFFFFFu, {35, 29739, 3374}, 2368614256u},
  };
  ManualClock clock;
  for (const auto& c : cases) {
    RandomGenerator random(clock);
    random.SeedRandom(c.seed);
    for (int expected : c.draws) EXPECT_EQ(random.Draw(), expected) << "seed " << c.seed;
    EXPECT_EQ(random.State(), c.stateAfter) << "seed " << c.seed;
  }
}

TEST(RandomGenerator, UnseededTakesTheClockPlusAMovingCounter) {
  ManualClock clock(1000000);
  RandomGenerator random(clock);
  random.SeedRandom();
  // With the counter still at 0, the first state is the clock itself.
  EXPECT_EQ(random.State(), 1000000u);
  EXPECT_EQ(random.SeedCounter(), 164u);  // 0 + (1000000 & 255 = 64) + 100
  random.SeedRandom();                    // the same millisecond, yet another state
  EXPECT_EQ(random.State(), 1000164u);
  // The counter grows from the new state: 1000164 & 255 is 228, so 164 + 228 + 100 = 492.
  EXPECT_EQ(random.SeedCounter(), 164u + (1000164u & 255u) + 100u);
}

TEST(RandomGenerator, UnseededSumsWrapAt32Bits) {
  ManualClock clock(0xFFFFFFF0u);
  RandomGenerator random(clock);
  random.SeedRandom();
  EXPECT_EQ(random.State(), 0xFFFFFFF0u);
  EXPECT_EQ(random.SeedCounter(), 0xF0u + 100u);
  random.SeedRandom();
  // 0xFFFFFFF0 + 340 is 0x100000144, and only its low 32 bits, 0x144, are kept.
  EXPECT_EQ(random.State(), 0x144u);  // 0xFFFFFFF0 + 340 wraps
  // 0x144 & 255 is 0x44 (68), so the counter becomes 340 + 68 + 100 = 508.
  EXPECT_EQ(random.SeedCounter(), 340u + 0x44u + 100u);

  // A fresh generator's counter is 0, so its state is just the clock's low 32 bits, 5.
  clock.Set(0x100000005ull);  // a clock past 32 bits keeps its low 32 bits
  RandomGenerator other(clock);
  other.SeedRandom();
  EXPECT_EQ(other.State(), 5u);
}

TEST(RandomGenerator, RandomIntBounds) {
  ManualClock clock;
  RandomGenerator random(clock);

  random.SeedRandom(7);
  EXPECT_EQ(random.RandomInt(5, 5), 5);
  EXPECT_EQ(random.State(), 7u) << "equal bounds draw nothing";

  // Seed 7 draws 61 first: 5 + 61 % 36 = 30, either order of the bounds.
  random.SeedRandom(7);
  EXPECT_EQ(random.RandomInt(5, 40), 30);
  random.SeedRandom(7);
  EXPECT_EQ(random.RandomInt(40, 5), 30);
  // A negative bound counts as 0: 0 + 61 % 3 = 1.
  random.SeedRandom(7);
  EXPECT_EQ(random.RandomInt(-3, 2), 1);
  random.SeedRandom(7);
  EXPECT_EQ(random.RandomInt(0, 2), 1);
  random.SeedRandom(7);
  EXPECT_EQ(random.RandomInt(-9, -4), 0) << "both bounds below 0 give 0 without a draw";
  EXPECT_EQ(random.State(), 7u);

  // The default range is the whole of 0..2147483647, yet a draw is at most 32767.
  random.SeedRandom(7);
  // The draw is taken modulo 2147483648, and since draws stay below 32768 the first draw of 61
  // comes back unchanged.
  EXPECT_EQ(random.RandomInt(), 61);
  random.SeedRandom(1000000);
  EXPECT_EQ(random.RandomInt(1, 8), 2);  // 1 + 21585 % 8
}

TEST(CoreCommands, ToText) {
  // The expected texts have no trailing zeros and at most 13 significant digits (see 2/3). They
  // use exponent form for 1e20 but not for 1e8, and ints and doubles print alike.
  EXPECT_EQ(ToText(10.0), "10");
  EXPECT_EQ(ToText(0.1), "0.1");
  EXPECT_EQ(ToText(1e20), "1e+20");
  EXPECT_EQ(ToText(-3), "-3");
  EXPECT_EQ(ToText(-3.0), "-3");
  EXPECT_EQ(ToText(2.0 / 3.0), "0.6666666666667");
  EXPECT_EQ(ToText(100000000.0), "100000000");
  EXPECT_EQ(ToText(123), "123");
  EXPECT_EQ(ToText(std::numeric_limits<int>::min()), "-2147483648");
}

TEST(CoreCommands, ToNumberReadsALeadingNumber) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"00000010", 10}, {" -2.5e1x", -25}, {"轮船", 0},       {"", 0},       {"00000000", 0},
      {"+7", 7},        {".5", 0.5},       {"5.", 5},         {"1e", 1},     {"1e+", 1},
      {"2E2", 200},     {"\t\n 3", 3},     {"-", 0},          {".", 0},      {"inf", 0},
      {"0x10", 0},      {"12abc", 12},     {"  -.25", -0.25}, {"1e-400", 0}, {"- 5", 0},
  };
  // A leading decimal number after whitespace is read and anything after it ignored. Hex, "inf",
  // or a lone sign or point give 0; "1e" and "1e+" keep the mantissa; 1e-400 underflows to 0.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ToNumber(c.text), c.value) << '"' << c.text << '"';
  EXPECT_TRUE(std::isinf(ToNumber("1e400")));
  // An overflowing value keeps its sign.
  EXPECT_LT(ToNumber("-9e999"), 0);
}

TEST(CoreCommands, TextLengthCountsCodePageBytes) {
  // Each of these two characters counts as two code-page bytes. In the longer text, seven such
  // characters plus "F2" give 7 * 2 + 2 = 16.
  EXPECT_EQ(TextLength("轮船"), 4);
  EXPECT_EQ(TextLength(""), 0);
  EXPECT_EQ(TextLength("F2"), 2);
  EXPECT_EQ(TextLength("按下F2键开始游戏"), 16);
  EXPECT_EQ(TextLength("\xE8\xBD"), 2) << "a cut sequence counts its stray bytes";
}

TEST(CoreCommands, RepeatText) {
  // A count at or below zero gives the empty text.
  EXPECT_EQ(RepeatText(-2, "ab"), "");
  EXPECT_EQ(RepeatText(0, "ab"), "");
  EXPECT_EQ(RepeatText(3, "0"), "000");
  EXPECT_EQ(RepeatText(2, "水雷"), "水雷水雷");
}

TEST(CoreCommands, RealModuloTakesTheSignOfX) {
  EXPECT_DOUBLE_EQ(RealModulo(7, 4), 3);
  // As with C fmod, the result takes the sign of x, and the divisor's sign has no effect.
  EXPECT_DOUBLE_EQ(RealModulo(-7, 4), -3);
  EXPECT_DOUBLE_EQ(RealModulo(7, -4), 3);
  EXPECT_DOUBLE_EQ(RealModulo(5.5, 2), 1.5);
  EXPECT_DOUBLE_EQ(RealModulo(4, 4), 0);
  EXPECT_DOUBLE_EQ(AbsValue(-2.5), 2.5);
  EXPECT_DOUBLE_EQ(AbsValue(3), 3);
}

TEST(CoreCommandsDeathTest, RealModuloByZeroStopsTheProgram) {
  // The process must exit with EXIT_FAILURE, and its error output must match this message text as
  // a pattern.
  EXPECT_EXIT(RealModulo(1, 0), testing::ExitedWithCode(EXIT_FAILURE), "不能求余数于零");
}

}  // namespace
}  // namespace velkaro
