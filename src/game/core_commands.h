#pragma once
// The number and text commands the rules are written with. Texts are UTF-8;
// lengths are counted as the game's own code page counts them (GBK bytes).

#include <string>
#include <string_view>

namespace velkaro {

// "%d" of an integer; "%.13g" of a real (10.0 gives "10", 1e20 "1e+20").
std::string ToText(int value);
std::string ToText(double value);

// Reads a leading decimal number as atof does (blanks, sign, digits, point,
// exponent) and stops at the first other character; no number gives 0.
// Independent of the process locale.
double ToNumber(std::string_view text);

// Bytes in the game's code page: 1 for an ASCII character, 2 for any other.
int TextLength(std::string_view utf8);

// `count` copies of `text`; a count below 1 gives the empty text.
std::string RepeatText(int count, std::string_view text);

// x - n * y with n = x / y truncated (the sign of x). A zero divisor is a
// runtime error: it prints "不能求余数于零" and stops the program.
double RealModulo(double x, double y);

double AbsValue(double value);

}  // namespace velkaro
