// The tests' own sound server and the recording of its sink.
#include "support/SoundServer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cstdlib>

namespace testing_support {

namespace {
// The null sink's name, used in the server's start script and, with .monitor appended, as the
// source parec records from.
const QString kSink = QStringLiteral("kvakovisko_test");
}

bool readWav(const QByteArray& b, Wav& wav)
{
    auto u32 = [&](int at) { return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16 | quint32(quint8(b[at + 3])) << 24; };
    auto u16 = [&](int at) { return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8); };
    // Only the plain 44-byte PCM layout is accepted: the RIFF size must be the file size minus 8,
    // the fmt chunk 16 bytes, the format 1 and the data size everything after byte 44; a 48-byte
    // file thus needs RIFF size 40 and data size 4, and yields two samples.
    if (b.size() < 44 || !b.startsWith("RIFF") || b.mid(8, 8) != "WAVEfmt " || b.mid(36, 4) != "data")
        return false;
    if (u32(4) != quint32(b.size() - 8) || u32(16) != 16 || u16(20) != 1 || u32(40) != quint32(b.size() - 44))
        return false;
    wav.channels = u16(22);
    wav.rate = int(u32(24));
    wav.bits = u16(34);
    wav.samples.clear();
    // Samples are read as signed 16-bit little-endian pairs; an odd last byte is left out.
    for (int at = 44; at + 1 < b.size(); at += 2)
        wav.samples.push_back(qint16(u16(at)));
    return true;
}

// The peak covers every sample; first and length span the first to the last sample louder than the
// threshold, quieter ones between included: {0, 50, -300, 0, 400, 20} with threshold 100 gives
// first 2, length 3, peak 400. With none louder, length is 0.
Audible audiblePart(const std::vector<qint16>& samples, int threshold)
{
    Audible a;
    std::size_t last = 0;
    bool any = false;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const int level = std::abs(int(samples[i]));
        a.peak = std::max(a.peak, level);
        if (level > threshold) {
            if (!any)
                a.first = i;
            any = true;
            last = i;
        }
    }
    a.length = any ? last - a.first + 1 : 0;
    return a;
}

SoundServer::SoundServer()
{
    const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    // Each of the three tools is needed; without one, error_ explains and running_ stays false, so
    // startRecording refuses.
    if (pulseaudio.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty()) {
        error_ = QStringLiteral("pulseaudio, pactl or parec is not installed (packages pulseaudio, pulseaudio-utils)");
        return;
    }
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no private folder: ") + dir_.errorString();
        return;
    }
    // Only what the tests need: one sink that plays into nothing, and the server's socket in the private folder.
    QFile script(dir_.filePath(QStringLiteral("server.pa")));
    if (!script.open(QIODevice::WriteOnly)) {
        error_ = script.errorString();
        return;
    }
    // auth-anonymous lets pactl and parec connect over the socket without a cookie file; the sink
    // runs at kRate, the same rate parec asks for.
    script.write(QStringLiteral("load-module module-null-sink sink_name=%1 rate=%2 channels=2\n"
                                "set-default-sink %1\n"
                                "load-module module-native-protocol-unix socket=%3 auth-anonymous=1\n")
                     .arg(kSink)
                     .arg(kRate)
                     .arg(dir_.filePath(QStringLiteral("native")))
                     .toUtf8());
    script.close();
    server_.setProcessEnvironment(environment());
    // Server output and errors go together into server.log, whose tail is quoted when the server
    // never answers.
    server_.setProcessChannelMode(QProcess::MergedChannels);
    server_.setStandardOutputFile(dir_.filePath(QStringLiteral("server.log")));
    // -n: no configured script; as root it warns and goes on, which is what a build server needs.
    server_.start(pulseaudio, {QStringLiteral("-n"), QStringLiteral("-F"), script.fileName(), QStringLiteral("--daemonize=no"),
                               QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                               QStringLiteral("--realtime=no"), QStringLiteral("--high-priority=no"),
                               QStringLiteral("--log-target=stderr")});
    if (!server_.waitForStarted(10000)) {
        error_ = QStringLiteral("pulseaudio did not start: ") + server_.errorString();
        return;
    }
    // A started process is not yet a listening server: pactl info is tried every 100 ms for up to
    // 15 seconds, and the wait ends early if the server exits.
    const QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired() && server_.state() == QProcess::Running) {
        if (ask({QStringLiteral("info")})) {
            running_ = true;
            return;
        }
        QThread::msleep(100);
    }
    QFile log(dir_.filePath(QStringLiteral("server.log")));
    log.open(QIODevice::ReadOnly);
    error_ = QStringLiteral("pulseaudio did not answer: ") + QString::fromLocal8Bit(log.readAll().right(2000));
}

SoundServer::~SoundServer()
{
    if (recorder_)
        stopRecording();
    if (server_.state() != QProcess::NotRunning) {
        server_.terminate(); // by its process id
        if (!server_.waitForFinished(5000)) {
            server_.kill();
            server_.waitForFinished(5000);
        }
    }
}

QString SoundServer::address() const { return QStringLiteral("unix:") + dir_.filePath(QStringLiteral("native")); }

QProcessEnvironment SoundServer::environment() const
{
    // Everything of the server's in the private folder, nothing of a desktop session's.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // These variables would point the server, pactl or parec at a desktop session's server, sink,
    // bus or display; removing them and moving HOME and the runtime, config and state paths into
    // the private folder keeps every run to its own server.
    for (const QString& name : {QStringLiteral("PULSE_SERVER"), QStringLiteral("PULSE_SINK"), QStringLiteral("PULSE_SOURCE"),
                                QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("DISPLAY")})
        env.remove(name);
    env.insert(QStringLiteral("HOME"), dir_.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), dir_.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("PULSE_STATE_PATH"), dir_.filePath(QStringLiteral("state")));
    return env;
}

bool SoundServer::ask(const QStringList& arguments, QByteArray* output)
{
    QProcess pactl;
    pactl.setProcessEnvironment(environment());
    pactl.start(QStringLiteral("pactl"), QStringList{QStringLiteral("-s"), address()} + arguments);
    // A pactl that hangs is killed after five seconds and counts as a failure; output is only
    // collected from a run that finished.
    if (!pactl.waitForFinished(5000)) {
        pactl.kill();
        pactl.waitForFinished();
        return false;
    }
    if (output)
        *output = pactl.readAllStandardOutput();
    // Success needs a normal exit with code 0.
    return pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0;
}

bool SoundServer::startRecording()
{
    if (!running_)
        return false;
    recorded_.clear();
    recorder_ = std::make_unique<QProcess>();
    recorder_->setProcessEnvironment(environment());
    // Chunks are appended when the output signal comes, which happens only while events are
    // handled or inside a waitFor call; stopRecording collects whatever is left.
    QObject::connect(recorder_.get(), &QProcess::readyReadStandardOutput, recorder_.get(),
                     [this] { recorded_ += recorder_->readAllStandardOutput(); });
    // The sink's monitor is recorded as raw mono signed 16-bit little-endian at kRate, so every
    // two bytes are one sample.
    recorder_->start(QStringLiteral("parec"), {QStringLiteral("-s"), address(), QStringLiteral("-d"), kSink + QStringLiteral(".monitor"),
                                               QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                                               QStringLiteral("--rate=%1").arg(kRate), QStringLiteral("--channels=1"),
                                               QStringLiteral("--latency-msec=20")});
    if (!recorder_->waitForStarted(5000)) {
        error_ = QStringLiteral("parec did not start: ") + recorder_->errorString();
        recorder_.reset();
        return false;
    }
    // Recording has begun once the first samples (of silence) arrive.
    const QDeadlineTimer deadline(5000);
    while (recorded_.isEmpty() && !deadline.hasExpired() && recorder_->state() == QProcess::Running)
        if (recorder_->waitForReadyRead(100))
            recorded_ += recorder_->readAllStandardOutput();
    // On this failure recorder_ is kept; stopRecording, or the destructor through it, ends the
    // process.
    if (recorded_.isEmpty()) {
        error_ = QStringLiteral("parec recorded nothing: ") + QString::fromLocal8Bit(recorder_->readAllStandardError());
        return false;
    }
    return true;
}

std::vector<qint16> SoundServer::stopRecording()
{
    std::vector<qint16> samples;
    if (!recorder_)
        return samples;
    // Output is drained before the terminate and again after the process ends, so samples still in
    // the pipe are kept.
    recorded_ += recorder_->readAllStandardOutput();
    recorder_->terminate(); // by its process id
    if (!recorder_->waitForFinished(5000)) {
        recorder_->kill();
        recorder_->waitForFinished(5000);
    }
    recorded_ += recorder_->readAllStandardOutput();
    recorder_.reset();
    samples.reserve(std::size_t(recorded_.size() / 2));
    // Bytes pair up little-endian: 0x34 then 0x12 gives 0x1234 = 4660; an odd last byte is
    // dropped. The buffer is then cleared, so each recording returns only its own samples.
    for (int at = 0; at + 1 < recorded_.size(); at += 2)
        samples.push_back(qint16(quint16(quint8(recorded_[at]) | quint8(recorded_[at + 1]) << 8)));
    recorded_.clear();
    return samples;
}

} // namespace testing_support
