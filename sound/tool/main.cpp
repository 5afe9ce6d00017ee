// The game's sound effects are made here, at build time, from the text in sound/effects.txt: each effect is a row
// of parts (tones with a glide, noise through a sweeping low-pass filter, rests), written as 16-bit mono WAV files.
//
//   kvakovisko_synth SOURCE OUTDIR      writes OUTDIR/NAME.wav for every effect of SOURCE
//
// A source with a fault (an unknown wave, a missing or wrong number, a level past full scale) is refused with its
// line number and nothing is written.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every length in ms becomes a whole number of samples at this rate, and every frequency must stay
// below half of it (11025 Hz); for example 100 ms gives lround(100 * 22050 / 1000) = 2205 samples.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
// The sum of all of an effect's part lengths, rests included, may not pass this; parse checks it
// only after the whole source is read.
constexpr double kLongestMs = 3000;

// A rest fills only ms; every other field of a rest stays 0.
struct Part {
    std::string wave; // sine, square, triangle, buzz, noise, rest
    double fromHz = 0, toHz = 0, ms = 0, level = 0;
};

struct Effect {
    std::string name;
    int line = 0;
    std::vector<Part> parts;
};

struct Failure {
    int line;
    std::string what;
};

// Accepts a word only when all of it is the number: "12ms" stops end at 'm' and fails, a value out
// of range sets errno, and "nan" or "inf" parse but fail isfinite.
bool number(const std::string& text, double& value)
{
    char* end = nullptr;
    // strtod sets errno only on failure, so a stale value from an earlier call would refuse a good
    // number.
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && end && *end == '\0' && end != text.c_str() && std::isfinite(value);
}

std::vector<Effect> parse(std::istream& in)
{
    std::vector<Effect> effects;
    std::string text;
    // Lines count from 1 for the messages; text after '#' is dropped and words split on white
    // space, so blank and comment-only lines are skipped.
    for (int line = 1; std::getline(in, text); ++line) {
        if (const auto hash = text.find('#'); hash != std::string::npos)
            text.erase(hash);
        std::istringstream words(text);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty())
            continue;
        if (w[0] == "effect") {
            if (w.size() != 2)
                throw Failure{line, "\"effect\" takes one name"};
            // The name becomes OUTDIR/NAME.wav, so only a to z is allowed; a word is never empty,
            // so the name is not either.
            for (char c : w[1])
                if (!(c >= 'a' && c <= 'z'))
                    throw Failure{line, "an effect's name is small letters a to z"};
            for (const Effect& e : effects)
                if (e.name == w[1])
                    throw Failure{line, "effect \"" + w[1] + "\" is there already"};
            effects.push_back({w[1], line, {}});
            continue;
        }
        // A part always belongs to the most recent "effect" line.
        if (effects.empty())
            throw Failure{line, "a part before any \"effect\""};
        Part part;
        part.wave = w[0];
        if (part.wave == "rest") {
            if (w.size() != 2 || !number(w[1], part.ms))
                throw Failure{line, "\"rest\" takes its length in ms"};
        } else if (part.wave == "sine" || part.wave == "square" || part.wave == "triangle" || part.wave == "buzz" ||
                   part.wave == "noise") {
            if (w.size() != 5 || !number(w[1], part.fromHz) || !number(w[2], part.toHz) || !number(w[3], part.ms) ||
                !number(w[4], part.level))
                throw Failure{line, "a part is WAVE FROM_HZ TO_HZ MS LEVEL"};
            // kRate / 2 is the integer 11025; both ends must be positive because render divides
            // toHz by fromHz and raises that ratio to a power.
            if (part.fromHz <= 0 || part.toHz <= 0 || part.fromHz >= kRate / 2 || part.toHz >= kRate / 2)
                throw Failure{line, "frequencies lie between 0 and half the sample rate"};
            if (part.level <= 0 || part.level > 1)
                throw Failure{line, "the level lies above 0 and at most 1"};
        } else {
            throw Failure{line, "unknown wave \"" + part.wave + "\""};
        }
        // This holds for rests too; a very short part may still round to 0 samples in render and
        // then adds nothing.
        if (part.ms <= 0)
            throw Failure{line, "a part lasts longer than 0 ms"};
        effects.back().parts.push_back(part);
    }
    // Emptiness and total length can only be judged once all parts are in, so these faults point
    // at the effect's own line.
    for (const Effect& e : effects) {
        if (e.parts.empty())
            throw Failure{e.line, "effect \"" + e.name + "\" has no parts"};
        double ms = 0;
        for (const Part& p : e.parts)
            ms += p.ms;
        if (ms > kLongestMs)
            throw Failure{e.line, "effect \"" + e.name + "\" lasts longer than 3 s"};
    }
    if (effects.empty())
        throw Failure{0, "no effects"};
    return effects;
}

// A small deterministic generator: the same source always makes the same files.
struct Noise {
    // A 32-bit xorshift with shifts 13, 17 and 5; a nonzero state never becomes zero. Each render
    // makes a fresh one, so an effect's noise does not depend on the effects before it.
    std::uint32_t state = 0x2545F491u;
    double next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The state spans 1 to 2^32 - 1, so the result lies from just above -1 to just below 1.
        return double(state) / 2147483648.0 - 1.0;
    }
};

// The loudness of a part over its length: a 4 ms rise, then a fall to silence over its last 40 % (tones), or all
// along it (noise), so no part starts or stops with a click.
double envelope(const Part& part, double t, double length)
{
    // The rise is 4 ms but never more than a quarter of the part: a 10 ms part rises over 2.5 ms.
    const double attack = std::min(0.004, length / 4);
    const double rise = t < attack ? t / attack : 1.0;
    if (part.wave == "noise")
        return rise * std::pow(1.0 - t / length, 2.0);
    const double releaseStart = 0.6 * length;
    // For a 0.1 s tone the fall starts at 0.06 s; at t = 0.08 s it is (0.1 - 0.08) / 0.04 = 0.5.
    const double fall = t < releaseStart ? 1.0 : (length - t) / (length - releaseStart);
    return rise * std::max(0.0, fall);
}

std::vector<double> render(const Effect& effect)
{
    std::vector<double> samples;
    Noise noise;
    for (const Part& part : effect.parts) {
        // Length is taken from the rounded count, so t, which reaches at most (count - 1) / kRate,
        // always stays below it and the glide and envelope end at the part's last sample.
        const int count = int(std::lround(part.ms * kRate / 1000.0));
        const double length = double(count) / kRate;
        // Phase and filter start from 0 in each part.
        double phase = 0, filtered = 0;
        for (int i = 0; i < count; ++i) {
            const double t = double(i) / kRate;
            if (part.wave == "rest") {
                samples.push_back(0);
                continue;
            }
            // An exponential glide sounds even from low notes to high ones.
            const double hz = part.fromHz * std::pow(part.toHz / part.fromHz, t / length);
            double value = 0;
            if (part.wave == "noise") {
                // A one-pole low-pass whose cutoff follows the glide: at 1000 Hz, a = 1 -
                // exp(-2π·1000/22050) ≈ 0.248. Filtering takes away level, so it is raised by 2.5
                // and clamped to ±1.
                const double a = 1.0 - std::exp(-2.0 * kPi * hz / kRate);
                filtered += a * (noise.next() - filtered);
                value = std::clamp(filtered * 2.5, -1.0, 1.0);
            } else {
                // Phase counts cycles, kept in [0, 1): at 441 Hz it gains 0.02 a sample, one cycle
                // every 50 samples.
                phase += hz / kRate;
                phase -= std::floor(phase);
                if (part.wave == "sine")
                    value = std::sin(2 * kPi * phase);
                else if (part.wave == "square")
                    value = (phase < 0.5 ? 1.0 : -1.0) * 0.6;
                else if (part.wave == "triangle")
                    value = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
                else // buzz: a saw with a 28 Hz flutter, as wings beat
                    value = (2 * phase - 1) * 0.7 * (0.65 + 0.35 * std::sin(2 * kPi * 28 * t));
            }
            samples.push_back(value * part.level * envelope(part, t, length));
        }
    }
    return samples;
}

// WAV stores its numbers little-endian, low byte first.
void put16(std::ofstream& out, std::uint16_t v) { out.put(char(v & 0xff)).put(char(v >> 8)); }
void put32(std::ofstream& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.put(char((v >> (8 * i)) & 0xff));
}

bool writeWav(const std::string& path, const std::vector<double>& samples)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Two bytes per 16-bit mono sample; at most 3 s is 66150 samples, 132300 bytes.
    const std::uint32_t data = std::uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts what follows it: "WAVE" (4), the fmt chunk header and body (8 + 16) and
    // the data chunk header (8) make 36, plus the samples.
    put32(out, 36 + data);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, kRate);
    // Byte rate and block align for one channel of 2-byte samples.
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, data);
    for (double s : samples)
        put16(out, std::uint16_t(std::int16_t(std::lround(std::clamp(s, -1.0, 1.0) * 32767))));
    // The stream's state reports a failed open or any failed write.
    return bool(out);
}

} // namespace

int main(int argc, char** argv)
{
    // Exit status 2 for wrong usage, 1 for a source or file fault.
    if (argc != 3) {
        std::cerr << "usage: kvakovisko_synth SOURCE OUTDIR\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    std::vector<Effect> effects;
    try {
        effects = parse(in);
    } catch (const Failure& f) {
        std::cerr << argv[1] << ":" << f.line << ": " << f.what << "\n";
        return 1;
    }
    // Every effect is rendered and measured before any file is written, so a refused source leaves
    // OUTDIR as it was.
    std::vector<std::vector<double>> rendered;
    for (const Effect& e : effects) {
        rendered.push_back(render(e));
        double peak = 0;
        for (double s : rendered.back())
            peak = std::max(peak, std::abs(s));
        if (peak > 1.0) {
            std::cerr << argv[1] << ":" << e.line << ": effect \"" << e.name << "\" is louder than full scale\n";
            return 1;
        }
    }
    for (std::size_t i = 0; i < effects.size(); ++i) {
        // OUTDIR must already exist; it is not created here.
        const std::string path = std::string(argv[2]) + "/" + effects[i].name + ".wav";
        if (!writeWav(path, rendered[i])) {
            std::cerr << path << ": cannot be written\n";
            return 1;
        }
        // The length shown is the one rendered, from the sample count after rounding.
        std::printf("%-8s %5.0f ms\n", effects[i].name.c_str(), 1000.0 * double(rendered[i].size()) / kRate);
    }
    return 0;
}
