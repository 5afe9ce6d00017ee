// Start-up work on a second thread, handed over once each.
#include "platform/Preload.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#ifdef __unix__
#include <dlfcn.h>
#endif

#include "platform/Bitmap24.h"
#include "platform/Canvas.h"

namespace platform {

namespace {

// fontconfig reads its configuration and the caches of every font folder the first time it is asked anything.
// The toolkit asks at the first text it measures; done here, that wait is spent while the window system is still
// being reached. fontconfig keeps one configuration for the whole process and sets it up safely from any thread.
// Looked up at run time: the toolkit's own library brings fontconfig in where it uses it, and nothing is done
// where it does not.
void prepareFontconfig()
{
#ifdef __unix__
    using Init = int (*)();
    if (auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit")))
        init();
#endif
}

} // namespace

struct Preload::State {
    enum Stage { Fonts, Surfaces, Pictures, Stages };

    QStringList paths;
    int width = 0, height = 0, surfaceCount = 0;

    std::mutex mutex;
    std::condition_variable ready;
    bool done[Stages] = {};
    std::vector<QImage> surfaces;
    std::vector<QImage> pictures;
    std::vector<bool> readOk, taken;
    std::thread worker;

    void complete(Stage stage)
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            done[stage] = true;
        }
        ready.notify_all();
    }
    void await(std::unique_lock<std::mutex>& lock, Stage stage)
    {
        ready.wait(lock, [&] { return done[stage]; });
    }

    void work()
    {
        prepareFontconfig();
        complete(Fonts);
        std::vector<QImage> made;
        for (int i = 0; i < surfaceCount; ++i)
            made.push_back(makeNewSurface(width, height));
        {
            const std::lock_guard<std::mutex> lock(mutex);
            surfaces = std::move(made);
        }
        complete(Surfaces);
        std::vector<QImage> read(size_t(paths.size()));
        std::vector<bool> ok(size_t(paths.size()));
        for (qsizetype i = 0; i < paths.size(); ++i)
            // Read through const: the main thread reads the same list meanwhile, and a non-const [] would detach it.
            ok[size_t(i)] = readBitmap24File(std::as_const(paths)[i], read[size_t(i)]);
        {
            const std::lock_guard<std::mutex> lock(mutex);
            pictures = std::move(read);
            readOk = std::move(ok);
            taken.assign(pictures.size(), false);
        }
        complete(Pictures);
    }
};

namespace {
// The live preload, touched by the main thread only.
Preload::State* current = nullptr;
} // namespace

Preload::Preload(const QStringList& pictures, int surfaces, int width, int height)
    : state_(std::make_shared<State>())
{
    state_->paths = pictures;
    state_->surfaceCount = surfaces;
    state_->width = width;
    state_->height = height;
    try {
        state_->worker = std::thread([state = state_] { state->work(); });
    } catch (const std::system_error&) {
        // No second thread to be had: nothing is prepared, and everything is made and read as always.
        for (bool& stage : state_->done)
            stage = true;
    }
    current = state_.get();
}

Preload::~Preload() { finish(); }

void Preload::waitForFonts()
{
    std::unique_lock<std::mutex> lock(state_->mutex);
    state_->await(lock, State::Fonts);
}

void Preload::finish()
{
    if (state_->worker.joinable())
        state_->worker.join();
    if (current == state_.get())
        current = nullptr;
    state_->surfaces.clear();
    state_->pictures.clear();
}

bool takePreloadedSurface(int width, int height, QImage& surface)
{
    Preload::State* state = current;
    if (!state || width != state->width || height != state->height || state->surfaceCount == 0)
        return false;
    std::unique_lock<std::mutex> lock(state->mutex);
    state->await(lock, Preload::State::Surfaces);
    if (state->surfaces.empty())
        return false;
    surface = std::move(state->surfaces.back());
    state->surfaces.pop_back();
    return !surface.isNull();
}

bool takePreloadedPicture(const QString& path, QImage& picture)
{
    Preload::State* state = current;
    if (!state)
        return false;
    const qsizetype index = state->paths.indexOf(path);
    if (index < 0)
        return false;
    std::unique_lock<std::mutex> lock(state->mutex);
    state->await(lock, Preload::State::Pictures);
    const size_t i = size_t(index);
    if (i >= state->taken.size() || state->taken[i] || !state->readOk[i])
        return false;
    state->taken[i] = true;
    picture = std::move(state->pictures[i]);
    state->pictures[i] = QImage();
    return true;
}

} // namespace platform
