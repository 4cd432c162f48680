#pragma once

// The findings of `orvexcfg check` for one document: what the library's
// reader notes and reports while it reads, what Check reports afterwards,
// each with the path and line of what it concerns, merged so that one
// mistake is one finding.

#include <orvex/ReadObserver.h>
#include <orvex/Reflection.h>

#include <VANTEL/Logger.h>

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace orvexcfg {

struct Finding
{
    qint64 line = 0; // 0 when no line is known
    qint64 column = 0;
    VANTEL::LogLevel level = VANTEL::ERROR;
    QString path;
    QString rule; // xml, encoding, document, text, unknown-element, misplaced-element,
                  // unknown-attribute, repeat, stray-text, value, required, choice
    QString message;
};

class FindingCollector : public VANTEL::SourceLogger, public orvex::ReadObserver
{
public:
    // `strict`: values the setters refuse are errors rather than warnings.
    explicit FindingCollector(bool strict);

    void enterElement(const QString& name, int item, qint64 line, qint64 column) override;
    void leaveElement() override;
    void noted(const orvex::ReadNote& note) override;
    void Log(VANTEL::LogLevel level, const QString& text, bool flag) override;
    void LogFrom(const VANTEL::IVTObject& source, VANTEL::LogLevel level, const QString& text, bool flag) override;

    // A finding made outside the library (the input's bytes).
    void add(Finding finding);
    // Forgets every finding so far.
    void clear() { m_findings.clear(); }
    // Call once Check is over: learns every element's path, adds what the
    // value findings lack and places Check's reports.
    void finish(const orvex::reflect::ElementBase& root);

    const QVector<Finding>& findings() const { return m_findings; }

private:
    QString currentPath() const;
    void addMerged(Finding finding);
    void addFromRead(VANTEL::LogLevel level, const QString& text);
    void addFromCheck(const VANTEL::IVTObject& source, VANTEL::LogLevel level, const QString& text);
    void placeAt(Finding& finding, const QString& elementPath) const;
    QString missingAncestor(const QString& path) const;
    void dropRefusedItemsWithFindings();
    void addValueDetail(Finding& finding, const orvex::reflect::ElementBase& element, const QString& field) const;

    bool m_strict;
    QString m_path;             // of the element the reader is in; empty at the root
    QVector<int> m_pathLengths; // m_path's length before each element entered
    QString m_lastLeft;         // the step of the element the reader left last
    struct Position
    {
        qint64 line;
        qint64 column;
    };
    QHash<QString, Position> m_startOf; // where each element read starts, by path
    QHash<const void*, QString> m_pathOf;
    QHash<QString, const orvex::reflect::ElementBase*> m_elementAt;
    QVector<Finding> m_findings;
    struct CheckReport
    {
        const VANTEL::IVTObject* source;
        VANTEL::LogLevel level;
        QString text;
    };
    QVector<CheckReport> m_checkReports;
};

} // namespace orvexcfg
