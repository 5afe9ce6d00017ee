// What every test of the game needs: a scratch working folder with a picture set, scripted dialogs,
// scripted random draws, recorded waits, and the real windows.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "platform/Dialogs.h"
#include "platform/Sound.h"

namespace testing_support {

// Colours of the test picture set: every sprite is a plain square of its colour, seen through a mask
// that covers a centred square; a pixel at a cell's centre tells what is drawn there.
struct TestColours {
    static QRgb water() { return qRgb(0, 0, 200); }
    static QRgb pad(int stage) { return qRgb(0, 100 + 10 * stage, 0); }
    static QRgb frog() { return qRgb(250, 250, 0); }
    static QRgb fly() { return qRgb(20, 20, 20); }
    static QRgb cake() { return qRgb(200, 120, 40); }
    static QRgb heart() { return qRgb(230, 0, 60); }
    static QRgb gold() { return qRgb(255, 200, 0); }
};

// While it lives, the superuser's rights to read and search any file whatever its permissions are set aside for
// the calling thread, so that a file without read permission is as unreadable to a test run as root as it is to a
// player. For anyone else it changes nothing. active(): whether a file's permissions now hold for this thread.
class FilePermissionsHold {
public:
    FilePermissionsHold();
    ~FilePermissionsHold();
    FilePermissionsHold(const FilePermissionsHold&) = delete;
    FilePermissionsHold& operator=(const FilePermissionsHold&) = delete;
    bool active() const { return active_; }

private:
    bool active_ = false;
    bool restore_ = false;
    unsigned saved_[6] = {};
};

// Writes the whole test picture set below `dir` ("pictures/..."); returns the 56 relative paths written.
QStringList writePictureSet(const QString& dir);

// Message and input boxes that record what they were asked and answer from a script.
class ScriptedDialogs : public platform::Dialogs {
public:
    struct Input {
        QString caption, prompt, initial;
        int maxLength;
    };
    void message(const QString& text, platform::MessageIcon icon) override;
    QString inputBox(const QString& caption, const QString& prompt, const QString& initial, int maxLength) override;

    QStringList messages;
    std::vector<platform::MessageIcon> icons;
    std::vector<Input> inputs;
    // Answers for the input boxes in order; once empty, an input box answers as Cancel would (its initial text).
    std::deque<QString> answers;
    // Run inside a message box, as events would run inside its nested loop.
    std::function<void()> duringMessage;
    // Run inside an input box, before it answers.
    std::function<void()> duringInput;
};

// A working folder with a picture set, the seams installed, and the real windows created in it.
// It restores everything when it goes.
class GameFixture {
public:
    // `pictures` false leaves the folder without pictures (the test writes its own).
    explicit GameFixture(bool pictures = true, bool createWindows = true);
    ~GameFixture();
    GameFixture(const GameFixture&) = delete;
    GameFixture& operator=(const GameFixture&) = delete;

    void createWindows();
    QString path(const QString& relative) const { return dir_.filePath(relative); }

    ScriptedDialogs dialogs;
    // Scripted random draws; when empty, `fallback(n)` answers (by default 0).
    std::deque<int> draws;
    std::function<int(int)> fallback;
    std::vector<int> drawLimits; // the n of every draw, in order
    std::vector<int> sleeps;     // every wait, in milliseconds
    // Every sound effect the game asked for, with when: the frog's score and lives at that moment (0 before the
    // first game) and how many waits had passed.
    struct SoundAsked {
        platform::Effect effect;
        int score, lives;
        std::size_t sleepsBefore;
    };
    std::vector<SoundAsked> sounds;

private:
    QTemporaryDir dir_;
    QString oldCwd_;
    bool windows_ = false;
};

// A high-score list as (name, score) pairs, in order.
using ScoreEntries = std::vector<std::pair<QString, int>>;
// One 36-byte record of "toplist.dat" built byte by byte: the length byte, the name's bytes as given, zeros, and
// the score little-endian.
QByteArray scoreRecord(const QByteArray& name, qint32 score);
// Makes these entries the high-score list held in memory (the list must be empty), and reads that list back.
void holdScoreList(const ScoreEntries& entries);
ScoreEntries heldScoreList();

// Writes "toplist.dat" in the working folder with exactly these bytes (a failed write fails the test).
void writeScoreFile(const QByteArray& bytes);
// The bytes of "toplist.dat" in the working folder; empty when it cannot be read.
QByteArray readScoreFile();
// Full table number n: fifteen entries "hráč n", scores 16n + 15 down to 16n + 1, so the first score tells n;
// and the same table as "toplist.dat" must hold it, built byte by byte.
ScoreEntries numberedTable(int n);
QByteArray numberedTableBytes(int n);
// Everything in the working folder but "toplist.dat", hidden names too, sorted.
QStringList othersBesideScoreFile();

// A full disk, as far as this process can tell: while it stands, a file cannot grow beyond `bytes` and a write
// that would make it do so fails (the signal such a write raises is ignored). The old limit and signal handling
// come back with lift(), or at the latest when it goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    // Whether the limit was set.
    bool active() const { return active_; }
    // Puts the old limit back; false when that failed.
    bool lift();

private:
    unsigned long long oldCurrent_ = 0;
    bool active_ = false;
    bool lifted_ = false;
    void (*oldHandler_)(int) = nullptr;
};

// Shows the main window, brings it to the front and gives it the keyboard, as a player clicking on it would;
// false when the window did not become the active one.
[[nodiscard]] bool showAndFocus();

// For a test about what a process loads from its start (a library once loaded stays): true in a fresh process of
// this test program that runs only the current test function, where the test goes on. In the process that runs the
// whole program it starts that fresh one, fails the test when it fails, and returns false (the test ends there).
[[nodiscard]] bool inFreshProcess();

// What the window shows of the board: the board's part of the window as the window system holds it (its backing
// store), read after the pending events, painting among them, have run. A drawing the window is not told about
// is not in it. Shows the window first when it is hidden.
QImage shownBoard();
inline QRgb shownPixel(const QImage& shown, int x, int y) { return shown.pixel(x, y) | 0xff000000u; }

// The colour of one pixel of the screen image.
QRgb screenPixel(int x, int y);
QRgb boardPixel(int x, int y);

} // namespace testing_support
