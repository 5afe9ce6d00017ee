// Fuzz target: the score file "toplist.dat" holds any bytes. Loading it never fails and never shows a
// message; it gives one entry per whole 36-byte record (up to the most a load reads), each with its score and a
// name of at most 30 characters: the name's bytes (as many as the length byte says, at most 30) up to the first
// zero byte, decoded from Windows-1250, every control character shown as "?". A save of that list writes each
// record as the length, the name's bytes as loaded (a "?" for each control character), zeros and the score,
// which loads again to the same list.
//
// With KVAKOVISKO_FUZZ_READ_ONLY set, only the load is checked: a save forces the file to disk, which makes
// each run a hundred times slower.
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/Cp1250.h"
#include "platform/Dialogs.h"
#include "toplist/Toplist.h"

namespace {

// Any message box is a failure here: a file that exists always loads and saves without one.
class FailingDialogs : public platform::Dialogs {
public:
    void message(const QString&, platform::MessageIcon) override { std::abort(); }
    QString inputBox(const QString&, const QString&, const QString& initial, int) override { return initial; }
};

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void writeFile(const std::uint8_t* data, std::size_t size)
{
    QFile file(TTopListForm::FileName());
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    check(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
}

QByteArray readFile()
{
    QFile file(TTopListForm::FileName());
    check(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

std::vector<std::pair<QString, std::int32_t>> heldList()
{
    std::vector<std::pair<QString, std::int32_t>> entries;
    for (const TTopListNode* node = TopListHead; node; node = node->Next)
        entries.emplace_back(node->Name, node->Score);
    return entries;
}

TTopListForm* form = nullptr;
bool readOnly = false;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    static QTemporaryDir dir;
    static FailingDialogs dialogs;
    QDir::setCurrent(dir.path());
    platform::setDialogs(&dialogs);
    static TTopListForm window;
    form = &window;
    readOnly = qEnvironmentVariableIsSet("KVAKOVISKO_FUZZ_READ_ONLY");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    writeFile(data, size);
    form->Nacitaj();
    const auto loaded = heldList();
    const std::size_t records =
        std::min<std::size_t>(size / TTopListEntry::RecordSize, TTopListEntry::MaxRecordsRead);
    check(loaded.size() == records);

    QByteArray expected;
    for (std::size_t r = 0; r < records; ++r) {
        const std::uint8_t* in = data + r * TTopListEntry::RecordSize;
        const int length = in[0] < TTopListEntry::NameLength ? in[0] : TTopListEntry::NameLength;
        QByteArray name(reinterpret_cast<const char*>(in + 1), length);
        name.truncate(name.indexOf('\0') < 0 ? length : name.indexOf('\0'));
        // Each byte stands for one character; a control character comes back as "?".
        const QString decoded = platform::decodeCp1250(name);
        check(loaded[r].first.size() == name.size());
        for (qsizetype i = 0; i < name.size(); ++i) {
            const bool control = decoded[i].category() == QChar::Other_Control;
            check(loaded[r].first[i] == (control ? QChar(u'?') : decoded[i]));
            if (control)
                name[i] = '?';
        }
        check(platform::encodeCp1250(loaded[r].first) == name);
        const std::int32_t score = std::int32_t(std::uint32_t(in[32]) | (std::uint32_t(in[33]) << 8) |
                                                (std::uint32_t(in[34]) << 16) | (std::uint32_t(in[35]) << 24));
        check(loaded[r].second == score);
        expected += char(name.size());
        expected += name;
        expected += QByteArray(TTopListEntry::NameLength + 1 - name.size(), '\0');
        expected += QByteArray(reinterpret_cast<const char*>(in + 32), 4);
    }
    if (readOnly) {
        form->Zrus();
        return 0;
    }

    form->Uloz();
    check(readFile() == expected);
    form->Nacitaj();
    check(heldList() == loaded);
    form->Zrus();
    check(TopListHead == nullptr);
    // Saving left nothing else in the folder.
    check(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) ==
          QStringList{TTopListForm::FileName()});
    return 0;
}
