#pragma once

// Reading and writing whole documents in any of the three forms.

#include <orvex/MachineConfiguration.h>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

namespace orvexcfg {

enum class Form { Xml, Binary, Compact };

Form formFromName(const QString& name);
QString formName(Form form);

// Reads a document of any form with validation off. Unreadable input (no such
// file, not a document, a record that does not add up) raises UsageError.
std::shared_ptr<orvex::MachineConfiguration> loadDocument(const QString& path, Form* form = nullptr);

// The document in the given form.
QByteArray encodeDocument(const orvex::MachineConfiguration& root, Form form);

// Writes beside the target and renames over it; raises UsageError on failure.
void writeAtomically(const QString& path, const QByteArray& data);

// What a plain walk of an XML document learns that the element tree does not
// keep: the line of every element, by path, and the elements the schema does
// not know.
struct XmlOutline
{
    // Where an element stands: from its start tag to its end tag, in characters.
    struct Span
    {
        qint64 start;
        qint64 end;
        QString path;
        QString className;
    };
    // The innermost element of class `className` around character `offset`.
    const Span* spanAt(qint64 offset, const QString& className) const;

    QVector<Span> spans; // elements of a schema class, in document order
    QHash<QString, qint64> lineOfPath;
    QStringList unknownElements; // paths
};
XmlOutline outlineXml(const QString& path);

} // namespace orvexcfg
