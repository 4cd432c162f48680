// check --format junit: JUnit XML as CI systems read test reports, one test
// case per file and one failure per finding. The suite's counts head the
// report, so the test cases wait until the last file is checked.

#include "CheckReport.h"

#include <orvex/MachineConfiguration.h>

#include <QXmlStreamWriter>

namespace orvexcfg {
namespace {

// XML 1.0 cannot carry most control characters, which a message may quote.
QString xmlSafe(QString text)
{
    // Replaces each C0 control character other than tab, newline and carriage return with U+FFFD,
    // so a message quoting one still gives well-formed XML; characters from 0x20 up pass
    // unchanged.
    for (QChar& c : text)
        if (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            c = QChar(0xFFFD);
    return text;
}

QString located(const QString& file, const Finding& finding)
{
    const QString place =
        finding.line > 0 ? QStringLiteral("%1:%2:%3").arg(file).arg(finding.line).arg(qMax<qint64>(finding.column, 1))
                         : file;
    // An empty path, which stands for the document itself, is shown as the configuration class's
    // static object name.
    return QStringLiteral("%1: %2: %3: %4")
        .arg(place, VANTEL::LogLevelName(finding.level),
             finding.path.isEmpty() ? orvex::MachineConfiguration::GetStaticObjectName() : finding.path,
             finding.message);
}

class JunitReport : public CheckReport
{
public:
    // m_cases writes into m_body, which is declared before it and so is already constructed when
    // the writer takes its address; no document start is written, so m_body gathers only testcase
    // elements.
    explicit JunitReport(QTextStream& stream) : m_stream(stream), m_cases(&m_body) { m_cases.setAutoFormatting(true); }

    void file(const CheckedFile& checked) override
    {
        m_cases.writeStartElement(QStringLiteral("testcase"));
        m_cases.writeAttribute(QStringLiteral("classname"), QStringLiteral("orvexcfg.check"));
        m_cases.writeAttribute(QStringLiteral("name"), xmlSafe(checked.name));
        m_cases.writeAttribute(QStringLiteral("file"), xmlSafe(checked.name));
        // An unreadable file becomes an error element rather than a failure, and its reason also
        // goes to stderr.
        if (!checked.unread.isEmpty()) {
            err() << "orvexcfg check: " << checked.unread << '\n';
            m_cases.writeStartElement(QStringLiteral("error"));
            m_cases.writeAttribute(QStringLiteral("message"), xmlSafe(checked.unread));
            m_cases.writeAttribute(QStringLiteral("type"), QStringLiteral("unread"));
            m_cases.writeEndElement();
        }
        for (const Finding& finding : checked.findings) {
            m_cases.writeStartElement(QStringLiteral("failure"));
            m_cases.writeAttribute(QStringLiteral("message"), xmlSafe(finding.message));
            m_cases.writeAttribute(QStringLiteral("type"), finding.rule);
            m_cases.writeCharacters(xmlSafe(located(checked.name, finding)));
            m_cases.writeEndElement();
        }
        m_cases.writeEndElement();
    }

    void end(const CheckTotals& totals) override
    {
        // tests counts files, failures counts every finding whatever its level, errors counts
        // unread files: three files, one unreadable and the others with 2 errors and 1 warning,
        // give tests="3" failures="3" errors="1".
        const QString counts = QStringLiteral("tests=\"%1\" failures=\"%2\" errors=\"%3\"")
                                   .arg(totals.files)
                                   .arg(totals.errors + totals.warnings)
                                   .arg(totals.unread);
        // The XML declaration and both suite elements are written by hand around the collected
        // body, carrying the same counts; this is why no test case reaches the stream before end.
        m_stream << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                 << "<testsuites name=\"orvexcfg check\" " << counts << ">\n"
                 << "<testsuite name=\"orvexcfg check\" " << counts << ">" << m_body << "\n</testsuite>\n"
                 << "</testsuites>\n";
    }

private:
    QTextStream& m_stream;
    QString m_body;
    QXmlStreamWriter m_cases;
};

} // namespace

std::unique_ptr<CheckReport> junitReport(QTextStream& stream)
{
    return std::make_unique<JunitReport>(stream);
}

} // namespace orvexcfg
