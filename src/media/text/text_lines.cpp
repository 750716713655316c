/*
 * Splits a text at "\n" into views of the caller's text, so the text must outlive the lines, and
 * decodes UTF-8 into code points, replacing each bad byte with U+FFFD.
 */
#include "media/text/text_lines.h"

namespace velkaro {

std::vector<std::string_view> SplitTextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  // The loop stops once `start` reaches the end, so "a\nb\n" gives "a" and "b", while "\n\n" gives
  // two empty lines.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

namespace {

// Length of the sequence led by `lead` and the bits it contributes; 0 if invalid.
int SequenceLength(unsigned char lead, char32_t& bits) {
  // C0, C1 and bytes from F5 up never lead; a stray continuation byte (80..BF) is rejected here
  // too.
  if (lead < 0x80) {
    bits = lead;
    return 1;
  }
  if (lead >= 0xC2 && lead < 0xE0) {
    bits = lead & 0x1F;
    return 2;
  }
  if (lead >= 0xE0 && lead < 0xF0) {
    bits = lead & 0x0F;
    return 3;
  }
  if (lead >= 0xF0 && lead < 0xF5) {
    bits = lead & 0x07;
    return 4;
  }
  return 0;
}

bool Acceptable(char32_t cp, int length) {
  // The minimum value per length rejects overlong forms, e.g. E0 80 80 decodes to 0, below 0x800;
  // values past 0x10FFFF and surrogates are rejected as well.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  return cp >= kSmallest[length] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    char32_t cp = 0;
    int length = SequenceLength(static_cast<unsigned char>(text[i]), cp);
    // A sequence cut off by the end of the text fails here.
    bool ok = length > 0 && i + length <= text.size();
    for (int k = 1; ok && k < length; ++k) {
      unsigned char c = static_cast<unsigned char>(text[i + k]);
      ok = (c & 0xC0) == 0x80;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (ok && Acceptable(cp, length)) {
      out.push_back(cp);
      i += length;
    } else {
      out.push_back(U'\uFFFD');
      // Only one byte is skipped, so the following bytes are tried again as leads: a trailing E5
      // AE yields two U+FFFD.
      ++i;
    }
  }
  return out;
}

}  // namespace velkaro
