#pragma once

// Shared pieces of the orvexcfg commands: exit codes, argument parsing and the
// two output streams.

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace orvexcfg {

enum ExitCode {
    ExitClean = 0,
    ExitFindings = 1, // findings, differences or a refused change
    ExitUsage = 2,    // bad usage or unreadable input
};

QTextStream& out();
QTextStream& err();

// Raised for bad usage or unreadable input; main prints it and exits with 2.
struct UsageError
{
    QString message;
};

struct Arguments
{
    QStringList positional;
    QSet<QString> flags;
    QMap<QString, QString> values;

    bool has(const QString& flag) const { return flags.contains(flag); }
    QString value(const QString& option, const QString& fallback = QString()) const
    {
        return values.value(option, fallback);
    }
};

// Splits `args` into positional arguments, known flags (--x) and known options
// with a value (--x VALUE or --x=VALUE); anything else is a usage error.
Arguments parseArguments(const QStringList& args, const QStringList& flags, const QStringList& options,
                         int minPositional, int maxPositional);

struct Command
{
    const char* name;
    const char* synopsis;
    const char* help;
    int (*run)(const QStringList& args);
};

int runCheck(const QStringList& args);
int runConvert(const QStringList& args);
int runGet(const QStringList& args);
int runSet(const QStringList& args);
int runDiff(const QStringList& args);
int runDefaults(const QStringList& args);
int runSchema(const QStringList& args);

// The text that stands for a secret value unless --show-secrets is given.
inline QString maskedSecret()
{
    return QStringLiteral("***");
}

} // namespace orvexcfg
