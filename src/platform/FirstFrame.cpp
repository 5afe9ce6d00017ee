// The report of the first frame, asked for by the start-up benchmark.
#include "platform/FirstFrame.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace platform {

namespace {

struct Memory {
    long long rssKb = 0, pssKb = 0, anonKb = 0;
};

Memory readMemory()
{
    Memory memory;
    QFile file(QStringLiteral("/proc/self/smaps_rollup"));
    if (!file.open(QIODevice::ReadOnly))
        return memory;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2)
            continue;
        const long long kb = fields[1].toLongLong();
        if (fields[0] == "Rss:")
            memory.rssKb = kb;
        else if (fields[0] == "Pss:")
            memory.pssKb = kb;
        else if (fields[0] == "Anonymous:")
            memory.anonKb = kb;
    }
    return memory;
}

// Waits for the first paint of its widget; the report follows on the next turn of the event loop, once the
// painted frame has been flushed to the window system.
class FirstFrameWatcher : public QObject {
public:
    explicit FirstFrameWatcher(QWidget* shown) : QObject(shown), shown_(shown) { shown->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == shown_ && event->type() == QEvent::Paint && !pending_) {
            pending_ = true;
            QTimer::singleShot(0, this, [this] { report(); });
        }
        return false;
    }

private:
    void report()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const Memory memory = readMemory();
        const QWidget* window = shown_ ? shown_->window() : nullptr;
        int others = 0; // a message box among them
        for (const QWidget* w : QApplication::topLevelWidgets())
            others += w != window && w->isVisible() ? 1 : 0;
        std::printf("first-frame ns=%lld rss_kb=%lld pss_kb=%lld anon_kb=%lld window=%dx%d others=%d\n",
                    static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, memory.rssKb, memory.pssKb,
                    memory.anonKb, window ? window->width() : 0, window ? window->height() : 0, others);
        std::fflush(stdout);
        shown_->removeEventFilter(this);
        QCoreApplication::exit(0);
    }

    QPointer<QWidget> shown_;
    bool pending_ = false;
};

} // namespace

bool reportFirstFrameOnRequest(QWidget* shown)
{
    if (!shown || qEnvironmentVariableIsEmpty(kFirstFrameVariable))
        return false;
    new FirstFrameWatcher(shown);
    return true;
}

} // namespace platform
