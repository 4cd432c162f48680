#pragma once

// The one place where orvexcfg opens, reads and writes whole documents; the
// forms themselves are the library's.

#include <orvex/Documents.h>
#include <orvex/MachineConfiguration.h>

#include <QFile>
#include <QString>

#include <memory>

namespace orvexcfg {

using Form = orvex::DocumentForm;

Form formFromName(const QString& name);
QString formName(Form form);

struct Document
{
    std::shared_ptr<orvex::MachineConfiguration> root;
    Form form = Form::Xml;
};

// Opens a document file for reading; raises UsageError, in the library's
// words, when it cannot be read.
std::unique_ptr<QFile> openDocument(const QString& path);

// Opens a document, recognises its form from its content and reads it with
// validation off, as the library does; raises UsageError, in the library's
// words, when it cannot.
Document loadDocument(const QString& path);

} // namespace orvexcfg
