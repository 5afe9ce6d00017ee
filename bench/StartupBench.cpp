// kvakovisko_startup_bench: what a player waits for at start-up, beside a bare Qt window of the same size.
// Each run is a fresh process, from the fork before exec to the first frame of the intro handed to the window
// system, as the program itself reports it on request (platform/FirstFrame.h); the memory is read by the program
// at that moment. The game and the bare window take turns, in alternating order, so a busy machine weighs on both
// alike. Offscreen always; under xcb too when an Xvfb can be started. Both programs get a session bus of their own,
// as on a desktop (a private dbus-daemon, when there is one): without any, the D-Bus library's fallback forks a
// helper from inside each program under X, and the fork, not the program, decides much of the time.
//
//   kvakovisko_startup_bench [--runs N] [--warmup N] [--platforms offscreen,xcb] [--game PATH] [--bare PATH]
//                            [--pictures DIR] [--no-session-bus]
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Sample {
    double ms = 0;
    long long rssKb = 0, pssKb = 0, anonKb = 0;
    int width = 0, height = 0;
};

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

long long field(const std::string& line, const char* name)
{
    const std::string key = std::string(" ") + name + "=";
    const size_t at = (" " + line).find(key);
    return at == std::string::npos ? -1 : std::atoll(line.c_str() + at + key.size() - 1);
}

// The environment of a child: ours, with the platform, the display, the session bus and the report request set.
std::vector<std::string> childEnvironment(const std::string& platform, const std::string& display,
                                          const std::string& bus)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("QT_QPA_PLATFORM=", 0) == 0 || entry.rfind("DISPLAY=", 0) == 0 ||
            entry.rfind("KVAKOVISKO_REPORT_FIRST_FRAME=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
            entry.rfind("DBUS_SESSION_BUS_ADDRESS=", 0) == 0)
            continue;
        env.push_back(entry);
    }
    env.push_back("QT_QPA_PLATFORM=" + platform);
    env.push_back("KVAKOVISKO_REPORT_FIRST_FRAME=1");
    if (!display.empty())
        env.push_back("DISPLAY=" + display);
    if (!bus.empty())
        env.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus);
    return env;
}

// One start: fork, exec in `folder`, read the report line, wait for the end. Nothing on failure.
std::optional<Sample> runOnce(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                              const std::string& folder)
{
    std::vector<char*> args, envp;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0)
        return std::nullopt;
    const long long start = monotonicNs();
    const pid_t pid = fork();
    if (pid < 0)
        return std::nullopt;
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        const int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0)
            dup2(devnull, STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        execve(args[0], args.data(), envp.data());
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[512];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0)
            text.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);

    const size_t at = text.find("first-frame ");
    if (at == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    const std::string line = text.substr(at, text.find('\n', at) - at);
    Sample sample;
    sample.ms = double(field(line, "ns") - start) / 1e6;
    sample.rssKb = field(line, "rss_kb");
    sample.pssKb = field(line, "pss_kb");
    sample.anonKb = field(line, "anon_kb");
    const size_t w = line.find("window=");
    if (w != std::string::npos)
        std::sscanf(line.c_str() + w, "window=%dx%d", &sample.width, &sample.height);
    return sample;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double quantile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[size_t(q * double(v.size() - 1) + 0.5)];
}

template <typename F>
std::vector<double> column(const std::vector<Sample>& samples, F pick)
{
    std::vector<double> values;
    for (const Sample& s : samples)
        values.push_back(pick(s));
    return values;
}

// A helper program of our own (an Xvfb, a dbus-daemon) that tells on a pipe, in one line, where it can be reached;
// stopped by its pid at the end.
struct Helper {
    pid_t pid = -1;
    std::string told;

    // `args` with "{fd}" where the number of the pipe to write to goes.
    bool start(const std::vector<std::string>& args)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        std::vector<std::string> filled;
        for (std::string a : args) {
            const size_t at = a.find("{fd}");
            if (at != std::string::npos)
                a.replace(at, 4, std::to_string(fds[1]));
            filled.push_back(a);
        }
        std::vector<char*> argv;
        for (std::string& a : filled)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        pid = fork();
        if (pid < 0)
            return false;
        if (pid == 0) {
            close(fds[0]);
            const int devnull = open("/dev/null", O_WRONLY);
            if (devnull >= 0) {
                dup2(devnull, STDOUT_FILENO);
                dup2(devnull, STDERR_FILENO);
            }
            execvp(argv[0], argv.data());
            _exit(127);
        }
        close(fds[1]);
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            told += c;
        close(fds[0]);
        if (told.empty()) {
            stop();
            return false;
        }
        return true;
    }
    void stop()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }
    ~Helper() { stop(); }
};

// An Xvfb on a display it picks itself.
bool startXvfb(Helper& xvfb, std::string& display)
{
    if (!xvfb.start({"Xvfb", "-displayfd", "{fd}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}))
        return false;
    display = ":" + xvfb.told;
    return true;
}

// A session bus (dbus-daemon) on an address it picks itself.
bool startSessionBus(Helper& bus, std::string& address)
{
    if (!bus.start({"dbus-daemon", "--session", "--nofork", "--print-address={fd}"}))
        return false;
    address = bus.told;
    return true;
}

std::string loadAverage()
{
    FILE* f = std::fopen("/proc/loadavg", "r");
    if (!f)
        return "?";
    char line[128] = {0};
    const bool ok = std::fgets(line, sizeof line, f) != nullptr;
    std::fclose(f);
    std::string text = ok ? line : "?";
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

void usage()
{
    std::fprintf(stderr, "usage: kvakovisko_startup_bench [--runs N] [--warmup N] [--platforms offscreen,xcb] "
                         "[--game PATH] [--bare PATH] [--pictures DIR] [--no-session-bus]\n");
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 40, warmup = 3;
    std::string platforms = "offscreen,xcb";
    const fs::path here = fs::canonical("/proc/self/exe").parent_path();
    std::string game = (here / "kvakovisko").string();
    std::string bare = (here / "kvakovisko_bare_window").string();
    std::string pictures = (here / "pictures").string();
    bool sessionBus = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--runs" && hasValue)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--warmup" && hasValue)
            warmup = std::max(0, std::atoi(argv[++i]));
        else if (a == "--platforms" && hasValue)
            platforms = argv[++i];
        else if (a == "--game" && hasValue)
            game = argv[++i];
        else if (a == "--bare" && hasValue)
            bare = argv[++i];
        else if (a == "--pictures" && hasValue)
            pictures = argv[++i];
        else if (a == "--no-session-bus")
            sessionBus = false;
        else {
            usage();
            return 2;
        }
    }
    // The programs run in a folder of their own, so paths given relative to here are made absolute first.
    game = fs::absolute(game).string();
    bare = fs::absolute(bare).string();
    if (!fs::is_directory(pictures)) {
        std::fprintf(stderr, "no picture set at %s (build the pictures target)\n", pictures.c_str());
        return 1;
    }

    // The game's working folder: a copy of the pictures, and no score file (start-up reads none).
    char folderTemplate[] = "/tmp/kvakovisko-startup-XXXXXX";
    if (!mkdtemp(folderTemplate)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string folder = folderTemplate;
    fs::copy(pictures, fs::path(folder) / "pictures", fs::copy_options::recursive);

    std::printf("start-up to the first frame, %d runs of each after %d warm-up runs, alternating\n", runs, warmup);
    std::printf("load average before: %s\n", loadAverage().c_str());
    Helper bus;
    std::string busAddress;
    if (sessionBus && startSessionBus(bus, busAddress))
        std::printf("session bus: a private dbus-daemon, as on a desktop\n");
    else
        std::printf("session bus: none%s\n", sessionBus ? " (no dbus-daemon could be started)" : "");
    int failures = 0;
    size_t from = 0;
    while (from <= platforms.size()) {
        const size_t comma = std::min(platforms.find(',', from), platforms.size());
        const std::string platform = platforms.substr(from, comma - from);
        from = comma + 1;
        if (platform.empty())
            continue;
        Helper xvfb;
        std::string display;
        if (platform == "xcb" && !startXvfb(xvfb, display)) {
            std::printf("\n[xcb] skipped: no Xvfb could be started\n");
            continue;
        }
        const std::vector<std::string> env = childEnvironment(platform, display, busAddress);

        // The bare window takes the size the game's window has on this platform.
        std::optional<Sample> probe = runOnce({game}, env, folder);
        if (!probe) {
            std::printf("\n[%s] the game gave no first-frame report\n", platform.c_str());
            ++failures;
            continue;
        }
        const std::vector<std::string> bareArgs = {bare, std::to_string(probe->width), std::to_string(probe->height)};

        std::vector<Sample> gameSamples, bareSamples;
        int failed = 0;
        for (int round = 0; round < warmup + runs; ++round) {
            // Alternating order: game first in even rounds, bare first in odd ones.
            for (int turn = 0; turn < 2; ++turn) {
                const bool isGame = (turn == 0) == (round % 2 == 0);
                const std::optional<Sample> s = isGame ? runOnce({game}, env, folder) : runOnce(bareArgs, env, folder);
                if (!s) {
                    ++failed;
                    continue;
                }
                if (round >= warmup)
                    (isGame ? gameSamples : bareSamples).push_back(*s);
            }
        }
        if (gameSamples.empty() || bareSamples.empty()) {
            std::printf("\n[%s] no runs succeeded\n", platform.c_str());
            ++failures;
            continue;
        }
        failures += failed;

        auto ms = [](const Sample& s) { return s.ms; };
        auto mb = [](long long kb) { return double(kb) / 1024.0; };
        const double gameMs = median(column(gameSamples, ms)), bareMs = median(column(bareSamples, ms));
        const double gameRss = mb(median(column(gameSamples, [](const Sample& s) { return double(s.rssKb); })));
        const double bareRss = mb(median(column(bareSamples, [](const Sample& s) { return double(s.rssKb); })));
        const double gamePss = mb(median(column(gameSamples, [](const Sample& s) { return double(s.pssKb); })));
        const double barePss = mb(median(column(bareSamples, [](const Sample& s) { return double(s.pssKb); })));
        const double gameAnon = mb(median(column(gameSamples, [](const Sample& s) { return double(s.anonKb); })));
        const double bareAnon = mb(median(column(bareSamples, [](const Sample& s) { return double(s.anonKb); })));

        std::printf("\n[%s] window %d x %d, %zu + %zu runs%s\n", platform.c_str(), probe->width, probe->height,
                    gameSamples.size(), bareSamples.size(), failed ? " (some failed)" : "");
        std::printf("  %-12s %10s %10s %10s %10s %10s %10s\n", "", "median ms", "q1 ms", "q3 ms", "RSS MB", "PSS MB",
                    "anon MB");
        std::printf("  %-12s %10.1f %10.1f %10.1f %10.1f %10.1f %10.1f\n", "game", gameMs,
                    quantile(column(gameSamples, ms), 0.25), quantile(column(gameSamples, ms), 0.75), gameRss, gamePss,
                    gameAnon);
        std::printf("  %-12s %10.1f %10.1f %10.1f %10.1f %10.1f %10.1f\n", "bare window", bareMs,
                    quantile(column(bareSamples, ms), 0.25), quantile(column(bareSamples, ms), 0.75), bareRss, barePss,
                    bareAnon);
        std::printf("  start-up ratio %.2f (goal <= 1.25); RSS +%.1f MB (goal <= +6), PSS +%.1f MB, anon +%.1f MB\n",
                    gameMs / bareMs, gameRss - bareRss, gamePss - barePss, gameAnon - bareAnon);
    }
    std::printf("\nload average after: %s\n", loadAverage().c_str());
    fs::remove_all(folder);
    return failures ? 1 : 0;
}
