// The world a benchmark runs in: a temporary working folder with the rendered pictures, silent dialogs,
// a seeded random generator and waits that are counted instead of slept.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <random>

#include "support/TestSupport.h"

class BenchWorld {
public:
    // `windows` creates the main window and shows it (offscreen), so repaint requests cost what they cost.
    explicit BenchWorld(bool windows = true);
    ~BenchWorld();
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;

    // The main window and the high-score window; `show` shows the main window as the program does.
    void createWindows(bool show = true);
    void destroyWindows();
    // Waits really sleep again (the timer's period is measured on the game as it runs).
    void sleepForReal();
    // New game, then `ticks` ticks with the timer stopped: pads of every stage, frog and fly on the board.
    void startGameAndPlay(int ticks);
    // One tick as the timer would fire it; the frog is kept alive so no game over interrupts a series.
    void tick();

    QString path(const QString& relative) const { return fixture_.path(relative); }
    // Where the pictures came from: the rendered set of the build, or the generated set of the tests.
    static QString pictureSource();

    std::int64_t sleptMs = 0;

private:
    testing_support::GameFixture fixture_;
    std::mt19937 random_{20240613u};
    bool windows_ = false;
};
