#pragma once
// The game's built-in pictures and sound, made from the sources under assets/
// by the asset tool and embedded in the binary. Nothing is read from disk.

#include <cstdint>
#include <span>

namespace velkaro::assets {

std::span<const uint8_t> Background();      // JPEG, 598 x 368
std::span<const uint8_t> Ship();            // GIF, 64 x 32
std::span<const uint8_t> Mine();            // GIF, 15 x 15, 4 frames
std::span<const uint8_t> Bullet();          // GIF, 11 x 11
std::span<const uint8_t> Missile();         // BMP, 15 x 15, 16 colours
std::span<const uint8_t> Explosion();       // GIF, 62 x 63, 15 frames
std::span<const uint8_t> ExplosionSound();  // WAV, mono, 11025 Hz, 16 bits
// Submarines 1..8: odd members face left, even members are their mirrors.
std::span<const uint8_t> Submarine(int member);
// Window icon as PNG at 16, 32, 48, 64, 128 or 256 pixels (empty for other sizes).
std::span<const uint8_t> IconPng(int size);
// The pointing hand over the link strip: PNG, 32 x 32, with straight alpha.
std::span<const uint8_t> HandCursorPng();
// The pixel of the hand that points: the tip of its index finger.
inline constexpr int kHandCursorHotX = 6;
inline constexpr int kHandCursorHotY = 1;

}  // namespace velkaro::assets
