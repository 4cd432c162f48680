#include <orvex/FileReplacement.h>

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace orvex {
namespace {

// How long a writer waits for another one to finish with the same file.
constexpr auto kLockWait = std::chrono::seconds(20);
// The hidden name of a replacement while it is being written: the only
// names the cleaning of stale files ever removes.
const char kTemporaryMark[] = ".orvex-";
constexpr int kRandomLength = 6;

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The steps of a replacement, each of which a test may make fail or kill
// the process at, through ORVEX_TEST_FILE_FAULT ("rename:kill",
// "sync:fail"; "named" writes through a named file as where the file system
// offers no unnamed one).
enum class Step { Write, Owner, Mode, Sync, Link, Rename };

struct Faults
{
    bool named = false;
    int step = -1;
    bool kill = false;

    Faults()
    {
        static const char* const names[] = {"write", "owner", "mode", "sync", "link", "rename"};
        const QByteArray setting = qgetenv("ORVEX_TEST_FILE_FAULT");
        for (const QByteArray& part : setting.split(',')) {
            if (part == "named")
                named = true;
            const QByteArrayList fault = part.split(':');
            for (int i = 0; i < int(sizeof names / sizeof *names); ++i) {
                if (fault.size() == 2 && fault.at(0) == names[i]) {
                    step = i;
                    kill = fault.at(1) == "kill";
                }
            }
        }
    }

    // False (with errno set) when the test asks this step to fail.
    bool pass(Step at) const
    {
        if (int(at) != step)
            return true;
        if (kill)
            ::raise(SIGKILL);
        errno = EIO;
        return false;
    }
};

const Faults& faults()
{
    static const Faults instance;
    return instance;
}

bool writeAll(int fd, const QByteArray& data)
{
    if (!faults().pass(Step::Write))
        return false;
    const char* at = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        at += written;
        left -= written;
    }
    return true;
}

// The new file takes the old one's mode, owner and group; a new file the
// mode a plain create would give it.
bool takeAttributes(int fd, bool existed, const struct stat& old)
{
    if (!existed) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return faults().pass(Step::Mode) && ::fchmod(fd, 0666 & ~mask) == 0;
    }
    if (!faults().pass(Step::Owner))
        return false;
    // Owner and group only where the process may set them: a user may give a
    // file none but its own owner and their groups.
    const bool owned = ::fchown(fd, old.st_uid, old.st_gid) == 0 || ::fchown(fd, uid_t(-1), old.st_gid) == 0;
    Q_UNUSED(owned) // else the file keeps the process's owner and group
    return faults().pass(Step::Mode) && ::fchmod(fd, old.st_mode & 07777) == 0;
}

bool readAll(int fd, QByteArray* bytes)
{
    bytes->clear();
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        bytes->append(buffer, int(got));
    }
}

QByteArray temporaryPrefix(const QString& target)
{
    const QFileInfo info(target);
    return QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()) + kTemporaryMark;
}

// Removes what a killed replacement of `target` left: hidden files of this
// file's temporary naming. Called under the file's lock, while no other
// writer that takes part may be writing one.
void removeStaleTemporaries(const QString& target)
{
    const QFileInfo info(target);
    const QString prefix = QStringLiteral(".") + info.fileName() + QLatin1String(kTemporaryMark);
    const QDir dir = info.absoluteDir();
    const QStringList candidates =
        dir.entryList({prefix + QStringLiteral("*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : candidates) {
        if (name.size() != prefix.size() + kRandomLength)
            continue;
        struct stat status
        {};
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        if (::lstat(path.constData(), &status) == 0 && S_ISREG(status.st_mode) &&
            (status.st_uid == ::geteuid() || ::geteuid() == 0))
            ::unlink(path.constData());
    }
}

// The locked file: `fd` open on the file `path` names, with its status.
struct Lock
{
    int fd = -1;
    struct stat status
    {};

    ~Lock() { close(); }
    void close()
    {
        if (fd >= 0)
            ::close(fd); // releases the lock
        fd = -1;
    }
    bool take(const QByteArray& path, QString* error)
    {
        const auto deadline = std::chrono::steady_clock::now() + kLockWait;
        for (;;) {
            close();
            fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) {
                *error = QStringLiteral("cannot read the file: %1").arg(systemReason(errno));
                return false;
            }
            while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                if (errno != EWOULDBLOCK && errno != EINTR) {
                    *error = QStringLiteral("cannot lock the file: %1").arg(systemReason(errno));
                    close();
                    return false;
                }
                if (std::chrono::steady_clock::now() > deadline) {
                    *error = QStringLiteral("another program is changing the file; not overwritten");
                    close();
                    return false;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            struct stat named
            {};
            if (::fstat(fd, &status) == 0 && ::stat(path.constData(), &named) == 0 && named.st_dev == status.st_dev &&
                named.st_ino == status.st_ino)
                return true;
            // The writer before us renamed a new file into place: lock that one.
        }
    }
};

bool unchangedSinceRead(const QByteArray& path, const Lock& lock, const QByteArray& original)
{
    struct stat named
    {};
    if (::stat(path.constData(), &named) != 0 || named.st_dev != lock.status.st_dev ||
        named.st_ino != lock.status.st_ino)
        return false;
    QByteArray now;
    return ::lseek(lock.fd, 0, SEEK_SET) == 0 && readAll(lock.fd, &now) && now == original;
}

QByteArray randomName(const QByteArray& prefix)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = prefix;
    for (int i = 0; i < kRandomLength; ++i)
        name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return name;
}

// Writes the new content, complete with its attributes, and gives it the
// name `target`. The content has no name until it is complete where the
// file system offers unnamed files; else its hidden name is removed on
// failure, or by the next replacement when the process is killed.
bool writeAndRename(const QString& target, const QByteArray& data, bool existed, const struct stat& old, QString* error)
{
    const QByteArray targetName = QFile::encodeName(target);
    const QByteArray prefix = temporaryPrefix(target);
    QByteArray temporary;
    int fd = -1;
    bool unnamed = false;
    if (!faults().named) {
        fd = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC,
                    0600);
        unnamed = fd >= 0;
    }
    if (fd < 0) {
        temporary = prefix + QByteArray(kRandomLength, 'X');
        fd = ::mkstemp(temporary.data());
        if (fd < 0) {
            *error = QStringLiteral("cannot open the file for writing: %1").arg(systemReason(errno));
            return false;
        }
    }
    bool done = writeAll(fd, data) && takeAttributes(fd, existed, old) && faults().pass(Step::Sync) && ::fsync(fd) == 0;
    if (done && unnamed) {
        // A name for the finished file, to rename over the target: linkat
        // cannot replace an existing name.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
        for (int attempt = 0; attempt < 100 && temporary.isEmpty(); ++attempt) {
            const QByteArray name = randomName(prefix);
            if (!faults().pass(Step::Link))
                break;
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0)
                temporary = name;
            else if (errno != EEXIST)
                break;
        }
        done = !temporary.isEmpty();
    }
    int reason = errno;
    const bool closed = ::close(fd) == 0;
    if (done && !closed)
        reason = errno;
    done =
        done && closed && faults().pass(Step::Rename) && ::rename(temporary.constData(), targetName.constData()) == 0;
    if (done) {
        // The rename itself lasts once the folder is on disk.
        const int folder =
            ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
        return true;
    }
    if (closed)
        reason = errno;
    if (!temporary.isEmpty())
        ::unlink(temporary.constData());
    *error = QStringLiteral("cannot write the file: %1").arg(systemReason(reason));
    return false;
}

QString targetOf(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

} // namespace

struct LockedFile::State
{
    QString target;
    QByteArray bytes;
    Lock lock;
};

LockedFile::LockedFile() = default;
LockedFile::~LockedFile() = default;
LockedFile::LockedFile(LockedFile&& other) noexcept = default;
LockedFile& LockedFile::operator=(LockedFile&& other) noexcept = default;

bool LockedFile::open(const QString& path, QString* error)
{
    auto state = std::make_unique<State>();
    state->target = targetOf(path);
    if (!state->lock.take(QFile::encodeName(state->target), error))
        return false;
    if (!S_ISREG(state->lock.status.st_mode)) {
        *error = QStringLiteral("not a regular file");
        return false;
    }
    if (!readAll(state->lock.fd, &state->bytes)) {
        *error = QStringLiteral("cannot read the file: %1").arg(systemReason(errno));
        return false;
    }
    m_state = std::move(state);
    return true;
}

bool LockedFile::isOpen() const
{
    return m_state && m_state->lock.fd >= 0;
}

QString LockedFile::target() const
{
    return m_state ? m_state->target : QString();
}

const QByteArray& LockedFile::bytes() const
{
    static const QByteArray none;
    return m_state ? m_state->bytes : none;
}

bool LockedFile::isReadOnly() const
{
    if (!isOpen())
        return false;
    if (::geteuid() == 0)
        return (m_state->lock.status.st_mode & 0222) == 0;
    return ::faccessat(AT_FDCWD, QFile::encodeName(m_state->target).constData(), W_OK, AT_EACCESS) != 0;
}

int LockedFile::linkCount() const
{
    return isOpen() ? int(m_state->lock.status.st_nlink) : 0;
}

bool LockedFile::replace(const QByteArray& data, QString* error)
{
    if (!isOpen()) {
        *error = QStringLiteral("the file is not open");
        return false;
    }
    const QByteArray name = QFile::encodeName(m_state->target);
    bool done = false;
    if (!unchangedSinceRead(name, m_state->lock, m_state->bytes)) {
        *error = QStringLiteral("changed since it was read; not overwritten");
    } else {
        removeStaleTemporaries(m_state->target);
        done = writeAndRename(m_state->target, data, true, m_state->lock.status, error);
    }
    release();
    return done;
}

void LockedFile::release()
{
    m_state.reset();
}

bool replaceFile(const QString& path, const QByteArray& data, QString* error, const QByteArray* original)
{
    const QString target = targetOf(path);
    struct stat old
    {};
    const bool existed = ::stat(QFile::encodeName(target).constData(), &old) == 0;
    if (!existed) {
        if (original) {
            *error = QStringLiteral("changed since it was read; not overwritten");
            return false;
        }
        return writeAndRename(target, data, false, old, error);
    }
    LockedFile file;
    if (!file.open(path, error))
        return false;
    if (original && file.bytes() != *original) {
        *error = QStringLiteral("changed since it was read; not overwritten");
        return false;
    }
    return file.replace(data, error);
}

} // namespace orvex
