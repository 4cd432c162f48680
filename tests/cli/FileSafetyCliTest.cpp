// What an edit does to the file on disk when it is not alone: other writers
// at the same time, a process killed or failing halfway, files the user
// protected.

#include "ToolRun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class FileSafety : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_example = readBytes(QStringLiteral(ORVEX_EXAMPLE_DIR "/CfgSorvel.xml"));
        ASSERT_FALSE(m_example.isEmpty());
    }

    QString fresh(const QString& name, const QByteArray& data)
    {
        const QString file = m_dir.filePath(name);
        QFile::remove(file);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(data);
        return file;
    }

    // orvexcfg started in the temporary directory with `fault` as the file
    // replacement's test fault; not waited for.
    std::unique_ptr<QProcess> start(const QStringList& args, const QString& fault = QString()) const
    {
        auto process = std::make_unique<QProcess>();
        process->setWorkingDirectory(m_dir.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!fault.isEmpty())
            environment.insert(QStringLiteral("ORVEX_TEST_FILE_FAULT"), fault);
        process->setProcessEnvironment(environment);
        process->start(QStringLiteral(ORVEXCFG_PATH), args);
        return process;
    }

    Result run(const QStringList& args, const QString& fault = QString()) const
    {
        const auto process = start(args, fault);
        return finished(*process);
    }

    QStringList entries() const
    {
        return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir m_dir;
    QByteArray m_example;
};

const QString kPort = QStringLiteral("Applications/Basic/Logging/LoggingPort");
const QString kFont = QStringLiteral("Frame/UserInterface/Font");

// Two edits of different fields at once: with the writers serialised, every
// edit that says it succeeded is in the file, and one that did not was
// refused with a reason. Bounded rounds, no timing.
TEST_F(FileSafety, ConcurrentEditsAreNeverLost)
{
    const QString file = m_dir.filePath(QStringLiteral("r.xml"));
    int bothApplied = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        fresh(QStringLiteral("r.xml"), m_example);
        const QString port = QString::number(20000 + round);
        const QString font = QStringLiteral("Font%1").arg(round);
        const auto first = start({QStringLiteral("set"), file, kPort, port});
        const auto second = start({QStringLiteral("set"), file, kFont, font});
        const Result a = finished(*first);
        const Result b = finished(*second);
        const QByteArray now = readBytes(file);
        for (const auto& [result, line] :
             {std::pair<const Result&, QByteArray>{a, "<LoggingPort>" + port.toUtf8() + "</LoggingPort>"},
              std::pair<const Result&, QByteArray>{b, "<Font>" + font.toUtf8() + "</Font>"}}) {
            if (result.code == 0)
                EXPECT_TRUE(now.contains(line)) << "lost: " << line.toStdString() << '\n' << result;
            else
                EXPECT_TRUE(result.code == 1 && result.err.contains(QStringLiteral("changed since it was read")))
                    << result;
        }
        bothApplied += a.code == 0 && b.code == 0;
        EXPECT_EQ(entries(), QStringList{QStringLiteral("r.xml")});
    }
    // Serialised writers do not refuse each other: the second reads the first's result.
    EXPECT_EQ(bothApplied, 40);
}

// A replacement killed or failing at each of its steps, through a file
// without a name and through a named one: the file holds the old or the new
// bytes, and the next edit leaves no other file beside it.
TEST_F(FileSafety, AReplacementStoppedAtAnyStepLeavesOldOrNewBytesAndNothingAfterTheNextEdit)
{
    const QString name = QStringLiteral("doc.xml");
    const QByteArray changed =
        QByteArray(m_example).replace("<LoggingPort>9300</LoggingPort>", "<LoggingPort>9301</LoggingPort>");
    // Where the file system has no unnamed files, the replacement writes a
    // named one: the link step is then never taken.
    const int unnamed = ::open(QFile::encodeName(m_dir.path()).constData(), O_TMPFILE | O_WRONLY, 0600);
    const bool unnamedFiles = unnamed >= 0;
    if (unnamedFiles)
        ::close(unnamed);
    int strayFilesSeen = 0;
    for (const char* way : {"", "named"}) {
        for (const char* step : {"write", "owner", "mode", "sync", "link", "rename"}) {
            for (const char* action : {"kill", "fail"}) {
                const QString fault =
                    QStringLiteral("%1,%2:%3").arg(QLatin1String(way), QLatin1String(step), QLatin1String(action));
                SCOPED_TRACE(fault.toStdString());
                const QString file = fresh(name, m_example);
                const Result stopped = run({QStringLiteral("set"), file, kPort, QStringLiteral("9301")}, fault);
                const QByteArray after = readBytes(file);
                EXPECT_TRUE(after == m_example || after == changed);
                const bool stepTaken = qstrcmp(step, "link") != 0 || (qstrcmp(way, "named") != 0 && unnamedFiles);
                if (qstrcmp(action, "fail") == 0 && stepTaken) {
                    EXPECT_EQ(stopped.code, 2) << stopped;
                    EXPECT_TRUE(stopped.err.contains(QStringLiteral("cannot write the file"))) << stopped;
                    EXPECT_EQ(entries(), QStringList{name});
                } else if (stepTaken) {
                    EXPECT_EQ(stopped.code, -1) << stopped;
                }
                strayFilesSeen += entries().size() - 1;

                const Result next = run({QStringLiteral("set"), file, kFont, QStringLiteral("B")});
                EXPECT_EQ(next.code, 0) << next;
                EXPECT_TRUE(readBytes(file).contains("<Font>B</Font>"));
                EXPECT_EQ(entries(), QStringList{name});
            }
        }
    }
    // A named file killed after its write is left until the next edit: the
    // cleaning above had something to remove.
    EXPECT_GT(strayFilesSeen, 0);
}

// Files the user protected are not written without --force: a read-only
// file, and one with a second hard link, which a replacement would leave
// with the old content. Forced, the file keeps its mode.
TEST_F(FileSafety, ReadOnlyAndMultiplyLinkedFilesAreRefusedUnlessForced)
{
    const struct
    {
        const char* name;
        std::function<void(const QString&)> protect;
        const char* reason;
    } cases[] = {
        {"read-only", [](const QString& file) { ::chmod(QFile::encodeName(file).constData(), 0444); }, "read-only"},
        {"hard link",
         [this](const QString& file) {
             ::link(QFile::encodeName(file).constData(),
                    QFile::encodeName(m_dir.filePath(QStringLiteral("other-name.xml"))).constData());
         },
         "has 2 hard links"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(m_dir.filePath(QStringLiteral("other-name.xml")));
        const QString file = fresh(QStringLiteral("doc.xml"), m_example);
        ::chmod(QFile::encodeName(file).constData(), 0644);
        c.protect(file);
        struct stat before
        {};
        ::stat(QFile::encodeName(file).constData(), &before);
        for (const QStringList& args :
             {QStringList{QStringLiteral("set"), file, kPort, QStringLiteral("9301")},
              QStringList{QStringLiteral("remove"), file, QStringLiteral("Applications/Ombrel/Tracker[2]")}}) {
            const Result refused = run(args);
            EXPECT_EQ(refused.code, 1) << refused;
            EXPECT_TRUE(refused.err.contains(QLatin1String(c.reason))) << refused;
            EXPECT_TRUE(refused.err.contains(QStringLiteral("--force"))) << refused;
            EXPECT_EQ(readBytes(file), m_example);
        }
        const Result forced =
            run({QStringLiteral("set"), file, kPort, QStringLiteral("9301"), QStringLiteral("--force")});
        EXPECT_EQ(forced.code, 0) << forced;
        EXPECT_TRUE(readBytes(file).contains("<LoggingPort>9301</LoggingPort>"));
        struct stat after
        {};
        ::stat(QFile::encodeName(file).constData(), &after);
        EXPECT_EQ(after.st_mode, before.st_mode);
    }
}

} // namespace
