#include "game/core_commands.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace velkaro {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

size_t SkipDigits(std::string_view s, size_t i) {
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i;
}

// Length of the decimal number (digits, optional point, optional complete
// exponent) at the start of `s`; 0 when there is none.
size_t DecimalPrefix(std::string_view s) {
  size_t i = SkipDigits(s, 0);
  size_t digits = i;
  if (i < s.size() && s[i] == '.') {
    const size_t after = SkipDigits(s, i + 1);
    digits += after - (i + 1);
    i = after;
  }
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    const size_t end = SkipDigits(s, j);
    if (end > j) i = end;
  }
  return i;
}

// from_chars leaves the value alone when it is out of range; atof gives
// infinity for too large a value and 0 for too small a one.
double OutOfRange(std::string_view number) {
  size_t i = 0;
  while (i < number.size() && (number[i] == '0' || number[i] == '.')) ++i;
  const size_t point = number.find('.');
  const size_t mantissaEnd = number.find_first_of("eE");
  const size_t intEnd = std::min({point, mantissaEnd, number.size()});
  // Decimal exponent of the first significant digit, give or take one.
  long long magnitude = static_cast<long long>(intEnd) - static_cast<long long>(i);
  if (mantissaEnd != std::string_view::npos) {
    const long long exponent =
        std::strtoll(std::string(number.substr(mantissaEnd + 1)).c_str(), nullptr, 10);
    magnitude += std::clamp(exponent, -100000LL, 100000LL);
  }
  return magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

// Some C++ libraries (the browser build's among them) lack the floating-point
// to_chars and from_chars; there printf("%.13g") and strtod do the same work.
// Those builds run in the "C" locale only, so the decimal point is a point.
// VELKARO_NO_FLOAT_CHARCONV makes a native build take that way too, for the tests.
#if defined(__cpp_lib_to_chars) && !defined(VELKARO_NO_FLOAT_CHARCONV)
#define VELKARO_FLOAT_CHARCONV 1

// The value of a decimal number as DecimalPrefix delimits it.
double ParsedNumber(std::string_view number) {
  double value = 0.0;
  const auto r = std::from_chars(number.data(), number.data() + number.size(), value,
                                 std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) value = OutOfRange(number);
  return value;
}
#else
double ParsedNumber(std::string_view number) {
  const std::string copy(number);
  errno = 0;
  const double value = std::strtod(copy.c_str(), nullptr);
  // Overflow and underflow past the smallest denormal, as from_chars reports them.
  if (errno == ERANGE && (std::isinf(value) || value == 0.0)) return OutOfRange(number);
  return value;
}
#endif

}  // namespace

std::string ToText(int value) {
  char buf[16];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

std::string ToText(double value) {
  // to_chars with a precision writes exactly what printf("%.13g") writes in
  // the C locale, whatever locale the process runs in.
  char buf[64];
#if defined(VELKARO_FLOAT_CHARCONV)
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 13);
  return std::string(buf, r.ptr);
#else
  const int length = std::snprintf(buf, sizeof buf, "%.13g", value);
  return std::string(buf, static_cast<size_t>(std::clamp(length, 0, int{sizeof buf} - 1)));
#endif
}

double ToNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::string_view rest = text.substr(i);
  const size_t length = DecimalPrefix(rest);
  if (length == 0) return 0.0;
  const std::string_view number = rest.substr(0, length);
  const double value = ParsedNumber(number);
  return negative ? -value : value;
}

int TextLength(std::string_view utf8) {
  int length = 0;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    size_t bytes = 1;
    if (lead >= 0xF0 && lead < 0xF8)
      bytes = 4;
    else if (lead >= 0xE0)
      bytes = 3;
    else if (lead >= 0xC0)
      bytes = 2;
    // A stray byte (a continuation or an invalid lead) counts as one.
    if (lead < 0xC0 || lead >= 0xF8 || i + bytes > utf8.size()) {
      length += 1;
      i += 1;
      continue;
    }
    length += 2;
    i += bytes;
  }
  return length;
}

std::string RepeatText(int count, std::string_view text) {
  std::string out;
  if (count < 1) return out;
  out.reserve(text.size() * static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

double RealModulo(double x, double y) {
  if (y == 0.0) {
    std::fputs("不能求余数于零\n", stderr);
    std::exit(EXIT_FAILURE);
  }
  return std::fmod(x, y);
}

double AbsValue(double value) {
  return std::fabs(value);
}

}  // namespace velkaro
