#pragma once

#include <orvex/Export.h>

#include <QString>
#include <QTextStream>

#include <memory>

namespace VANTEL {

// Severity of a report. Elements use ERROR and WARNING.
enum LogLevel {
    ERROR = 0,
    WARNING = 1,
    INFO = 2,
};

// "ERROR", "WARNING" or "INFO"; an empty text for any other value.
ORVEX_EXPORT QString LogLevelName(LogLevel level);

// Receives every report of an element tree. Hosts subclass it and override Log;
// the base class drops what it is given.
class ORVEX_EXPORT Logger
{
public:
    Logger() = default;
    virtual ~Logger();
    // `flag` marks a report that the user should see; the library always passes true.
    virtual void Log(LogLevel level, const QString& text, bool flag);
};

// Writes one line per report, "ERROR: text" or "WARNING: text", to a stream.
class ORVEX_EXPORT StreamLogger : public Logger
{
public:
    // Writes to standard error.
    StreamLogger();
    // Writes to `device`, which must outlive the logger.
    explicit StreamLogger(QIODevice* device);
    void Log(LogLevel level, const QString& text, bool flag) override;

private:
    std::unique_ptr<QTextStream> m_stream;
};

} // namespace VANTEL
