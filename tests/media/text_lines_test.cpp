#include "media/text/text_lines.h"

#include <gtest/gtest.h>

namespace velkaro {

TEST(TextLines, SplitsAtLineFeeds) {
  struct Case {
    std::string_view text;
    std::vector<std::string_view> lines;
  };
  const Case cases[] = {
      {"得分", {"得分"}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},  // the carriage return before a line feed goes
      {"a\n", {"a"}},          // a final line feed starts no further line
      {"a\n\n", {"a", ""}},
      {"\n", {""}},
      {"a\rb\r", {"a\rb\r"}},  // a lone carriage return stays
      {"a\r\r\nb", {"a\r", "b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitTextLines(c.text), c.lines) << c.text;
  EXPECT_TRUE(SplitTextLines("").empty());
}

TEST(TextLines, DecodesUtf8AndReplacesBadBytes) {
  EXPECT_EQ(DecodeUtf8("F2键≮"), U"F2键≮");
  EXPECT_EQ(DecodeUtf8("\xE5\xBE"), U"\uFFFD\uFFFD");  // cut short
  EXPECT_EQ(DecodeUtf8("a\xC0\xAF"
                       "b"),
            U"a\uFFFD\uFFFD"
            "b");                                                // overlong slash
  EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // a surrogate
  EXPECT_EQ(DecodeUtf8("\xFF"), U"\uFFFD");
}

}  // namespace velkaro
