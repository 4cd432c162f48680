/*
 * Tests the library's base layer: log-level names, a stream logger writing into a QBuffer,
 * TraceOrThrow logging and then throwing the exception's concrete type, and exceptions caught as
 * either VANTEL::VTException or std::exception. orvex::Logging serves as a concrete element
 * through which TraceOrThrow and Check are called, and a recording logger captures what each call
 * reports.
 */
#include <OrvexDataBinder.h>

#include "RecordingLogger.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

TEST(BaseLayer, LevelNamesAreFixedTexts)
{
    EXPECT_EQ(VANTEL::LogLevelName(VANTEL::ERROR), QStringLiteral("ERROR"));
    EXPECT_EQ(VANTEL::LogLevelName(VANTEL::WARNING), QStringLiteral("WARNING"));
    EXPECT_EQ(VANTEL::LogLevelName(VANTEL::INFO), QStringLiteral("INFO"));
}

TEST(BaseLayer, StreamLoggerWritesOneLinePerReport)
{
    QByteArray out;
    QBuffer device(&out);
    // The buffer must be open for writing before the logger writes into it.
    device.open(QIODevice::WriteOnly);
    VANTEL::StreamLogger logger(&device);
    logger.Log(VANTEL::ERROR, QStringLiteral("first"), true);
    logger.Log(VANTEL::WARNING, QStringLiteral("second"), true);
    // Each report is "LEVEL: text" plus a newline, kept in call order.
    EXPECT_EQ(out, QByteArray("ERROR: first\nWARNING: second\n"));
}

TEST(BaseLayer, TraceOrThrowRaisesTheDynamicTypeAfterLogging)
{
    orvex::Logging element;
    auto logger = makeRecordingLogger();
    element.SetLogger(logger);
    VANTEL::OutOfRangeException e(QStringLiteral("bad"));
    try {
        // The catch clause for the concrete type must fire, so the object thrown keeps its dynamic
        // type rather than being sliced to the base.
        element.TraceOrThrow(VANTEL::ERROR, e, true, true);
        FAIL() << "no exception";
    } catch (const VANTEL::OutOfRangeException& caught) {
        EXPECT_EQ(caught.GetMessage(), QStringLiteral("bad"));
        EXPECT_EQ(caught.GetExceptionType(), QStringLiteral("OutOfRangeException"));
    }
    // The report is logged exactly once, before the throw.
    ASSERT_EQ(logger->entries.size(), 1u);
    EXPECT_EQ(logger->entries[0].level, VANTEL::ERROR);
}

// Hosts catch the library's findings either as the base layer's type or as
// any C++ exception; both see the same message, what() in UTF-8.
TEST(BaseLayer, ExceptionsAreCaughtAsBaseLayerAndStandardExceptions)
{
    // The umlauts and the ≤ sign make Latin-1 and UTF-8 encodings differ, so the what() comparison
    // below shows which one is used.
    const QString message = QStringLiteral("Grenzwert f\u00fcr \u00c4nderung \u2264 5");
    const std::vector<std::function<std::unique_ptr<VANTEL::VTException>()>> makers = {
        [&] { return std::make_unique<VANTEL::InvalidXmlException>(message); },
        [&] { return std::make_unique<VANTEL::OutOfRangeException>(message); },
        [&] { return std::make_unique<VANTEL::IncompleteDefinitionException>(message); },
        [&] { return std::make_unique<VANTEL::BinaryParsingException>(message); },
    };
    orvex::Logging element;
    for (const auto& make : makers) {
        const auto e = make();
        SCOPED_TRACE(e->GetExceptionType().toStdString());
        // Each exception is raised twice so that it can be caught once as std::exception and once
        // as the base layer's type.
        try {
            element.TraceOrThrow(VANTEL::ERROR, *e, true, true);
            ADD_FAILURE() << "no exception";
        } catch (const std::exception& caught) {
            EXPECT_EQ(QByteArray(caught.what()), message.toUtf8());
        }
        try {
            element.TraceOrThrow(VANTEL::ERROR, *e, true, true);
            ADD_FAILURE() << "no exception";
        } catch (const VANTEL::VTException& caught) {
            EXPECT_EQ(caught.GetMessage(), message);
        }
    }
    // A finding the library raises on its own.
    try {
        // Check() without an argument throws; here the finding is the unset LoggerDataPath, raised
        // by the library itself.
        element.Check();
        FAIL() << "no exception";
    } catch (const std::exception& caught) {
        EXPECT_STREQ(caught.what(), "Logging: Please set LoggerDataPath properly.");
    }
}

TEST(BaseLayer, ReportsWithoutLoggerAreDropped)
{
    orvex::Logging element;
    element.SetLoggingServer(QString()); // a warning with nowhere to go
    // A null QString still counts as set. The test passes as long as Check(true) returns with no
    // logger attached.
    EXPECT_TRUE(element.IsLoggingServerSet());
    element.Check(true);
}
