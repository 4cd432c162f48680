#include <orvex/FileReplacement.h>

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvex {
namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool writeAll(int fd, const QByteArray& data)
{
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
        return ::fchmod(fd, 0666 & ~mask) == 0;
    }
    // Owner and group only where the process may set them: a user may give a
    // file none but its own owner and their groups.
    const bool owned = ::fchown(fd, old.st_uid, old.st_gid) == 0 || ::fchown(fd, uid_t(-1), old.st_gid) == 0;
    Q_UNUSED(owned) // else the file keeps the process's owner and group
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

bool unchangedSinceRead(const QString& path, const QByteArray& original)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll() == original;
}

} // namespace

bool replaceFile(const QString& path, const QByteArray& data, QString* error, const QByteArray* original)
{
    const QFileInfo info(path);
    const QString target = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    struct stat old
    {};
    const bool existed = ::stat(QFile::encodeName(target).constData(), &old) == 0;
    if (original && (!existed || !unchangedSinceRead(target, *original))) {
        *error = QStringLiteral("changed since it was read; not overwritten");
        return false;
    }
    QByteArray temporary = QFile::encodeName(QFileInfo(target).absolutePath() + QStringLiteral("/.") +
                                             QFileInfo(target).fileName() + QStringLiteral(".XXXXXX"));
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        *error = QStringLiteral("cannot open the file for writing: %1").arg(systemReason(errno));
        return false;
    }
    const bool written = writeAll(fd, data) && ::fsync(fd) == 0 && takeAttributes(fd, existed, old);
    int reason = errno;
    const bool closed = ::close(fd) == 0;
    if (written && !closed)
        reason = errno;
    if (written && closed && ::rename(temporary.constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    if (written && closed)
        reason = errno;
    ::unlink(temporary.constData());
    *error = QStringLiteral("cannot write the file: %1").arg(systemReason(reason));
    return false;
}

} // namespace orvex
