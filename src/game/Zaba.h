// The frog: the player's piece, with its jump, its landing rules, its score and its lives.
#pragma once

#include <cstdint>

class TZaba {
public:
    TZaba();

    void Kresli();
    void Zmaz();
    void Pohyb(int direction);
    // Back to the start cell; after a death (`died`) it also costs 5 points and a life, or ends the game.
    void Reset(bool died);
    void PridajBody(std::int32_t n);
    void PridajZivot();

    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Direction = 0; // 0 up, 1 down, 2 left, 3 right
    std::int32_t Frame = 0;     // 0 at rest, 1 in mid-jump
    bool Busy = false;
    std::int32_t Lives = 0;
    std::int32_t Score = 0;

private:
    void HalfStep(int sign);
    // Counts the resets, so a move can tell that a new game put the frog back while the move let events run.
    std::uint32_t PocetResetov = 0;
};

extern TZaba* Zaba;
