#pragma once
// Splitting a text into the lines it is drawn in, and decoding each line.

#include <string>
#include <string_view>
#include <vector>

namespace velkaro {

// Lines end at "\n"; a "\r" just before it is dropped, and a "\n" at the very
// end starts no further line. A non-empty text always gives at least one line.
std::vector<std::string_view> SplitTextLines(std::string_view text);

// UTF-8 to code points; a malformed sequence becomes U+FFFD, one per bad byte.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace velkaro
