// The pixel rule of the masked drawing: a sprite row mixed into a background row through its mask.
#pragma once

#include <cstdint>

namespace board {

// Every 24-bit pixel of `background` becomes image·a + background·(1 − a), a = mask blue / 255,
// rounded to the nearest integer. Only the first byte (blue) of a mask pixel counts.
// All three rows hold `width` pixels of three bytes each (blue, green, red).
void blendRow(const std::uint8_t* image, const std::uint8_t* mask, std::uint8_t* background, int width);

// The same rule for one byte, written the long way in floating point; the reference for the fast row.
std::uint8_t blendByteReference(std::uint8_t image, std::uint8_t mask, std::uint8_t background);

} // namespace board
