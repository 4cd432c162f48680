/*
 * Holds a file path and reads the machine configuration stored there as XML. The logger and
 * validation mode are set on the result before loading, so that reading problems go through that
 * logger or are thrown as exceptions and caught here.
 */
#include <OrvexDB.h>

#include "DocumentParts.h"

#include <QFile>

OrvexDB::OrvexDB(QString path) : m_path(std::move(path)) {}

OrvexDB::OrvexDB(const OrvexDB& other) = default;

OrvexDB& OrvexDB::operator=(const OrvexDB& other) = default;

OrvexDB::~OrvexDB() = default;

namespace {

void report(const std::shared_ptr<VANTEL::Logger>& logger, const QString& text)
{
    if (logger)
        logger->Log(VANTEL::ERROR, text, true);
}

} // namespace

const std::shared_ptr<orvex::MachineConfiguration> OrvexDB::readXMLFile(std::shared_ptr<VANTEL::Logger> logger,
                                                                        bool validate)
{
    auto result = std::make_shared<orvex::MachineConfiguration>();
    result->SetLogger(logger);
    result->SetValidate(validate);

    QFile file(m_path);
    // A file that cannot be opened gives a null result and is not logged; later failures still
    // return the partly read configuration.
    if (orvex::openDocumentFile(file).failed())
        return nullptr;
    try {
        result->LoadXml(&file);
        // Only when loading did not validate is a check run afterwards. The true argument is
        // passed as it stands.
        if (!validate)
            result->Check(true);
    } catch (const VANTEL::VTException& e) {
        // A caught exception is logged through the result's logger, and the result is still
        // returned.
        report(result->GetLogger(), QStringLiteral("Catched the following exception in OrvexDB::readXMLFile: %1:%2")
                                        .arg(e.GetExceptionType(), e.GetMessage()));
    } catch (...) {
        report(result->GetLogger(), QStringLiteral("An unknown exception occurred in OrvexDB::readXMLFile"));
    }
    file.close();
    return result;
}
