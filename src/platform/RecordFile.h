// A file of fixed-size records whose failures carry the numeric I/O error codes the game reports.
#pragma once

#include <QString>

#include <stdexcept>
#include <string>

namespace platform {

// A failed file operation: the numeric I/O error code and its description.
//
// Codes: 2 file not found, 3 invalid filename (also a missing or non-directory folder on the way),
// 4 too many open files, 5 access denied (also a folder where a file should be), 100 read beyond end of
// file, 101 disk full, 103 file not open. Any other system error gets 1000 + errno, so it can never be
// mistaken for one of those, and is described as "I/O error %d".
class EInOutError : public std::runtime_error {
public:
    explicit EInOutError(int errorCode);
    // The code for a system error number (errno).
    static int codeForErrno(int errnoValue);
    // The description of a code: "File access denied", "Disk full", ... or "I/O error <code>".
    static QString describe(int errorCode);

    const int code;
};

// One file of records of `recordSize` bytes, open for reading and writing. Every failure throws EInOutError.
class RecordFile {
public:
    enum : int { FileNotFound = 2, InvalidFilename = 3, TooManyOpenFiles = 4, AccessDenied = 5,
                 ReadBeyondEnd = 100, DiskFull = 101, FileNotOpen = 103, OtherErrorBase = 1000 };

    explicit RecordFile(int recordSize);
    // Closes a file still open without reporting anything; an unfinished replacement is dropped.
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Opens an existing file at its first record; a missing file is an error, never created. Anything but a
    // regular file (a named pipe, a device, a socket) is refused with "File access denied", without blocking.
    void reset(const QString& path);
    // Creates the file, or empties it when it exists.
    void rewrite(const QString& path);
    // Like rewrite, as far as anyone can tell, but safe in a folder others can write to and kind to a table
    // several players share. The records are kept until close(), which writes them to a new temporary file in
    // the folder (an unpredictable name, created exclusively, never through a link), forces it to disk and
    // renames it over `path`: a crash at any moment leaves either the old file or the new one. The new file
    // keeps the old one's permissions and, where the player may set them, its owner and group. A link of the
    // player's, or of the owner of the folder it lies in, is followed: the file it points to is replaced, or
    // created when it does not exist yet. A link of anyone else (planted in a folder others may write to) is
    // refused with "File access denied", and nothing is written (rewrite keeps the same rule).
    //
    // The file is written in place instead when it cannot be replaced without harm: no temporary file can be
    // made beside it (a folder the player may not write to), the folder refuses the rename (a sticky folder
    // and a file of another player), the link points nowhere yet, or the replacement would take away a
    // player's access to the file. Writing in place overwrites the old records with the new ones, then cuts
    // the file to its new length and forces it to disk: a crash in between can leave the new records followed
    // by old ones, never a cut record, but it is not the all-or-nothing of a replacement.
    //
    // A path that could not be written in place (a write-protected file, a folder of that name, a missing
    // folder) fails here with the code writing it in place would give; anything but a regular file (a named
    // pipe, a device, a socket) is refused at once with "File access denied", without waiting on it.
    void rewriteReplacing(const QString& path);

    // Reads the record at the current position into `record` and moves on; 100 when no whole record is left.
    void read(void* record);
    // Writes `record` at the current position and moves on.
    void write(const void* record);

    // Whole records in the file (a shorter rest at the end does not count).
    qint64 recordCount() const;
    // The number of the current record, from 0.
    qint64 position() const;
    bool atEnd() const { return position() >= recordCount(); }

    bool isOpen() const { return fd_ >= 0; }
    // Closes the file (and completes a replacement); reports what goes wrong.
    void close();
    // Closes without reporting anything, after a failure; a replacement not completed is dropped and the
    // old file stays as it was.
    void abandon();

private:
    void open(const QString& path, int flags);
    void requireOpen() const;

    int recordSize_;
    int fd_ = -1;
    std::string path_;        // the file the records are for
    std::string replacement_; // the temporary file while a replacement is being written, else empty
    bool buffered_ = false;   // records of a rewriteReplacing are kept here until close
    bool inPlace_ = false;    // ... and then written into fd_ itself rather than a temporary
    std::string records_;
};

} // namespace platform
