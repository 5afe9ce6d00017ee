// A sound server of the tests' own, to hear what the game plays: PulseAudio with one null sink, in a private
// folder, started by the test and stopped by its process id; what reaches the sink is recorded from its monitor.
// Also the reader of the 16-bit PCM WAV files the effects are made as.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace testing_support {

// A 16-bit PCM WAV file.
struct Wav {
    int rate = 0, channels = 0, bits = 0;
    std::vector<qint16> samples;
};
// Reads a whole 16-bit PCM WAV file's bytes; false when they are not one.
bool readWav(const QByteArray& bytes, Wav& wav);

// The part of `samples` louder than `threshold`: from the first such sample to the last, in samples (0: none).
struct Audible {
    std::size_t first = 0, length = 0;
    int peak = 0;
};
Audible audiblePart(const std::vector<qint16>& samples, int threshold);

class SoundServer {
public:
    // Every recording is 16-bit mono at this rate.
    static constexpr int kRate = 44100;

    // Starts the server and waits until it answers; running() tells whether it did, error() why not.
    SoundServer();
    // Stops a recording and the server, each by its process id.
    ~SoundServer();
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    bool running() const { return running_; }
    QString error() const { return error_; }
    // The server's address for PULSE_SERVER.
    QString address() const;

    // Starts recording what the sink plays; false (and error()) when the recorder did not start.
    bool startRecording();
    // Stops the recording and returns its samples.
    std::vector<qint16> stopRecording();

private:
    bool ask(const QStringList& arguments, QByteArray* output = nullptr);
    QProcessEnvironment environment() const;

    QTemporaryDir dir_;
    QProcess server_;
    std::unique_ptr<QProcess> recorder_;
    QByteArray recorded_;
    bool running_ = false;
    QString error_;
};

} // namespace testing_support
