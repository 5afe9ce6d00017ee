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

    // Opens an existing file at its first record; a missing file is an error, never created.
    void reset(const QString& path);
    // Creates the file, or empties it when it exists.
    void rewrite(const QString& path);
    // Like rewrite, as far as anyone can tell, but the records go to a temporary file in the same folder
    // that close() forces to disk and renames over `path`: a crash at any moment leaves either the old
    // file or the new one. A path that could not be written in place (a write-protected file, a folder of
    // that name, a missing folder) fails here with the code writing it in place would give.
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
};

} // namespace platform
