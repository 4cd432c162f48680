#include <OrvexDataBinder.h>

#include "RecordingLogger.h"

#include <QBuffer>

#include <gtest/gtest.h>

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
    device.open(QIODevice::WriteOnly);
    VANTEL::StreamLogger logger(&device);
    logger.Log(VANTEL::ERROR, QStringLiteral("first"), true);
    logger.Log(VANTEL::WARNING, QStringLiteral("second"), true);
    EXPECT_EQ(out, QByteArray("ERROR: first\nWARNING: second\n"));
}

TEST(BaseLayer, TraceOrThrowRaisesTheDynamicTypeAfterLogging)
{
    orvex::Logging element;
    auto logger = makeRecordingLogger();
    element.SetLogger(logger);
    VANTEL::OutOfRangeException e(QStringLiteral("bad"));
    try {
        element.TraceOrThrow(VANTEL::ERROR, e, true, true);
        FAIL() << "no exception";
    } catch (const VANTEL::OutOfRangeException& caught) {
        EXPECT_EQ(caught.GetMessage(), QStringLiteral("bad"));
        EXPECT_EQ(caught.GetExceptionType(), QStringLiteral("OutOfRangeException"));
    }
    ASSERT_EQ(logger->entries.size(), 1u);
    EXPECT_EQ(logger->entries[0].level, VANTEL::ERROR);
}

TEST(BaseLayer, ReportsWithoutLoggerAreDropped)
{
    orvex::Logging element;
    element.SetLoggingServer(QString()); // a warning with nowhere to go
    EXPECT_TRUE(element.IsLoggingServerSet());
    element.Check(true);
}
