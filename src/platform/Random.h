// The game's one pseudo-random generator, seeded once; tests replace it with a script of draws.
#pragma once

#include <functional>

namespace platform {

// Seeds the generator from the clock.
void randomize();
// A draw 0..n: an integer uniform over 0 to n inclusive.
int draw(int n);
// Replaces the generator: every draw(n) asks `source(n)`. An empty function restores the real one.
void setRandomSource(std::function<int(int)> source);

} // namespace platform
