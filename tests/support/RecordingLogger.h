/*
 * Keeps every log report in order as a level and text pair so that tests can compare levels and
 * messages exactly. makeRecordingLogger gives the shared pointer that owners take through
 * SetLogger. nothingLogged turns an empty log into a gtest success, and otherwise fails with every
 * text on its own line.
 */
#pragma once

#include <VANTEL/Logger.h>

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

// Keeps every report so that tests can compare levels and texts exactly.
class RecordingLogger : public VANTEL::Logger
{
public:
    struct Entry
    {
        VANTEL::LogLevel level;
        QString text;
    };

    void Log(VANTEL::LogLevel level, const QString& text, bool) override { entries.push_back({level, text}); }

    QStringList texts() const
    {
        QStringList out;
        for (const Entry& e : entries)
            out << e.text;
        return out;
    }
    // Only the reports at exactly `level` are returned; after clear() it holds only the reports
    // made since.
    QStringList texts(VANTEL::LogLevel level) const
    {
        QStringList out;
        for (const Entry& e : entries) {
            if (e.level == level)
                out << e.text;
        }
        return out;
    }
    void clear() { entries.clear(); }

    // Left public so that tests can read the entries directly; it grows until clear() is called.
    std::vector<Entry> entries;
};

inline std::shared_ptr<RecordingLogger> makeRecordingLogger()
{
    return std::make_shared<RecordingLogger>();
}

// Succeeds when `logger` holds no report; otherwise shows every report's text.
inline ::testing::AssertionResult nothingLogged(const RecordingLogger& logger)
{
    if (logger.entries.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << logger.texts().join(QLatin1Char('\n')).toStdString();
}
