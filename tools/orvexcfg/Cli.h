#pragma once

// Shared pieces of the orvexcfg commands: exit codes, the two output streams,
// and each command's table of arguments and options.

#include <orvex/Reflection.h>

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QVector>

namespace orvexcfg {

// The library's names for elements and their descriptors, which every command reads.
using orvex::ClassInfo;
using orvex::Element;
using orvex::FieldInfo;
using orvex::FieldKind;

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

// One option of a command: a flag, or an option that takes a value when it
// has a value name.
struct Option
{
    const char* name;      // "--strict"
    const char* valueName; // "FILE"; null for a flag
    const char* help;
};

// What a command was given: its positional arguments, the flags and the
// options with their values, each under its name ("--strict").
struct Arguments
{
    QStringList positional;
    QSet<QString> flags;
    QMap<QString, QString> values;    // the last value of each option given
    QMap<QString, QStringList> lists; // every value of each option given, in order

    bool has(const QString& flag) const { return flags.contains(flag); }
    QString value(const QString& option, const QString& fallback = QString()) const
    {
        return values.value(option, fallback);
    }
    QStringList all(const QString& option) const { return lists.value(option); }
};

struct Command
{
    const char* name;
    const char* arguments; // the positional arguments as the synopsis shows them
    int minPositional;
    int maxPositional;
    QVector<Option> options;
    const char* help;
    int (*run)(const Arguments& arguments);
};

extern const Command checkCommand;
extern const Command convertCommand;
extern const Command getCommand;
extern const Command setCommand;
extern const Command unsetCommand;
extern const Command removeCommand;
extern const Command formatCommand;
extern const Command diffCommand;
extern const Command compareCommand;
extern const Command defaultsCommand;
extern const Command schemaCommand;

// The text that stands for a secret value unless --show-secrets is given.
inline QString maskedSecret()
{
    return orvex::reflect::maskedSecret();
}

} // namespace orvexcfg
