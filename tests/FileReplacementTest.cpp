// Replacing a file: all or nothing, with the old file's mode, and the
// system's own reason when it cannot be done.

#include <orvex/Documents.h>
#include <orvex/FileReplacement.h>
#include <orvex/MachineConfiguration.h>

#include "ScratchFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// A file that cannot be opened reads as an empty array, so a missing file fails any comparison
// with non-empty expected content.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type
// bits, so a regular file with st_mode 0100640 compares equal to 0640; stat follows a symlink to
// its target.
mode_t modeOf(const QString& path)
{
    struct stat status
    {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    return status.st_mode & 07777;
}

TEST(FileReplacement, KeepsModeBitsAndFollowsLinks)
{
    QTemporaryDir dir;
    // 0444 leaves no write bit on the file at all, yet the replacement must still succeed and
    // leave those exact bits on the new file.
    for (const mode_t mode : {mode_t(0444), mode_t(0640), mode_t(0755)}) {
        SCOPED_TRACE(mode);
        const QString path = writeScratchFile(dir, QStringLiteral("config.xml"), "old\n");
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        QString error;
        ASSERT_TRUE(orvex::replaceFile(path, "new\n", &error)) << error.toStdString();
        EXPECT_EQ(contentOf(path), QByteArray("new\n"));
        EXPECT_EQ(modeOf(path), mode);
        // Removing the file lets the next mode start from a new scratch file rather than from one
        // left with the previous mode.
        QFile::remove(path);
    }
    const QString target = writeScratchFile(dir, QStringLiteral("real.xml"), "old\n");
    const QString link = dir.filePath(QStringLiteral("link.xml"));
    ASSERT_TRUE(QFile::link(target, link));
    QString error;
    ASSERT_TRUE(orvex::replaceFile(link, "new\n", &error)) << error.toStdString();
    // The link path must still be a link afterwards, with the new bytes in its target; writing the
    // link path itself as a regular file would fail both checks.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contentOf(target), QByteArray("new\n"));
}

// The library's own document saves replace a file the same way.
TEST(FileReplacement, SavedDocumentsKeepTheFilesMode)
{
    QTemporaryDir dir;
    const QString path = writeScratchFile(dir, QStringLiteral("config.xml"), "old\n");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    orvex::MachineConfiguration root;
    root.SetHostName(QStringLiteral("WS01"));
    // Both the free save function and the element's own SaveXml write the same read-only path, and
    // the second save must also succeed on the 0444 file left by the first.
    EXPECT_FALSE(orvex::saveDocumentFile(root, path, orvex::DocumentForm::Xml).failed());
    EXPECT_TRUE(root.SaveXml(path));
    EXPECT_TRUE(contentOf(path).contains("<HostName>WS01</HostName>"));
    EXPECT_EQ(modeOf(path), mode_t(0444));
}

TEST(FileReplacement, RefusesAFileChangedSinceItWasRead)
{
    QTemporaryDir dir;
    const QString path = writeScratchFile(dir, QStringLiteral("config.xml"), "edited by someone else\n");
    const QByteArray asRead("as read\n");
    QString error;
    // The fourth argument is the content the caller last read; it differs from what is on disk, so
    // nothing may be written.
    EXPECT_FALSE(orvex::replaceFile(path, "new\n", &error, &asRead));
    EXPECT_EQ(error, QStringLiteral("changed since it was read; not overwritten"));
    EXPECT_EQ(contentOf(path), QByteArray("edited by someone else\n"));
}

// The size limit cuts the new file short: the old one stays, nothing is left
// beside it, and the reason is the system's.
TEST(FileReplacement, FailedWriteSaysTheSystemsReasonAndLeavesNothing)
{
    QTemporaryDir dir;
    const QString path = writeScratchFile(dir, QStringLiteral("config.xml"), "old\n");
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, a write past the size limit fails with EFBIG instead of killing the
    // test process.
    const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // The 1024-byte cap is below the 4096 bytes written, so the new file is cut short.
    limited.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    QString error;
    const bool replaced = orvex::replaceFile(path, QByteArray(4096, 'x'), &error);
    // The limit and the handler are restored before any expectation runs, so test output and later
    // tests are not capped.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedSignal);

    EXPECT_FALSE(replaced);
    EXPECT_EQ(error, QStringLiteral("cannot write the file: File too large"));
    EXPECT_EQ(contentOf(path), QByteArray("old\n"));
    // Hidden files are listed too, so a dot-named temporary left beside the file would make this
    // fail.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("config.xml")});
}

} // namespace
