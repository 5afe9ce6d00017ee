// Start-up work that needs no window system, done on a second thread while the application object and the
// connection to the window system are being made: fontconfig's configuration and font caches, the board-sized
// surfaces, and the picture files read at start-up.
//
// While a Preload lives, makeSurface() and loadBitmap24() hand out what it prepared, each thing once, waiting for
// it if it is not ready yet; anything it has not got (another size, another file, a file it could not read) is
// made or read as always, so every failure is still met, and reported, where start-up meets it. Without a
// Preload nothing changes.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

class Preload {
public:
    // Starts the work at once. `pictures` are read relative to the current folder, which must not change while
    // the preload lives; `surfaces` white surfaces of `width` x `height` are made.
    Preload(const QStringList& pictures, int surfaces, int width, int height);
    // Waits for the work and drops whatever was not taken.
    ~Preload();
    Preload(const Preload&) = delete;
    Preload& operator=(const Preload&) = delete;

    // Waits until fontconfig is set up: before the first text is measured, so that it is not set up twice.
    void waitForFonts();
    // Waits for the work and drops whatever was not taken: start-up is over.
    void finish();

    struct State;

private:
    std::shared_ptr<State> state_;
};

// Called by makeSurface and loadBitmap24: true and the prepared thing when a live preload holds one.
bool takePreloadedSurface(int width, int height, QImage& surface);
bool takePreloadedPicture(const QString& path, QImage& picture);

} // namespace platform
