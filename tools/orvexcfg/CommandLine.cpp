/*
 * Turns the tool's argument list into the run of one command. runTool reads the tool's own options
 * up to the command name, answers help and version itself, and hands the rest to the completion
 * entry point or to runCommand. runCommand parses the command's words against its option table
 * through parseArguments, checks the positional count and calls the command; runTool turns a
 * UsageError from it into exit code 2. Single-dash words are swapped for markers before Qt's
 * parser sees them and restored afterwards.
 */
#include "CommandLine.h"

#include "Completion.h"

#include <orvex/Version.h>

#include <QCommandLineParser>

namespace orvexcfg {
namespace {

// The version of the library the tool loaded, which is what decides how it
// reads and writes documents.
QString versionText()
{
    return QStringLiteral("orvexcfg ") + QLatin1String(orvex::libraryVersion());
}

// The options every command and the tool itself know.
struct CommonOptions
{
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}};
    QCommandLineOption version{QStringLiteral("version")};

    void addTo(QCommandLineParser& parser) const
    {
        parser.addOption(help);
        parser.addOption(version);
    }
};

// -h is the only short option. Any other word that starts with one dash
// ("-1", "-x") is a value, as it always was here, not a cluster of short
// options: it is held aside while the parser runs. A value that starts with
// two dashes follows "--".
const QString kHeld = QStringLiteral("\x1eheld:");

// Replaces each single-dash word of two or more characters, other than -h, with kHeld plus its
// index in held; from "--" on nothing is replaced. For {"--opt", "-5", "-x"} it gives {"--opt",
// marker 0, marker 1} with held {"-5", "-x"}, and the parser then takes marker 0 as the value of
// --opt.
QStringList holdDashValues(const QStringList& args, QStringList* held)
{
    QStringList words;
    bool optionsEnded = false;
    for (const QString& arg : args) {
        optionsEnded = optionsEnded || arg == QLatin1String("--");
        const bool dashValue = !optionsEnded && arg.size() > 1 && arg.startsWith(QLatin1Char('-')) &&
                               !arg.startsWith(QLatin1String("--")) && arg != QLatin1String("-h");
        if (dashValue) {
            words << kHeld + QString::number(held->size());
            *held << arg;
        } else {
            words << arg;
        }
    }
    return words;
}

QString restored(const QString& word, const QStringList& held)
{
    // A marker's digits index held; held.value gives an empty string for an index out of range,
    // and every other word passes unchanged.
    return word.startsWith(kHeld) ? held.value(word.mid(kHeld.size()).toInt()) : word;
}

QString parserName(const Option& option)
{
    // Drops the leading "--" of the table's name, the form QCommandLineOption expects.
    return QLatin1String(option.name).mid(2);
}

void printOption(QTextStream& stream, const QString& label, const char* help)
{
    // A label narrower than 26 columns is padded to it, so help texts line up; a longer label puts
    // its help on the next line at the same column, 28 spaces in.
    constexpr int kLabelWidth = 26;
    stream << "  " << label;
    if (label.size() < kLabelWidth)
        stream << QString(kLabelWidth - label.size(), QLatin1Char(' '));
    else
        stream << '\n' << QString(kLabelWidth + 2, QLatin1Char(' '));
    stream << help << '\n';
}

void printUsage(QTextStream& stream)
{
    stream << "usage: orvexcfg COMMAND [ARGS]\n\n"
              "Checks, converts and edits machine configuration documents.\n\ncommands:\n";
    for (const Command* command : commands())
        stream << "  " << synopsis(*command) << '\n';
    stream << "\nRun 'orvexcfg COMMAND --help' (or 'orvexcfg help COMMAND') for a command's details,\n"
              "'orvexcfg --version' for the version.\n";
}

int runCommand(const Command& command, const QStringList& args)
{
    const Arguments arguments = parseArguments(command, args);
    // Help and version are answered before the positional counts are checked, so "check --help"
    // needs no file.
    if (arguments.has(QStringLiteral("--help"))) {
        printHelp(out(), command);
        return ExitClean;
    }
    if (arguments.has(QStringLiteral("--version"))) {
        out() << versionText() << '\n';
        return ExitClean;
    }
    if (arguments.positional.size() < command.minPositional)
        throw UsageError{QStringLiteral("missing arguments")};
    if (arguments.positional.size() > command.maxPositional)
        throw UsageError{QStringLiteral("too many arguments")};
    return command.run(arguments);
}

} // namespace

const QVector<const Command*>& commands()
{
    // This order is the order of the usage listing and of the search in commandNamed.
    static const QVector<const Command*> all{&checkCommand,   &convertCommand,  &getCommand,    &setCommand,
                                             &unsetCommand,   &removeCommand,   &formatCommand, &diffCommand,
                                             &compareCommand, &defaultsCommand, &schemaCommand};
    return all;
}

const Command* commandNamed(const QString& name)
{
    for (const Command* command : commands())
        if (name == QLatin1String(command->name))
            return command;
    return nullptr;
}

QString synopsis(const Command& command)
{
    QStringList parts{QLatin1String(command.name)};
    // arguments must be non-null; an empty string adds nothing. Each option follows as [--name
    // VALUE] or, for a flag, [--name].
    if (*command.arguments)
        parts << QLatin1String(command.arguments);
    for (const Option& option : command.options)
        parts << (option.valueName
                      ? QStringLiteral("[%1 %2]").arg(QLatin1String(option.name), QLatin1String(option.valueName))
                      : QStringLiteral("[%1]").arg(QLatin1String(option.name)));
    return parts.join(QLatin1Char(' '));
}

void printHelp(QTextStream& stream, const Command& command)
{
    stream << "usage: orvexcfg " << synopsis(command) << "\n\n" << command.help << "\n\noptions:\n";
    for (const Option& option : command.options)
        printOption(stream,
                    option.valueName
                        ? QStringLiteral("%1 %2").arg(QLatin1String(option.name), QLatin1String(option.valueName))
                        : QLatin1String(option.name),
                    option.help);
    printOption(stream, QStringLiteral("-h, --help"), "Show this help.");
    printOption(stream, QStringLiteral("--version"), "Show the version of orvexcfg.");
}

Arguments parseArguments(const Command& command, const QStringList& args)
{
    QCommandLineParser parser;
    const CommonOptions common;
    common.addTo(parser);
    for (const Option& option : command.options)
        parser.addOption(option.valueName ? QCommandLineOption(parserName(option), QLatin1String(option.help),
                                                               QLatin1String(option.valueName))
                                          : QCommandLineOption(parserName(option), QLatin1String(option.help)));
    QStringList held;
    // QCommandLineParser takes the first word as the program name, so one is put in front; an
    // unknown option or a missing value becomes a UsageError carrying the parser's text.
    if (!parser.parse(QStringList{QStringLiteral("orvexcfg")} + holdDashValues(args, &held)))
        throw UsageError{parser.errorText()};

    Arguments parsed;
    for (const QString& word : parser.positionalArguments())
        parsed.positional << restored(word, held);
    if (parser.isSet(common.help))
        parsed.flags.insert(QStringLiteral("--help"));
    if (parser.isSet(common.version))
        parsed.flags.insert(QStringLiteral("--version"));
    for (const Option& option : command.options) {
        if (!parser.isSet(parserName(option)))
            continue;
        if (option.valueName) {
            QStringList given;
            for (const QString& value : parser.values(parserName(option)))
                given << restored(value, held);
            // A valued option that is set has at least one value, so last() is the one given last,
            // while lists keeps them all in order.
            parsed.values.insert(QLatin1String(option.name), given.last());
            parsed.lists.insert(QLatin1String(option.name), given);
        } else
            parsed.flags.insert(QLatin1String(option.name));
    }
    return parsed;
}

int runTool(const QStringList& args)
{
    // The tool's own options come before the command; what follows the
    // command's name is the command's.
    QCommandLineParser parser;
    // Everything from the command name on stays positional, so a command's options reach the
    // command's own parser instead of failing here.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const CommonOptions common;
    common.addTo(parser);
    if (!parser.parse(QStringList{QStringLiteral("orvexcfg")} + args)) {
        err() << "orvexcfg: " << parser.errorText() << '\n';
        printUsage(err());
        return ExitUsage;
    }
    QStringList rest = parser.positionalArguments();
    // "help COMMAND" is "COMMAND --help".
    if (rest.value(0) == QLatin1String("help") && rest.size() > 1) {
        if (rest.size() > 2) {
            err() << "orvexcfg help: too many arguments\n";
            return ExitUsage;
        }
        // Rewritten so the named command prints its own help through runCommand.
        rest = QStringList{rest.at(1), QStringLiteral("--help")};
    }
    // "help" with no command, or the tool's own -h, prints the general usage to stdout with exit
    // 0; -h is checked before --version.
    if (parser.isSet(common.help) || rest.value(0) == QLatin1String("help")) {
        printUsage(out());
        return ExitClean;
    }
    if (parser.isSet(common.version)) {
        out() << versionText() << '\n';
        return ExitClean;
    }
    // No command at all is a usage error: the usage goes to stderr with exit code 2.
    if (rest.isEmpty()) {
        printUsage(err());
        return ExitUsage;
    }
    const QString name = rest.takeFirst();
    if (name == QLatin1String(kCompletionCommand))
        return runCompletion(rest);
    const Command* command = commandNamed(name);
    if (!command) {
        err() << "orvexcfg: unknown command '" << name << "'\n";
        printUsage(err());
        return ExitUsage;
    }
    try {
        const int code = runCommand(*command, rest);
        // stdout is flushed before returning and before the error line, so what the command
        // printed comes out ahead of its error message.
        out().flush();
        return code;
    } catch (const UsageError& e) {
        out().flush();
        err() << "orvexcfg " << name << ": " << e.message << '\n';
        return ExitUsage;
    }
}

} // namespace orvexcfg
