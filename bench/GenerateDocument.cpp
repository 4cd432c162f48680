// Writes the generated document of one scale to a file:
//     orvex_bench_generate SCALE FILE

#include "support/Documents.h"

#include <QFile>

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    // Exactly SCALE and FILE are required; anything else prints the usage and returns 2, the same
    // code as a failed write.
    if (argc != 3) {
        std::fprintf(stderr, "usage: orvex_bench_generate SCALE FILE\n");
        return 2;
    }
    try {
        // toInt gives 0 for a non-number, which generates every scaled list with no items.
        const int scale = QByteArray(argv[1]).toInt();
        const auto tree = orvexbench::generateTree(scale);
        const QByteArray xml = orvexbench::documentXml(*tree);
        QFile file(QString::fromLocal8Bit(argv[2]));
        if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size()) {
            std::fprintf(stderr, "cannot write %s\n", argv[2]);
            return 2;
        }
        std::printf("scale %d: %lld bytes\n", scale, static_cast<long long>(xml.size()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
