// orvexcfg: check, convert and edit configuration documents.

#include "ArgumentBytes.h"
#include "CommandLine.h"

#include <QCoreApplication>

#include <cstdio>

namespace orvexcfg {

QTextStream& out()
{
    // One stream per standard channel, made on first use and kept for the program's life, so every
    // caller shares its buffer.
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

} // namespace orvexcfg

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    orvexcfg::noteArgumentBytes(argc, argv);
    // The program name is dropped, so runTool receives only the arguments.
    return orvexcfg::runTool(app.arguments().mid(1));
}
