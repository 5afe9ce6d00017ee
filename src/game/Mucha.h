// The fly: it wanders over the afloat pads once a tick and kills the frog it lands on.
#pragma once

#include <cstdint>

class TMucha {
public:
    TMucha();

    void Kresli();
    void Zmaz();
    // Back on the goal cell, which gets the code 9 outright.
    void Reset();
    void RobNieco();
    void Pohyb(int direction, bool CanMove);

    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Direction = 0;
    std::int32_t Frame = 0;

private:
    void HalfStep(int sign);
    // Counts the resets, so a jump can tell that a new game put the fly back while the jump let events run.
    std::uint32_t PocetResetov = 0;
};

extern TMucha* Mucha;
