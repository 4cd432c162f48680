// Reads a configuration, changes one value and writes it back:
//   orvex_host IN.xml OUT.xml
#include <OrvexDataBinder.h>

#include <cstdio>

int main(int argc, char** argv)
{
    // Exactly two paths are required; a wrong count exits with 2, kept apart from the 1 of a
    // failed read or write.
    if (argc != 3) {
        std::fprintf(stderr, "usage: orvex_host IN.xml OUT.xml\n");
        return 2;
    }
    auto logger = std::make_shared<VANTEL::StreamLogger>();
    OrvexDB db(QString::fromLocal8Bit(argv[1]));
    const auto config = db.readXMLFile(logger, false);
    if (!config) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }

    orvex::Logging& logging = config->GetApplications().GetBasic().GetLogging();
    // The limit is doubled in place, so a limit of 50 is written as 100.
    logging.SetMaximumLogSizeInMB(logging.GetMaximumLogSizeInMB() * 2);

    config->SetValidate(true); // write only what passes Check
    // SaveXml can fail by returning false or by throwing VTException; both exit with 1, and only
    // the exception prints a message.
    try {
        if (!config->SaveXml(QString::fromLocal8Bit(argv[2])))
            return 1;
    } catch (const VANTEL::VTException& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.GetMessage()));
        return 1;
    }
    // logging refers into config, so this prints the value that was just written.
    std::printf("%s: MaximumLogSizeInMB is now %d\n", argv[2], logging.GetMaximumLogSizeInMB());
    return 0;
}
