/*
 * Each asset accessor returns an empty span, so every background, sprite, sound, submarine and
 * icon request yields no bytes; the int arguments are ignored.
 */
#include "playfield/builtin_assets.h"

namespace velkaro::assets {
std::span<const uint8_t> Background() { return {}; }
std::span<const uint8_t> Ship() { return {}; }
std::span<const uint8_t> Mine() { return {}; }
std::span<const uint8_t> Bullet() { return {}; }
std::span<const uint8_t> Missile() { return {}; }
std::span<const uint8_t> Explosion() { return {}; }
std::span<const uint8_t> ExplosionSound() { return {}; }
std::span<const uint8_t> Submarine(int) { return {}; }
std::span<const uint8_t> IconPng(int) { return {}; }
}  // namespace velkaro::assets
