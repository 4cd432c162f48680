// Loads one document through OrvexDB::readXMLFile and reports the memory it
// took, for /usr/bin/time -v or on its own:
//     orvex_load_peak FILE
// Prints the file size, the resident memory before the read (after the
// library's start-up), after it (the loaded tree held), the peak, and their
// ratios to the file size; and the heap bytes the loaded tree holds
// (mallinfo2), which small documents show better than pages.

#include "support/Documents.h"

#include <QFileInfo>

#include <cstdio>
#include <malloc.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvex_load_peak FILE\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const double size = double(QFileInfo(path).size());
    {
        // The library's one-off start-up (descriptor tables, the reader's own
        // tables) before the baseline, so that the growth is the tree's.
        orvex::MachineConfiguration warmUp;
        warmUp.SetXmlString(
            QStringLiteral("<MachineConfiguration version=\"4.2\"><HostName>x</HostName></MachineConfiguration>"));
        warmUp.Check(true);
    }
    const qint64 before = orvexbench::currentRss();
    const size_t heapBefore = mallinfo2().uordblks;
    const auto tree = OrvexDB(path).readXMLFile(nullptr, false);
    if (!tree) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    const qint64 after = orvexbench::currentRss();
    const size_t heapAfter = mallinfo2().uordblks;
    const qint64 peak = orvexbench::peakRss();
    std::printf("xml_bytes %.0f\nrss_before %lld\nrss_loaded %lld\nrss_peak %lld\n", size,
                static_cast<long long>(before), static_cast<long long>(after), static_cast<long long>(peak));
    std::printf("heap_of_tree %lld\nheap_of_tree_over_xml %.2f\n", static_cast<long long>(heapAfter - heapBefore),
                double(heapAfter - heapBefore) / size);
    std::printf("tree_over_xml %.2f\npeak_over_xml %.2f\npeak_growth_over_xml %.2f\n", (after - before) / size,
                peak / size, (peak - before) / size);
    return 0;
}
