// The pixel rule of the masked drawing, in integers: exact against the floating-point reference for every input.
#include "board/Blend.h"

#include <cmath>

namespace board {

namespace {
// The nearest integer to n / 255 for 0 <= n <= 65025. n / 255 never lies halfway between two integers
// (255 is odd), so adding 127 and dividing down is exact; the shift form of the division holds below 65536.
inline std::uint8_t div255Rounded(unsigned n)
{
    const unsigned x = n + 127u;
    return static_cast<std::uint8_t>((x + 1u + (x >> 8)) >> 8);
}
} // namespace

void blendRow(const std::uint8_t* image, const std::uint8_t* mask, std::uint8_t* background, int width)
{
    for (int c = 0; c < width; ++c) {
        const unsigned m = mask[3 * c];
        if (m == 0)
            continue;
        const unsigned rest = 255u - m;
        std::uint8_t* b = background + 3 * c;
        const std::uint8_t* i = image + 3 * c;
        b[0] = div255Rounded(i[0] * m + b[0] * rest);
        b[1] = div255Rounded(i[1] * m + b[1] * rest);
        b[2] = div255Rounded(i[2] * m + b[2] * rest);
    }
}

std::uint8_t blendByteReference(std::uint8_t image, std::uint8_t mask, std::uint8_t background)
{
    const double a = mask / 255.0;
    return static_cast<std::uint8_t>(std::nearbyint(image * a + (1.0 - a) * background));
}

} // namespace board
