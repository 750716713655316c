#pragma once
// Counter texts: decimal digits, zero-padded to at least eight characters.

#include <string>

namespace velkaro {

// "%.13g" of the value, with zeros in front up to eight characters; a longer
// text is neither cut nor wrapped.
std::string FormatCounter(double value);

}  // namespace velkaro
