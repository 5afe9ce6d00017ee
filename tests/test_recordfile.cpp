// The file of fixed-size records: what it reads and writes, and the I/O error code of every failure.
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>

#include <sys/syscall.h>

#include "platform/RecordFile.h"
#include "support/TestSupport.h"

// Every call that sets the process's umask, counted: this program's own umask stands in for the C library's.
// The umask is one for the whole process, and a thread of the game may be creating files at any moment.
static std::atomic<int> umaskCalls{0};
extern "C" mode_t umask(mode_t mask)
{
    ++umaskCalls;
    return mode_t(::syscall(SYS_umask, mask));
}

using platform::EInOutError;
using platform::RecordFile;
using testing_support::FileSizeLimit;

namespace {

constexpr int kSize = 4;

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The code of the EInOutError `operation` throws, or -1 when it throws none.
int codeOf(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const EInOutError& e) {
        return e.code;
    }
    return -1;
}

// A socket bound at `path` in the file system.
bool bindSocket(const char* path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path, sizeof(address.sun_path) - 1);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound;
}

// Another user of the computer: the kernel checks their rights, not the test's.
struct Player {
    uid_t uid;
    gid_t gid;
    std::vector<gid_t> groups;
};

// Runs `operation` in a child process that has become `player`; gives its result (0 for success), the code of
// the EInOutError it threw (250 for codes above 250), or -1 when the child could not become the player.
int asPlayer(const Player& player, const std::function<int()>& operation)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(player.groups.size(), player.groups.data()) != 0 ||
            ::setresgid(player.gid, player.gid, player.gid) != 0 || ::setresuid(player.uid, player.uid, player.uid) != 0)
            ::_exit(255);
        int code = 0;
        try {
            code = operation();
        } catch (const EInOutError& e) {
            code = e.code > 250 ? 250 : e.code;
        }
        ::_exit(code);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
}

// A save of `bytes` as the game saves, and a load that answers 0 when it reads exactly `bytes` (253 otherwise).
std::function<int()> saving(const QString& path, const QByteArray& bytes)
{
    return [path, bytes] {
        RecordFile f(kSize);
        f.rewriteReplacing(path);
        for (int at = 0; at + kSize <= bytes.size(); at += kSize)
            f.write(bytes.constData() + at);
        f.close();
        return 0;
    };
}
std::function<int()> loading(const QString& path, const QByteArray& bytes)
{
    return [path, bytes] {
        RecordFile f(kSize);
        f.reset(path);
        QByteArray seen;
        while (!f.atEnd()) {
            char record[kSize];
            f.read(record);
            seen.append(record, kSize);
        }
        f.close();
        return seen == bytes ? 0 : 253;
    };
}

// The users "games" (in the group "games") and "nobody" (in no group of its own but "nogroup"), which every Debian
// system has; false when this system lacks them.
bool findPlayers(uid_t& games, gid_t& gamesGroup, uid_t& nobody, gid_t& nobodyGroup)
{
    // Each look-up may reuse the same storage: take the numbers out at once.
    const passwd* entry = ::getpwnam("games");
    if (!entry)
        return false;
    games = entry->pw_uid;
    const gid_t gamesPrimary = entry->pw_gid;
    entry = ::getpwnam("nobody");
    if (!entry)
        return false;
    nobody = entry->pw_uid;
    nobodyGroup = entry->pw_gid;
    const group* g = ::getgrnam("games");
    if (!g)
        return false;
    gamesGroup = g->gr_gid;
    return gamesPrimary == gamesGroup && nobodyGroup != gamesGroup && games != nobody;
}

} // namespace

class RecordFileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        oldCwd_ = QDir::currentPath();
        QDir::setCurrent(dir_->path());
    }
    void cleanup()
    {
        QDir::setCurrent(oldCwd_);
        dir_.reset();
    }

    // Each failure has its code and the description the game shows.
    void failuresCarryTheirCodes()
    {
        QVERIFY(QDir().mkdir("folder"));
        writeBytes("plain", QByteArray(40, 'x'));
        QVERIFY(::mkfifo("pipe", 0644) == 0);
        QVERIFY(bindSocket("socket"));
        struct Case {
            const char* what;
            std::function<void()> operation;
            int code;
            QString description;
        };
        const std::vector<Case> cases = {
            {"open a missing file", [] { RecordFile f(kSize); f.reset("missing"); }, 2, "File not found"},
            {"open a folder", [] { RecordFile f(kSize); f.reset("folder"); }, 5, "File access denied"},
            {"create a folder's name", [] { RecordFile f(kSize); f.rewrite("folder"); }, 5, "File access denied"},
            {"create in a missing folder", [] { RecordFile f(kSize); f.rewrite("nowhere/x"); }, 2, "File not found"},
            {"create below a plain file", [] { RecordFile f(kSize); f.rewrite("plain/x"); }, 3, "Invalid filename"},
            {"create a too long name", [] { RecordFile f(kSize); f.rewrite(QString(300, 'a')); }, 3, "Invalid filename"},
            {"replace a folder", [] { RecordFile f(kSize); f.rewriteReplacing("folder"); }, 5, "File access denied"},
            {"replace in a missing folder", [] { RecordFile f(kSize); f.rewriteReplacing("nowhere/x"); }, 2, "File not found"},
            {"replace below a plain file", [] { RecordFile f(kSize); f.rewriteReplacing("plain/x"); }, 3, "Invalid filename"},
            {"open a pipe", [] { RecordFile f(kSize); f.reset("pipe"); }, 5, "File access denied"},
            {"replace a pipe nobody reads", [] { RecordFile f(kSize); f.rewriteReplacing("pipe"); }, 5, "File access denied"},
            {"open a socket", [] { RecordFile f(kSize); f.reset("socket"); }, 5, "File access denied"},
            {"replace a socket", [] { RecordFile f(kSize); f.rewriteReplacing("socket"); }, 5, "File access denied"},
            {"open a device", [] { RecordFile f(kSize); f.reset("/dev/null"); }, 5, "File access denied"},
            {"read past the last whole record",
             [] {
                 RecordFile f(36);
                 f.reset("plain");
                 char record[36];
                 f.read(record);
                 f.read(record);
             },
             100, "Read beyond end of file"},
            {"write beyond the file size limit",
             [] {
                 RecordFile f(kSize);
                 f.rewrite("fresh");
                 const FileSizeLimit full(2);
                 f.write("abcd");
                 f.write("abcd");
             },
             101, "Disk full"},
            {"read a file never opened", [] { RecordFile f(kSize); char r[kSize]; f.read(r); }, 103, "File not open"},
            {"write after close",
             [] {
                 RecordFile f(kSize);
                 f.rewrite("fresh");
                 f.close();
                 f.write("abcd");
             },
             103, "File not open"},
            {"close twice",
             [] {
                 RecordFile f(kSize);
                 f.reset("plain");
                 f.close();
                 f.close();
             },
             103, "File not open"},
        };
        for (const Case& c : cases) {
            try {
                c.operation();
                QFAIL(qPrintable(QStringLiteral("%1: no error").arg(c.what)));
            } catch (const EInOutError& e) {
                QVERIFY2(e.code == c.code, qPrintable(QStringLiteral("%1: code %2").arg(c.what).arg(e.code)));
                QCOMPARE(QString::fromUtf8(e.what()), c.description);
            }
        }
        QVERIFY(QFileInfo("folder").isDir());
        QVERIFY(!QFile::exists("missing"));
        struct stat st;
        QVERIFY(::lstat("pipe", &st) == 0 && S_ISFIFO(st.st_mode));
        QVERIFY(::lstat("socket", &st) == 0 && S_ISSOCK(st.st_mode));
    }

    // Every descriptor in use gives "Too many open files".
    void tooManyOpenFiles()
    {
        writeBytes("plain", QByteArray(8, 'x'));
        rlimit old{};
        QVERIFY(::getrlimit(RLIMIT_NOFILE, &old) == 0);
        rlimit low = old;
        low.rlim_cur = 64;
        QVERIFY(::setrlimit(RLIMIT_NOFILE, &low) == 0);
        std::vector<int> held;
        for (int fd; (fd = ::dup(0)) >= 0;)
            held.push_back(fd);
        const int code = codeOf([] { RecordFile f(kSize); f.reset("plain"); });
        for (const int fd : held)
            ::close(fd);
        QVERIFY(::setrlimit(RLIMIT_NOFILE, &old) == 0);
        QCOMPARE(code, 4);
        QCOMPARE(EInOutError::describe(4), QStringLiteral("Too many open files"));
    }

    // The record count is the size divided by the record size, rounded down; reading walks it to the end.
    void countsWholeRecordsAndReadsInOrder()
    {
        writeBytes("data", QByteArray("aaaabbbbccc"));
        RecordFile f(kSize);
        f.reset("data");
        QCOMPARE(f.recordCount(), 2);
        QByteArray seen;
        while (!f.atEnd()) {
            char record[kSize];
            f.read(record);
            seen.append(record, kSize);
        }
        QCOMPARE(seen, QByteArray("aaaabbbb"));
        QCOMPARE(f.position(), 2);
        f.close();
        QCOMPARE(readBytes("data"), QByteArray("aaaabbbbccc")); // opening for writing changed nothing
    }

    // Creating empties an existing file; the records written are the whole file.
    void rewriteEmptiesAndWrites()
    {
        writeBytes("data", QByteArray(100, 'z'));
        RecordFile f(kSize);
        f.rewrite("data");
        QCOMPARE(f.recordCount(), 0);
        f.write("1234");
        f.write("5678");
        f.close();
        QCOMPARE(readBytes("data"), QByteArray("12345678"));
    }

    // A replacement leaves the old file as it was until close, then the new one, keeping its permissions and no temporary.
    void replacementAppearsAtClose()
    {
        writeBytes("data", QByteArray("old!old!"));
        QVERIFY(::chmod("data", 0640) == 0);
        RecordFile f(kSize);
        f.rewriteReplacing("data");
        f.write("new1");
        QCOMPARE(readBytes("data"), QByteArray("old!old!"));
        f.close();
        QCOMPARE(readBytes("data"), QByteArray("new1"));
        struct stat st;
        QVERIFY(::stat("data", &st) == 0);
        QCOMPARE(int(st.st_mode & 0777), 0640);
        QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"data"});
    }

    // A replacement given up after a failure leaves the old file and no temporary behind.
    void abandonedReplacementKeepsOldFile()
    {
        writeBytes("data", QByteArray("old!"));
        {
            RecordFile f(kSize);
            f.rewriteReplacing("data");
            f.write("new1");
            f.abandon();
        }
        {
            RecordFile f(kSize);
            f.rewriteReplacing("data");
            f.write("new2");
        } // destroyed while open, as after an exception
        QCOMPARE(readBytes("data"), QByteArray("old!"));
        QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"data"});
    }

    // A replacement of a file that does not exist yet creates it with the permissions the player's umask gives
    // a new file (here one that lets the group write, as a family sharing the table sets it), as creating it in
    // place would.
    void replacementCreatesMissingFile()
    {
        QFile::remove("data");
        const mode_t oldMask = ::umask(002);
        RecordFile f(kSize);
        f.rewriteReplacing("data");
        f.write("abcd");
        f.close();
        ::umask(oldMask);
        QCOMPARE(readBytes("data"), QByteArray("abcd"));
        struct stat st;
        QVERIFY(::stat("data", &st) == 0);
        QCOMPARE(int(st.st_mode & 0777), 0664);
    }

    // A table several players share stays usable by all of them after any one saves: the new file keeps the
    // permissions and the group of the old one, and where replacing it would lock a player out (a sticky
    // folder, an owner outside the group) the table is written in place, keeping its owner.
    void sharedTableStaysShared_data()
    {
        QTest::addColumn<QString>("folderGroup"); // the folder belongs to root and this group
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<QString>("fileOwner");
        QTest::addColumn<QString>("fileGroup");
        QTest::addColumn<int>("fileMode");
        QTest::addColumn<QString>("saver");  // "games", "nobody", or "nobody+games": nobody, also in the games group
        QTest::addColumn<QString>("other");  // who must still read and write the table after
        QTest::addColumn<QString>("ownerAfter");
        QTest::newRow("family folder, another member saves")
            << "games" << 0775 << "games" << "games" << 0664 << "nobody+games" << "games" << "nobody";
        QTest::newRow("family folder, own file of the family's group")
            << "games" << 0775 << "nobody" << "games" << 0664 << "nobody+games" << "games" << "nobody";
        QTest::newRow("family folder, owner outside the group")
            << "games" << 0775 << "nobody" << "games" << 0660 << "games" << "nobody" << "nobody";
        QTest::newRow("sticky folder everyone writes, a table everyone writes")
            << "root" << 01777 << "games" << "games" << 0666 << "nobody" << "games" << "games";
    }
    void sharedTableStaysShared()
    {
        QFETCH(QString, folderGroup);
        QFETCH(int, folderMode);
        QFETCH(QString, fileOwner);
        QFETCH(QString, fileGroup);
        QFETCH(int, fileMode);
        QFETCH(QString, saver);
        QFETCH(QString, other);
        QFETCH(QString, ownerAfter);
        if (::geteuid() != 0)
            QSKIP("acting as other users of the computer needs the tests to run as root");
        uid_t games, nobody;
        gid_t gamesGroup, nobodyGroup;
        if (!findPlayers(games, gamesGroup, nobody, nobodyGroup))
            QSKIP("this system lacks the users games and nobody");
        const auto uidOf = [&](const QString& name) { return name == "games" ? games : name == "nobody" ? nobody : 0; };
        const auto gidOf = [&](const QString& name) { return name == "games" ? gamesGroup : name == "nobody" ? nobodyGroup : 0; };
        const auto player = [&](const QString& name) {
            if (name == "games")
                return Player{games, gamesGroup, {gamesGroup}};
            if (name == "nobody+games")
                return Player{nobody, nobodyGroup, {gamesGroup}};
            return Player{nobody, nobodyGroup, {}};
        };

        QVERIFY(::chmod(".", 0755) == 0);
        QVERIFY(QDir().mkdir("shared"));
        QVERIFY(::chown("shared", 0, gidOf(folderGroup)) == 0);
        QVERIFY(::chmod("shared", mode_t(folderMode)) == 0);
        const QString table = QStringLiteral("shared/toplist.dat");
        writeBytes(table, "old!old!old!");
        QVERIFY(::chown("shared/toplist.dat", uidOf(fileOwner), gidOf(fileGroup)) == 0);
        QVERIFY(::chmod("shared/toplist.dat", mode_t(fileMode)) == 0);

        QCOMPARE(asPlayer(player(saver), saving(table, "new!new!")), 0);
        QCOMPARE(readBytes(table), QByteArray("new!new!"));
        struct stat st;
        QVERIFY(::lstat("shared/toplist.dat", &st) == 0);
        QVERIFY(S_ISREG(st.st_mode));
        QCOMPARE(int(st.st_mode & 07777), fileMode);
        QCOMPARE(st.st_gid, gidOf(fileGroup));
        QCOMPARE(st.st_uid, uidOf(ownerAfter));
        // The others of the family still load the table and save theirs.
        QCOMPARE(asPlayer(player(other), loading(table, "new!new!")), 0);
        QCOMPARE(asPlayer(player(other), saving(table, "3rd!")), 0);
        QCOMPARE(asPlayer(player(saver), loading(table, "3rd!")), 0);
        QCOMPARE(QDir("shared").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"toplist.dat"});
    }

    // Saving a new file gives it the permissions the umask allows without ever changing the umask: it is one for
    // the whole process, and another thread creating a file meanwhile would get the wrong permissions.
    void newFileLeavesTheUmaskAlone_data()
    {
        QTest::addColumn<int>("mask");
        QTest::newRow("022") << 022;
        QTest::newRow("077") << 077;
        QTest::newRow("002") << 002;
    }
    void newFileLeavesTheUmaskAlone()
    {
        QFETCH(int, mask);
        const mode_t old = ::umask(mode_t(mask));
        umaskCalls = 0;
        RecordFile f(kSize);
        f.rewriteReplacing("data");
        f.write("abcd");
        f.close();
        const int calls = umaskCalls;
        ::umask(old);
        QCOMPARE(calls, 0);
        struct stat st;
        QVERIFY(::stat("data", &st) == 0);
        QCOMPARE(int(st.st_mode & 0777), 0666 & ~mask);
    }

    // In a folder others may write to (a family's folder: the group may write, no sticky bit), a link is followed
    // for saving only when it belongs to the player or to the folder's owner, as the kernel has it for sticky
    // folders. A link another member planted, to a file of the player's or to one not there yet, is refused with
    // "File access denied", and nothing is written anywhere.
    void plantedLinkIsNotFollowed_data()
    {
        QTest::addColumn<QString>("linkOwner"); // "player", "folder owner" or "other member"
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<bool>("replacing");    // the crash-safe save, or the plain rewrite
        QTest::addColumn<int>("code");          // 0: saved through the link
        QTest::newRow("the player's own link") << "player" << true << true << 0;
        QTest::newRow("the player's own link to a file not there yet") << "player" << false << true << 0;
        QTest::newRow("the folder owner's link") << "folder owner" << true << true << 0;
        QTest::newRow("another member's link") << "other member" << true << true << 5;
        QTest::newRow("another member's link to a file not there yet") << "other member" << false << true << 5;
        QTest::newRow("another member's link, plain rewrite") << "other member" << true << false << 5;
    }
    void plantedLinkIsNotFollowed()
    {
        QFETCH(QString, linkOwner);
        QFETCH(bool, targetExists);
        QFETCH(bool, replacing);
        QFETCH(int, code);
        if (::geteuid() != 0)
            QSKIP("links of other users of the computer need the tests to run as root");
        uid_t games, nobody;
        gid_t gamesGroup, nobodyGroup;
        if (!findPlayers(games, gamesGroup, nobody, nobodyGroup))
            QSKIP("this system lacks the users games and nobody");
        // The player is nobody, a member of the family's group games; the other member is games.
        const Player player{nobody, nobodyGroup, {gamesGroup}};
        QVERIFY(::chmod(".", 0755) == 0);
        QVERIFY(QDir().mkdir("own"));
        QVERIFY(::chown("own", nobody, nobodyGroup) == 0);
        const QByteArray letter = QFile::encodeName(QDir::current().absoluteFilePath("own/letter"));
        if (targetExists) {
            writeBytes("own/letter", "the player's letter");
            QVERIFY(::chown("own/letter", nobody, nobodyGroup) == 0);
        }
        QVERIFY(QDir().mkdir("family"));
        QVERIFY(::chown("family", 0, gamesGroup) == 0);
        QVERIFY(::chmod("family", 02775) == 0);
        QVERIFY(::symlink(letter.constData(), "family/toplist.dat") == 0);
        const uid_t owner = linkOwner == "player" ? nobody : linkOwner == "folder owner" ? 0 : games;
        QVERIFY(::lchown("family/toplist.dat", owner, gamesGroup) == 0);

        const QString table = QStringLiteral("family/toplist.dat");
        const auto save = [table, replacing] {
            RecordFile f(kSize);
            replacing ? f.rewriteReplacing(table) : f.rewrite(table);
            f.write("new!");
            f.close();
            return 0;
        };
        QCOMPARE(asPlayer(player, save), code);
        QVERIFY(QFileInfo(table).isSymLink());
        if (code == 0) {
            QCOMPARE(readBytes("own/letter"), QByteArray("new!"));
        } else if (targetExists) {
            QCOMPARE(readBytes("own/letter"), QByteArray("the player's letter"));
        } else {
            QVERIFY(!QFileInfo::exists("own/letter"));
        }
        QCOMPARE(QDir("family").entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"toplist.dat"});
    }

    // A table the player may neither read nor write (another player's, kept to themselves) is refused with
    // "File access denied" at a load and at a save, and stays as it was.
    void unreadableTableIsAccessDenied_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("load") << false;
        QTest::newRow("save") << true;
    }
    void unreadableTableIsAccessDenied()
    {
        QFETCH(bool, save);
        if (::geteuid() != 0)
            QSKIP("another player's file needs the tests to run as root");
        uid_t games, nobody;
        gid_t gamesGroup, nobodyGroup;
        if (!findPlayers(games, gamesGroup, nobody, nobodyGroup))
            QSKIP("this system lacks the users games and nobody");
        QVERIFY(::chmod(".", 0755) == 0);
        writeBytes("toplist.dat", "old!old!");
        QVERIFY(::chown("toplist.dat", games, gamesGroup) == 0);
        QVERIFY(::chmod("toplist.dat", 0600) == 0);
        const Player player{nobody, nobodyGroup, {}};
        QCOMPARE(asPlayer(player, save ? saving("toplist.dat", "new!") : loading("toplist.dat", "old!old!")), 5);
        QCOMPARE(readBytes("toplist.dat"), QByteArray("old!old!"));
    }

    // A player who may write the table but not the folder it lies in (no temporary file can be made beside it)
    // still saves, in place; a game killed at any moment of such a save leaves a whole table, never an emptied
    // or cut file, and the file keeps its owner and permissions.
    void inPlaceSaveKilledLeavesWholeTable()
    {
        if (::geteuid() != 0)
            QSKIP("a folder that refuses new files to the player needs the tests to run as root");
        uid_t games, nobody;
        gid_t gamesGroup, nobodyGroup;
        if (!findPlayers(games, gamesGroup, nobody, nobodyGroup))
            QSKIP("this system lacks the user nobody");
        constexpr int kRecords = 15;
        // Table n: 15 records, every byte the letter n stands for, so any mixture or cut shows.
        const auto tableOf = [](int n) { return QByteArray(kRecords * kSize, char('A' + n % 26)); };
        QVERIFY(::chmod(".", 0755) == 0);
        QVERIFY(QDir().mkdir("locked"));
        QVERIFY(::chmod("locked", 0755) == 0);
        const QString table = QStringLiteral("locked/toplist.dat");
        writeBytes(table, tableOf(0));
        QVERIFY(::chown("locked/toplist.dat", nobody, nobodyGroup) == 0);
        QVERIFY(::chmod("locked/toplist.dat", 0640) == 0);

        std::srand(20241216);
        int newer = 0;
        for (int round = 1; round <= 100; ++round) {
            int ready[2];
            QVERIFY(::pipe(ready) == 0);
            const pid_t child = ::fork();
            if (child == 0) {
                ::close(ready[0]);
                if (::setgroups(0, nullptr) != 0 || ::setresgid(nobodyGroup, nobodyGroup, nobodyGroup) != 0 ||
                    ::setresuid(nobody, nobody, nobody) != 0)
                    ::_exit(2);
                (void)!::write(ready[1], "s", 1);
                for (int n = round;; n += 100) {
                    try {
                        saving(table, tableOf(n))();
                    } catch (const EInOutError&) {
                        ::_exit(3);
                    }
                }
            }
            ::close(ready[1]);
            char signal = 0;
            QCOMPARE(::read(ready[0], &signal, 1), ssize_t(1));
            ::close(ready[0]);
            ::usleep(useconds_t(std::rand() % 3000));
            ::kill(child, SIGKILL);
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);
            QVERIFY2(WIFSIGNALED(status), qPrintable(QStringLiteral("round %1: the saving game ended by itself (%2)")
                                                         .arg(round).arg(WEXITSTATUS(status))));
            const QByteArray now = readBytes(table);
            QVERIFY2(now.size() == kRecords * kSize && now.count(now[0]) == now.size(),
                     qPrintable(QStringLiteral("round %1: %2 bytes, not a whole table").arg(round).arg(now.size())));
            if (now != tableOf(0))
                ++newer;
        }
        QVERIFY(newer > 0); // the saves really happened
        struct stat st;
        QVERIFY(::stat("locked/toplist.dat", &st) == 0);
        QCOMPARE(st.st_uid, nobody);
        QCOMPARE(int(st.st_mode & 0777), 0640);
        QCOMPARE(QDir("locked").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"toplist.dat"});
    }

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString oldCwd_;
};

QTEST_GUILESS_MAIN(RecordFileTest)
#include "test_recordfile.moc"
