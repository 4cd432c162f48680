// orvexcfg refuses documents that declare entities before expanding any, in
// every command that reads XML: a few declarations could expand to gigabytes.

#include "ToolRun.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

TEST(EntityCli, DocumentDeclaringEntitiesIsRefusedByEveryCommand)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray bomb = "<!DOCTYPE MachineConfiguration [<!ENTITY a \"" + QByteArray(4000, 'x') +
                            "\">]>\n<MachineConfiguration><HostName>" + QByteArray("&a;").repeated(100000) +
                            "</HostName></MachineConfiguration>\n";
    QFile out(dir.filePath(QStringLiteral("bomb.xml")));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bomb);
    out.close();
    const QString path = out.fileName();
    // check gives the column too: FILE:1:COLUMN: ERROR: ...
    const QRegularExpression message(
        QRegularExpression::escape(path) +
        QStringLiteral(":1:([0-9]+: ERROR: MachineConfiguration:)? the document declares entities"));
    const struct
    {
        QStringList args;
        int code;
    } cases[] = {
        {{QStringLiteral("check"), path}, 1},
        {{QStringLiteral("check"), path, QStringLiteral("--strict")}, 1},
        {{QStringLiteral("get"), path, QStringLiteral("HostName")}, 2},
        {{QStringLiteral("set"), path, QStringLiteral("HostName"), QStringLiteral("h")}, 2},
        {{QStringLiteral("convert"), path, dir.filePath(QStringLiteral("out.bin"))}, 2},
        {{QStringLiteral("diff"), path, path}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(("orvexcfg " + c.args.join(QLatin1Char(' '))).toStdString());
        const Result r = runOrvexcfg(c.args, QString(), Output::Merged);
        EXPECT_EQ(r.code, c.code) << r;
        EXPECT_TRUE(message.match(r.out).hasMatch()) << r;
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("out.bin"))));
}
