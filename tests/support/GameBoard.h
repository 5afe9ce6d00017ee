// Helpers for the game-play tests: a game with a chosen board, pieces put on chosen cells, and what the screen shows.
#pragma once

#include <QPoint>
#include <QRect>
#include <QRgb>

#include <functional>
#include <memory>
#include <vector>

#include "support/TestSupport.h"

namespace testing_support {

// The pad index of cell (c, j): column from the left, row from the bottom.
inline int padIndex(int c, int j) { return 9 * c + j; }
// The top-left pixel of the cell of pad `index`, and its centre (where the test pictures show frog, fly and items).
QPoint cellCorner(int index);
QPoint cellCentre(int index);
// The 64 x 64 square of the cell of pad `index`.
QRect cellSquare(int index);

// Starts a new game whose pads 1..79 come up at `stage(index)` (0..7, one scripted draw each). The real timer's
// handler is unhooked, so every tick comes from the test and none takes a scripted draw by surprise.
void startGame(GameFixture& f, const std::function<int(int)>& stage = [](int) { return 1; });
// Sets a pad's stage and code and redraws its square in the board buffer and on the screen (a piece on it is drawn
// again).
void setPad(int index, int stage, int content);
// Puts the frog at rest on the cell of pad `index` (no code written) and draws it; the fly likewise, moving its +3
// mark from the old cell to the new one.
void placeFrog(int index);
void placeFly(int index);
// One tick of the game.
void tick();
// The codes of all 81 pads, index order.
std::vector<int> contents();

// Runs `action` once, at the first moment events are handled (inside a drawing, a tick, a wait that lets events
// run) at which `moment()` holds, such as "the frog is drawn on this cell". It looks at every such moment until
// then, so it hits its moment however many times events are handled before or after it. Cancelled when it goes.
class AtMoment {
public:
    AtMoment(std::function<bool()> moment, std::function<void()> action);
    ~AtMoment();
    AtMoment(const AtMoment&) = delete;
    AtMoment& operator=(const AtMoment&) = delete;
    // Whether the moment came and the action ran.
    bool done() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

// How many pixels of `region` differ between the screen image and the board buffer, outside the `except` squares.
int screenDiffers(const QRect& region, const std::vector<QRect>& except = {});
// The area the pause and game-over captions are written in.
QRect captionArea();

} // namespace testing_support
