/*
 * Every picture decoder here returns no picture, and both format checks report no match. Any
 * caller therefore takes its not-decoded path for every input.
 */
#include "playfield/decode_formats.h"
namespace velkaro::decode_detail {
std::optional<Picture> DecodePng(Bytes) { return std::nullopt; }
std::optional<Picture> DecodeJpeg(Bytes) { return std::nullopt; }
std::optional<Picture> DecodeBmp(Bytes) { return std::nullopt; }
std::optional<Picture> DecodeIco(Bytes) { return std::nullopt; }
std::optional<Picture> DecodePcx(Bytes) { return std::nullopt; }
std::optional<Picture> DecodeDib(Bytes, bool) { return std::nullopt; }
bool LooksLikeIco(Bytes) { return false; }
bool LooksLikePcx(Bytes) { return false; }
}
