// The game's one pseudo-random generator.
#include "platform/Random.h"

#include <chrono>
#include <random>

namespace platform {

namespace {
std::mt19937& engine()
{
    // The seed is fixed, so until randomize() runs, every start draws the same sequence.
    static std::mt19937 generator(12345u);
    return generator;
}
std::function<int(int)>& scripted()
{
    static std::function<int(int)> source;
    return source;
}
} // namespace

void randomize()
{
    engine().seed(static_cast<std::mt19937::result_type>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

int draw(int n)
{
    // A scripted source gets every n unfiltered, zero and negative included.
    if (scripted())
        return scripted()(n);
    // uniform_int_distribution needs 0 <= n, so draw(0) and draw(-3) both give 0.
    if (n <= 0)
        return 0;
    return std::uniform_int_distribution<int>(0, n)(engine());
}

void setRandomSource(std::function<int(int)> source) { scripted() = std::move(source); }

} // namespace platform
