#pragma once

#include <VANTEL/Logger.h>
#include <orvex/Export.h>
#include <orvex/MachineConfiguration.h>

#include <QString>

#include <memory>

// Reads a configuration file into a new element tree. A read never throws: a
// failure while reading is reported through the caller's logger and the tree
// read so far is returned.
class ORVEX_EXPORT OrvexDB
{
public:
    OrvexDB(QString path);
    OrvexDB(const OrvexDB& other);
    OrvexDB& operator=(const OrvexDB& other);
    virtual ~OrvexDB();

    // The tree of the file at the stored path, or an empty pointer, and no log
    // line, when the file cannot be opened. With `validate` off, every finding of the file is logged
    // by a reporting-only check after the read; with it on, the first rejected
    // value ends the read.
    const std::shared_ptr<orvex::MachineConfiguration> readXMLFile(std::shared_ptr<VANTEL::Logger> logger,
                                                                   bool validate);

private:
    QString m_path;
};
