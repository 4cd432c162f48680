// orvexcfg: check, convert and edit configuration documents.

#include "Cli.h"

#include <QCoreApplication>

#include <cstdio>

namespace orvexcfg {

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

Arguments parseArguments(const QStringList& args, const QStringList& flags, const QStringList& options,
                         int minPositional, int maxPositional)
{
    Arguments parsed;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg.startsWith(QLatin1String("--")) && arg.size() > 2) {
            const int eq = arg.indexOf(QLatin1Char('='));
            const QString name = eq < 0 ? arg : arg.left(eq);
            if (flags.contains(name) && eq < 0) {
                parsed.flags.insert(name);
            } else if (options.contains(name)) {
                if (eq >= 0)
                    parsed.values.insert(name, arg.mid(eq + 1));
                else if (i + 1 < args.size())
                    parsed.values.insert(name, args.at(++i));
                else
                    throw UsageError{QStringLiteral("option %1 needs a value").arg(name)};
            } else {
                throw UsageError{QStringLiteral("unknown option %1").arg(arg)};
            }
        } else {
            parsed.positional << arg;
        }
    }
    if (parsed.positional.size() < minPositional)
        throw UsageError{QStringLiteral("missing arguments")};
    if (parsed.positional.size() > maxPositional)
        throw UsageError{QStringLiteral("too many arguments")};
    return parsed;
}

namespace {

const Command kCommands[] = {
    {"check", "check FILE [--strict]",
     "Reads FILE and reports every finding with its level, the path of the element\n"
     "it concerns and, where known, its line. With --strict the document is read\n"
     "with validation on, so the first rejected value ends the read.\n"
     "Exit 0 without findings, 1 with findings, 2 when FILE cannot be read.",
     runCheck},
    {"convert", "convert IN OUT [--to xml|binary|compact]",
     "Converts between the XML document, the tagged binary record and the compact\n"
     "form. The input form is recognised from its content; the output form is\n"
     "--to, or xml when OUT ends in .xml, else binary. OUT is written atomically.",
     runConvert},
    {"get", "get FILE PATH [--show-secrets]",
     "Prints one field or element. PATH names elements by name, list items by\n"
     "index from 1 (LocateClient[2]) and attributes by @name, for example\n"
     "Applications/Basic/Logging/LoggingPort or addons/CCOConfig/System/@name.\n"
     "Secret values print as *** unless --show-secrets is given.",
     runGet},
    {"set", "set FILE PATH VALUE [--force]",
     "Changes one field and rewrites FILE in its own form, through a temporary\n"
     "file and an atomic rename. The value is checked with the field's own rule.\n"
     "A document that holds elements the schema does not know is refused (they\n"
     "would be lost) unless --force is given. An item index one past the end of\n"
     "a list appends a new item.",
     runSet},
    {"diff", "diff A B [--show-secrets]",
     "Lists the fields that differ between two documents (any forms), by path,\n"
     "set versus unset included. Exit 1 when they differ.",
     runDiff},
    {"defaults", "defaults [--all] [--output FILE]",
     "Writes a new document with every schema default: the required elements,\n"
     "and with --all every optional element and one item of every list too.",
     runDefaults},
    {"schema", "schema [--xsd] [--show-secrets]",
     "Prints the schema: classes, fields, kinds, uses, defaults and tags. With\n"
     "--xsd prints an XML Schema that documents can be validated against.",
     runSchema},
};

void printUsage(QTextStream& stream)
{
    stream << "usage: orvexcfg COMMAND [ARGS]\n\n"
              "Checks, converts and edits machine configuration documents.\n\ncommands:\n";
    for (const Command& command : kCommands)
        stream << "  " << command.synopsis << '\n';
    stream << "\nRun 'orvexcfg COMMAND --help' for a command's details.\n";
}

} // namespace
} // namespace orvexcfg

int main(int argc, char** argv)
{
    using namespace orvexcfg;
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        printUsage(err());
        return ExitUsage;
    }
    const QString name = args.takeFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help")) {
        printUsage(out());
        return ExitClean;
    }
    for (const Command& command : kCommands) {
        if (name != QLatin1String(command.name))
            continue;
        if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
            out() << "usage: orvexcfg " << command.synopsis << "\n\n" << command.help << '\n';
            return ExitClean;
        }
        try {
            const int code = command.run(args);
            out().flush();
            return code;
        } catch (const UsageError& e) {
            out().flush();
            err() << "orvexcfg " << name << ": " << e.message << '\n';
            return ExitUsage;
        }
    }
    err() << "orvexcfg: unknown command '" << name << "'\n";
    printUsage(err());
    return ExitUsage;
}
