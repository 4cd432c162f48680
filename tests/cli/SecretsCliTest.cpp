// orvexcfg's output never shows a secret value unless --show-secrets is
// given: secret fields hold a sentinel while every command that prints runs
// on documents with findings.

#include "ToolRun.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

const QString kSentinel = QStringLiteral("Sentinel-7f3a-Secret");

// Standard output and standard error together.
Result runTool(const QStringList& args)
{
    return runOrvexcfg(args, QString(), Output::Merged);
}

} // namespace

TEST(SecretsCli, NoCommandPrintsASecretWithoutShowSecrets)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile example(QStringLiteral(ORVEX_EXAMPLE_DIR "/CfgSorvel.xml"));
    ASSERT_TRUE(example.open(QIODevice::ReadOnly));
    QByteArray xml = example.readAll().replace("change-me", kSentinel.toUtf8());
    // A finding next to the secrets: a value out of its range.
    xml.replace("<RecordFunctionKey>7</RecordFunctionKey>", "<RecordFunctionKey>99</RecordFunctionKey>");
    const auto write = [&](const QString& name, const QByteArray& data) {
        QFile out(dir.filePath(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(data);
        return out.fileName();
    };
    const QString doc = write(QStringLiteral("doc.xml"), xml);
    const QString other = write(QStringLiteral("other.xml"), QByteArray(xml).replace(kSentinel.toUtf8(), "x"));
    const QString binary = dir.filePath(QStringLiteral("doc.bin"));
    const QString compact = dir.filePath(QStringLiteral("doc.oxc"));
    ASSERT_EQ(runTool({QStringLiteral("convert"), doc, binary, QStringLiteral("--to"), QStringLiteral("binary")}).code,
              0);
    ASSERT_EQ(
        runTool({QStringLiteral("convert"), doc, compact, QStringLiteral("--to"), QStringLiteral("compact")}).code, 0);
    // A binary document cut short inside its first secret.
    QFile bin(binary);
    ASSERT_TRUE(bin.open(QIODevice::ReadOnly));
    const QByteArray record = bin.readAll();
    const QString cut = write(QStringLiteral("cut.bin"), record.left(record.indexOf(kSentinel.toUtf8()) + 6));

    const QList<QStringList> commands = {
        {QStringLiteral("check"), doc},
        {QStringLiteral("check"), doc, QStringLiteral("--strict")},
        {QStringLiteral("check"), binary},
        {QStringLiteral("check"), compact, QStringLiteral("--strict")},
        {QStringLiteral("check"), cut},
        {QStringLiteral("get"), doc, QString()},
        {QStringLiteral("get"), binary, QStringLiteral("Applications")},
        {QStringLiteral("get"), compact, QStringLiteral("Applications/Ombrel/DbUserName")},
        {QStringLiteral("get"), cut, QStringLiteral("Applications")},
        {QStringLiteral("diff"), doc, other},
        {QStringLiteral("diff"), binary, compact},
        {QStringLiteral("diff"), other, cut},
        {QStringLiteral("schema")},
        {QStringLiteral("schema"), QStringLiteral("--xsd")},
    };
    for (const QStringList& args : commands) {
        SCOPED_TRACE(("orvexcfg " + args.join(QLatin1Char(' '))).toStdString());
        const Result r = runTool(args);
        EXPECT_GE(r.code, 0) << r;
        EXPECT_FALSE(r.out.contains(kSentinel)) << r;
    }
    // The same commands show it when asked to.
    EXPECT_TRUE(
        runTool({QStringLiteral("get"), doc, QString(), QStringLiteral("--show-secrets")}).out.contains(kSentinel));
    EXPECT_TRUE(
        runTool({QStringLiteral("diff"), doc, other, QStringLiteral("--show-secrets")}).out.contains(kSentinel));
}
