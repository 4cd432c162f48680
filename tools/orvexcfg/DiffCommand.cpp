// orvexcfg diff: the fields that differ between two documents, by path.

#include "Cli.h"
#include "Documents.h"

#include <orvex/Reflection.h>

namespace orvexcfg {

using namespace orvex::reflect;

namespace {

// Prints each difference as "path: a -> b"; a side that holds nothing is
// "(unset)", and secrets are masked unless asked for.
class DiffPrinter
{
public:
    explicit DiffPrinter(bool showSecrets) : m_showSecrets(showSecrets) {}

    // Counts each difference before printing it, and returns true on every call; that value is
    // what the callback handed to forEachDifference passes back.
    bool print(const Difference& difference)
    {
        ++differences;
        out() << difference.path << ": " << side(difference, difference.inA, difference.a) << " -> "
              << side(difference, difference.inB, difference.b) << '\n';
        return true;
    }

    // Read by runDiff after the walk to choose the exit code.
    int differences = 0;

private:
    // Presence shows "present" or "(unset)"; Value uses the held flag and quotes the text. Item
    // and Choice ignore held and read an empty text as unset. A secret Value or Item is masked
    // unless secrets were asked for.
    QString side(const Difference& difference, bool held, const QString& text) const
    {
        const QString unset = QStringLiteral("(unset)");
        switch (difference.kind) {
        case Difference::Presence:
            return held ? QStringLiteral("present") : unset;
        case Difference::Value:
            return held ? quoted(text, orvex::fieldIsSecret(*difference.field)) : unset;
        case Difference::Item:
            return text.isEmpty() ? unset : orvex::fieldIsSecret(*difference.field) ? quoted(text, true) : text;
        case Difference::Choice:
            return text.isEmpty() ? unset : text;
        }
        // Reached only for a kind outside the four handled cases.
        return unset;
    }

    QString quoted(const QString& value, bool secret) const
    {
        if (secret && !m_showSecrets)
            return maskedSecret();
        // A null text prints as (null) and an empty one as "", so the two stay distinguishable in
        // the output.
        return value.isNull() ? QStringLiteral("(null)") : QLatin1Char('"') + value + QLatin1Char('"');
    }

    bool m_showSecrets;
};

int runDiff(const Arguments& arguments)
{
    const auto a = loadDocument(arguments.positional.at(0)).root;
    const auto b = loadDocument(arguments.positional.at(1)).root;
    const bool showSecrets = arguments.has(QStringLiteral("--show-secrets"));
    DiffPrinter printer(showSecrets);
    // The secrets mode goes to the walk as well as to the printer, so both apply the same
    // --show-secrets choice.
    forEachDifference(
        *a, *b, [&printer](const Difference& difference) { return printer.print(difference); },
        showSecrets ? Secrets::Shown : Secrets::Masked);
    // Exit 0 only when the walk reported nothing; any printed difference gives ExitFindings.
    return printer.differences == 0 ? ExitClean : ExitFindings;
}

} // namespace

const Command diffCommand{"diff",
                          "A B",
                          2,
                          2,
                          {{"--show-secrets", nullptr, "Print secret values instead of ***."}},
                          "Lists the fields that differ between two documents (any forms), by path,\n"
                          "set versus unset included. Exit 1 when they differ.",
                          runDiff};

} // namespace orvexcfg
