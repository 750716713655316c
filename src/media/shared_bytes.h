#pragma once
// File bytes held once and shared: a template's picture bytes and its sounds
// are handed on to every object made from it without a copy.

#include <cstdint>
#include <memory>
#include <vector>

namespace velkaro {

using SharedBytes = std::shared_ptr<const std::vector<uint8_t>>;

}  // namespace velkaro
