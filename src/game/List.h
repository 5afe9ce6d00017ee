// One lily pad of the 9 x 9 grid: its stage of life and the code of what stands on its cell.
#pragma once

#include <cstdint>

class TList {
public:
    // Column c from the left, row j from the bottom.
    TList(std::int8_t c, std::int8_t j);

    void Renew();
    void Draw();
    void Shrink();
    bool IsAfloat() const { return Stage >= 1; }

    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int8_t Stage = 0;   // 0 sunk, 1 (fresh) to 8 (about to sink)
    std::int32_t Content = 0; // 0 nothing, 1 frog, 2 cake, 4 heart, 6 goal; the fly adds 3
};

// The 81 pads, the pad of cell (c, j) at index 9c + j: 0 is the start cell, 80 the goal cell.
extern TList* Listy[81];

// The pad whose cell holds pixel square (x, y), or nullptr when that lies off the board.
TList* PadAt(int x, int y);
