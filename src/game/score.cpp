/*
 * Pads a counter's text with leading zeros to eight characters, so a two-character text gets six
 * zeros.
 */
#include "game/score.h"

#include "game/core_commands.h"

namespace velkaro {

std::string FormatCounter(double value) {
  constexpr int kDigits = 8;
  std::string text = ToText(value);
  const int length = TextLength(text);
  if (length < kDigits) text = RepeatText(kDigits - length, "0") + text;
  return text;
}

}  // namespace velkaro
