/*
 * Provides level names, a base Logger that discards every message, and StreamLogger, which writes
 * "LEVEL: text" lines to standard error or to a given device.
 */
#include <VANTEL/Logger.h>

#include <cstdio>

namespace VANTEL {

QString LogLevelName(LogLevel level)
{
    switch (level) {
    case ERROR:
        return QStringLiteral("ERROR");
    case WARNING:
        return QStringLiteral("WARNING");
    case INFO:
        return QStringLiteral("INFO");
    }
    // A level outside the three cases gives a null string.
    return QString();
}

Logger::~Logger() = default;

void Logger::Log(LogLevel, const QString&, bool) {}

StreamLogger::StreamLogger() : m_stream(std::make_unique<QTextStream>(stderr)) {}

StreamLogger::StreamLogger(QIODevice* device) : m_stream(std::make_unique<QTextStream>(device)) {}

void StreamLogger::Log(LogLevel level, const QString& text, bool)
{
    *m_stream << LogLevelName(level) << ": " << text << '\n';
    // Each line is flushed at once, so it reaches the device before the next call.
    m_stream->flush();
}

} // namespace VANTEL
