// The pixel rule of the masked drawing, in integers: exact against the floating-point reference for every input.
#include "board/Blend.h"

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace board {

namespace {
// The nearest integer to n / 255 for 0 <= n <= 65025. n / 255 never lies halfway between two integers
// (255 is odd), so adding 127 and dividing down is exact; the shift form of the division holds below 65536.
inline std::uint8_t div255Rounded(unsigned n)
{
    const unsigned x = n + 127u;
    return static_cast<std::uint8_t>((x + 1u + (x >> 8)) >> 8);
}

// One pixel after another: the rule as written, for the pixels a vector step does not cover.
void blendPixels(const std::uint8_t* image, const std::uint8_t* mask, std::uint8_t* background, int width)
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

#if defined(__SSE2__)
// Sixteen bytes of the rule at once, in 16-bit lanes, with `alpha` holding each byte's mask value. The lanes hold
// it exactly: t = i·m + b·(255 − m) + 128 is at most 65153, and the nearest integer to (t − 128) / 255 is
// (t · 257) >> 16, the high half of the product.
inline __m128i blend16(__m128i image, __m128i background, __m128i alpha)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i k255 = _mm_set1_epi16(255), k128 = _mm_set1_epi16(128), k257 = _mm_set1_epi16(257);
    const auto half = [&](__m128i i, __m128i b, __m128i a) {
        const __m128i t = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(i, a), _mm_mullo_epi16(b, _mm_sub_epi16(k255, a))), k128);
        return _mm_mulhi_epu16(t, k257);
    };
    const __m128i low = half(_mm_unpacklo_epi8(image, zero), _mm_unpacklo_epi8(background, zero), _mm_unpacklo_epi8(alpha, zero));
    const __m128i high = half(_mm_unpackhi_epi8(image, zero), _mm_unpackhi_epi8(background, zero), _mm_unpackhi_epi8(alpha, zero));
    return _mm_packus_epi16(low, high);
}

inline __m128i load(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store(std::uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
#endif
} // namespace

void blendRow(const std::uint8_t* image, const std::uint8_t* mask, std::uint8_t* background, int width)
{
    int c = 0;
#if defined(__SSE2__)
    // Sixteen pixels are 48 bytes, three vectors; in the k-th of them the blue bytes sit where (16k + j) % 3 == 0.
    const __m128i blue0 = _mm_setr_epi8(-1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1);
    const __m128i blue1 = _mm_setr_epi8(0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0);
    const __m128i blue2 = _mm_setr_epi8(0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0);
    const __m128i zero = _mm_setzero_si128(), ones = _mm_set1_epi8(-1);
    for (; c + 16 <= width; c += 16) {
        const std::uint8_t* m = mask + 3 * c;
        const std::uint8_t* i = image + 3 * c;
        std::uint8_t* b = background + 3 * c;
        const __m128i m0 = _mm_and_si128(load(m), blue0);
        const __m128i m1 = _mm_and_si128(load(m + 16), blue1);
        const __m128i m2 = _mm_and_si128(load(m + 32), blue2);
        // Mask 0 keeps the background and 255 gives the image byte exactly, so whole runs of either are cheap.
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(_mm_or_si128(m0, m1), m2), zero)) == 0xFFFF)
            continue;
        const __m128i full = _mm_and_si128(_mm_and_si128(_mm_or_si128(m0, _mm_andnot_si128(blue0, ones)),
                                                         _mm_or_si128(m1, _mm_andnot_si128(blue1, ones))),
                                           _mm_or_si128(m2, _mm_andnot_si128(blue2, ones)));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(full, ones)) == 0xFFFF) {
            store(b, load(i));
            store(b + 16, load(i + 16));
            store(b + 32, load(i + 32));
            continue;
        }
        // Each blue byte spread over its pixel's three bytes; a pixel that starts at byte 14 or 15 of one vector
        // ends in the next.
        const auto spread = [](__m128i v) { return _mm_or_si128(_mm_or_si128(v, _mm_slli_si128(v, 1)), _mm_slli_si128(v, 2)); };
        const auto carry = [](__m128i previous) { return _mm_or_si128(_mm_srli_si128(previous, 15), _mm_srli_si128(previous, 14)); };
        store(b, blend16(load(i), load(b), spread(m0)));
        store(b + 16, blend16(load(i + 16), load(b + 16), _mm_or_si128(spread(m1), carry(m0))));
        store(b + 32, blend16(load(i + 32), load(b + 32), _mm_or_si128(spread(m2), carry(m1))));
    }
#endif
    blendPixels(image + 3 * c, mask + 3 * c, background + 3 * c, width - c);
}

std::uint8_t blendByteReference(std::uint8_t image, std::uint8_t mask, std::uint8_t background)
{
    const double a = mask / 255.0;
    return static_cast<std::uint8_t>(std::nearbyint(image * a + (1.0 - a) * background));
}

} // namespace board
