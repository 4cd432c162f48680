#pragma once

// Replacing a file's content so that a reader never sees half of it, a
// failure never costs the old content, and two writers never lose each
// other's change.
//
// Writers serialise on an advisory lock: flock(2) with LOCK_EX on the file
// itself (the file a symbolic link names), held from the moment the file is
// read until its replacement has been renamed into place. A writer that has
// the lock checks that the path still names the file it locked (the writer
// before it may have renamed a new file into place) and locks again when it
// does not. A program that takes no lock is still caught: the file is
// compared with the bytes read just before the rename.

#include <orvex/Export.h>

#include <QByteArray>
#include <QString>

#include <memory>

namespace orvex {

// Writes `data` to a new file beside `path` and renames it over `path`. The
// new file keeps the old one's mode bits exactly, and its owner and group
// where the process may set them; a link is followed to the file it names.
// The new content is written to a file without a name (O_TMPFILE) where the
// file system offers one, else to a hidden file ".NAME.orvex-XXXXXX" beside
// it; such a file left by a process that was killed is removed by the next
// replacement of the same file. With `original`, a file whose content is no
// longer `original` is left alone ("changed since it was read"). On failure
// the old file is untouched, no temporary file remains, and `error` says the
// system's reason ("cannot write the file: No space left on device").
ORVEX_EXPORT bool replaceFile(const QString& path, const QByteArray& data, QString* error,
                              const QByteArray* original = nullptr);

// A file held for one change: locked and read by open(), replaced by
// replace(), released by either failing, by release() or by destruction.
// A host that prepares changes of several files opens them all first,
// then replaces each.
class ORVEX_EXPORT LockedFile
{
public:
    LockedFile();
    ~LockedFile();
    LockedFile(LockedFile&& other) noexcept;
    LockedFile& operator=(LockedFile&& other) noexcept;
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    // Opens `path`, waits for its lock (a few seconds at most) and reads it.
    bool open(const QString& path, QString* error);
    bool isOpen() const;
    // The file replaced: `path` with its links followed.
    QString target() const;
    // The content as read under the lock.
    const QByteArray& bytes() const;
    // Whether the user marked the file read-only: no write permission for
    // this process (for the superuser, which may write anything, no write
    // bit at all).
    bool isReadOnly() const;
    // The number of hard links to the file: a replacement leaves the other
    // names with the old content.
    int linkCount() const;

    // Replaces the content as replaceFile() does, refusing when the file is
    // no longer what open() read, and releases the lock.
    bool replace(const QByteArray& data, QString* error);
    void release();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace orvex
