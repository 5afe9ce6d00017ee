// Helpers for the game-play tests: a game with a chosen board, pieces on chosen cells, what the screen shows.
#include "support/GameBoard.h"

#include <QtTest>

#include "app/Unit1.h"
#include "board/Board.h"
#include "game/List.h"
#include "game/Mucha.h"
#include "game/Zaba.h"

namespace testing_support {

QPoint cellCorner(int index) { return QPoint(Listy[index]->X, Listy[index]->Y); }
// The cell squares are 64 pixels wide, so the centre lies 32 pixels right of and below the corner
// read from the pad.
QPoint cellCentre(int index) { return cellCorner(index) + QPoint(32, 32); }
QRect cellSquare(int index) { return QRect(cellCorner(index), QSize(64, 64)); }

void startGame(GameFixture& f, const std::function<int(int)>& stage)
{
    Form1->Timer1->onTimer = nullptr;
    f.draws.clear();
    // One scripted stage per pad 1..79, in index order; the new game must take every one, which
    // the check on an empty queue after NovahraClick enforces.
    for (int i = 1; i <= 79; ++i)
        f.draws.push_back(stage(i));
    Form1->NovahraClick();
    QVERIFY(f.draws.empty());
    // Draw limits and sleeps recorded while the game was set up are dropped, so a test sees only
    // its own.
    f.drawLimits.clear();
    f.sleeps.clear();
}

void setPad(int index, int stage, int content)
{
    TList* pad = Listy[index];
    pad->Stage = std::int8_t(stage);
    pad->Content = content;
    pad->Draw();
    // Pad 80 also gets ZlatoImage drawn through ZlatoMask at (512, 0) in the board buffer, before
    // the square is copied to the screen.
    if (index == 80)
        Form1->Kresli(512, 0, *BoardBuffer, ZlatoImage.get(), ZlatoMask.get());
    Form1->PlochaRepaint(cellSquare(index));
    // A frog or fly standing on the pad is drawn after the pad, so it stays on top.
    if (Zaba && PadAt(Zaba->X, Zaba->Y) == pad)
        Zaba->Kresli();
    if (Mucha && PadAt(Mucha->X, Mucha->Y) == pad)
        Mucha->Kresli();
}

void placeFrog(int index)
{
    Zaba->Zmaz();
    Zaba->X = cellCorner(index).x();
    Zaba->Y = cellCorner(index).y();
    Zaba->Kresli();
}

void placeFly(int index)
{
    // The +3 mark moves with the fly: with the fly on a pad of code 4 moved to a pad of code 1,
    // they become 1 and 4.
    if (TList* old = PadAt(Mucha->X, Mucha->Y))
        old->Content -= 3;
    Mucha->Zmaz();
    Mucha->X = cellCorner(index).x();
    Mucha->Y = cellCorner(index).y();
    Listy[index]->Content += 3;
    Mucha->Kresli();
}

void tick() { Form1->Timer1Timer(); }

std::vector<int> contents()
{
    std::vector<int> codes;
    for (TList* pad : Listy)
        codes.push_back(pad->Content);
    return codes;
}

struct AtMoment::State {
    std::function<bool()> moment;
    std::function<void()> action;
    bool done = false, cancelled = false;
};

namespace {
// Looks once at the next handling of events, and asks to look again at the one after. (Qt handles an event posted
// while it handles posted events at its next round, not in the same one.)
void lookAtNext(const std::shared_ptr<AtMoment::State>& state)
{
    // The state is captured by shared pointer, so a look still queued after the AtMoment is gone
    // reads only its cancelled flag.
    QMetaObject::invokeMethod(
        qApp,
        [state] {
            if (state->cancelled || state->done)
                return;
            if (!state->moment()) {
                lookAtNext(state);
                return;
            }
            state->done = true;
            state->action();
        },
        Qt::QueuedConnection);
}
} // namespace

AtMoment::AtMoment(std::function<bool()> moment, std::function<void()> action) : state_(std::make_shared<State>())
{
    state_->moment = std::move(moment);
    state_->action = std::move(action);
    lookAtNext(state_);
}

// Cancelled rather than freed: a queued look still holds the state and stops at its next run.
AtMoment::~AtMoment() { state_->cancelled = true; }

bool AtMoment::done() const { return state_->done; }

int screenDiffers(const QRect& region, const std::vector<QRect>& except)
{
    int count = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            // A pixel inside any of the except rectangles is skipped; their right and bottom edges
            // count as inside, as the region's do.
            bool skip = false;
            for (const QRect& r : except)
                skip = skip || r.contains(x, y);
            if (!skip && screenPixel(x, y) != boardPixel(x, y))
                ++count;
        }
    return count;
}

QRect captionArea() { return QRect(0, 120, 576, 140); }

} // namespace testing_support
