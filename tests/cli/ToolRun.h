#pragma once

// Runs orvexcfg as a user runs it, one process per command, and keeps what it
// left: exit code, standard output and standard error.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <ostream>

struct Result
{
    int code = -1; // -1: crashed or did not finish
    QString out;   // with Output::Merged, standard error too
    QString err;
};

inline std::ostream& operator<<(std::ostream& os, const Result& r)
{
    return os << "exit " << r.code << "\n--- stdout\n" << r.out.toStdString() << "--- stderr\n" << r.err.toStdString();
}

enum class Output { Separate, Merged };

// Waits for orvexcfg, started in `process`, and collects what it left. A run
// past two minutes is killed and reported in `err`.
inline Result finished(QProcess& process)
{
    Result result;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        result.err = QStringLiteral("orvexcfg did not finish");
        return result;
    }
    result.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// Runs orvexcfg with `args` in `workingDir` (the current directory when
// empty).
inline Result runOrvexcfg(const QStringList& args, const QString& workingDir = QString(),
                          Output output = Output::Separate)
{
    QProcess process;
    if (output == Output::Merged)
        process.setProcessChannelMode(QProcess::MergedChannels);
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    process.start(QStringLiteral(ORVEXCFG_PATH), args);
    return finished(process);
}

// The path of xmllint, which scripts/setup.sh installs. A test that needs it
// fails without it: a missing install step must not pass as a clean run.
inline QString xmllintPath()
{
    const QString path = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    EXPECT_FALSE(path.isEmpty()) << "xmllint is not installed (scripts/setup.sh installs libxml2-utils)";
    return path;
}
