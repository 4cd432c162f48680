#include "Documents.h"

#include "Cli.h"
#include "FieldPath.h"

#include <orvex/detail/Registry.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace orvexcfg {
namespace {

// The compact form carries no schema version of its own; the file form puts a
// magic and a fingerprint of the schema in front, so that a file of another
// schema is refused instead of misread.
const QByteArray kCompactMagic("OXC1");

quint32 schemaFingerprint()
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const orvex::detail::ClassInfo* info : orvex::detail::allClasses()) {
        hash.addData(info->name.toUtf8());
        for (int i = 0; i < info->fieldCount; ++i) {
            const orvex::detail::FieldInfo& field = info->fields[i];
            hash.addData(field.xmlName.toUtf8());
            hash.addData(QByteArray::number(int(field.kind)) + QByteArray::number(field.tag) +
                         QByteArray::number(field.required));
        }
    }
    const QByteArray digest = hash.result();
    return quint32(uchar(digest[0])) << 24 | quint32(uchar(digest[1])) << 16 | quint32(uchar(digest[2])) << 8 |
           quint32(uchar(digest[3]));
}

// Collects what the library reports while a document is read.
class CollectingLogger : public VANTEL::Logger
{
public:
    void Log(VANTEL::LogLevel level, const QString& text, bool) override
    {
        if (level == VANTEL::ERROR)
            errors << text;
    }
    QStringList errors;
};

constexpr qint64 kMaxDocumentBytes = qint64(1) << 30;

// Reads up to the root's start tag. A document that declares entities is
// refused before any is expanded, as the library's reader does.
bool readToRoot(QXmlStreamReader& reader, bool* declaresEntities)
{
    *declaresEntities = false;
    while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::StartElement) {
        if (reader.tokenType() == QXmlStreamReader::DTD && !reader.entityDeclarations().isEmpty()) {
            *declaresEntities = true;
            return false;
        }
    }
    return reader.isStartElement();
}

} // namespace

Form formFromName(const QString& name)
{
    if (name == QLatin1String("xml"))
        return Form::Xml;
    if (name == QLatin1String("binary"))
        return Form::Binary;
    if (name == QLatin1String("compact"))
        return Form::Compact;
    throw UsageError{QStringLiteral("unknown form '%1' (xml, binary or compact)").arg(name)};
}

QString formName(Form form)
{
    switch (form) {
    case Form::Xml:
        return QStringLiteral("xml");
    case Form::Binary:
        return QStringLiteral("binary");
    case Form::Compact:
        return QStringLiteral("compact");
    }
    return QString();
}

std::shared_ptr<orvex::MachineConfiguration> loadDocument(const QString& path, Form* formOut)
{
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        throw UsageError{
            QStringLiteral("%1: cannot read: %2")
                .arg(path, QFileInfo(path).isDir() ? QStringLiteral("is a directory") : file.errorString())};
    if (file.size() > kMaxDocumentBytes)
        throw UsageError{QStringLiteral("%1: larger than 1 GiB").arg(path)};
    QByteArray data = file.readAll();
    auto root = std::make_shared<orvex::MachineConfiguration>();
    auto logger = std::make_shared<CollectingLogger>();
    root->SetLogger(logger);

    Form form = Form::Xml;
    QDataStream probe(data);
    qint32 version = 0;
    qint32 length = -1;
    probe >> version >> length;
    if (data.startsWith(kCompactMagic))
        form = Form::Compact;
    else if (probe.status() == QDataStream::Ok && version >= 1 && version <= root->GetVersion() &&
             qint64(length) == data.size() - 8)
        form = Form::Binary;
    if (formOut)
        *formOut = form;

    try {
        switch (form) {
        case Form::Xml: {
            QBuffer buffer(&data);
            buffer.open(QIODevice::ReadOnly);
            QXmlStreamReader reader(&buffer);
            bool declaresEntities = false;
            if (!readToRoot(reader, &declaresEntities) && declaresEntities)
                throw UsageError{QStringLiteral("%1:%2: the document declares entities, which a configuration does "
                                                "not accept")
                                     .arg(path)
                                     .arg(reader.lineNumber())};
            if (!reader.isStartElement())
                throw UsageError{
                    QStringLiteral("%1: not an XML document: %2")
                        .arg(path, reader.hasError() ? reader.errorString() : QStringLiteral("no root element"))};
            if (reader.name() != root->GetObjectName())
                throw UsageError{QStringLiteral("%1: the root element is '%2', not '%3'")
                                     .arg(path, reader.name().toString(), root->GetObjectName())};
            root->ProcessXml(reader);
            while (!reader.atEnd())
                reader.readNext();
            if (reader.hasError())
                throw UsageError{QStringLiteral("%1:%2: XML error: %3")
                                     .arg(path)
                                     .arg(reader.lineNumber())
                                     .arg(reader.errorString())};
            break;
        }
        case Form::Binary:
            if (!root->SetBinaryRepresentation(data))
                throw UsageError{QStringLiteral("%1: %2").arg(path, logger->errors.value(0))};
            break;
        case Form::Compact: {
            QDataStream stream(data);
            stream.skipRawData(kCompactMagic.size());
            quint32 fingerprint = 0;
            stream >> fingerprint;
            if (fingerprint != schemaFingerprint())
                throw UsageError{QStringLiteral("%1: a compact document of another schema version").arg(path)};
            root->SetVersionSpecificBinaryWithoutValidation(stream);
            if (stream.status() != QDataStream::Ok || !stream.atEnd())
                throw UsageError{QStringLiteral("%1: the compact document is truncated or corrupt").arg(path)};
            break;
        }
        }
    } catch (const VANTEL::VTException& e) {
        throw UsageError{QStringLiteral("%1: %2").arg(path, e.GetMessage())};
    }
    root->SetLogger(nullptr);
    return root;
}

QByteArray encodeDocument(const orvex::MachineConfiguration& root, Form form)
{
    switch (form) {
    case Form::Xml: {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        QXmlStreamWriter writer(&buffer);
        writer.setAutoFormatting(true);
        writer.setAutoFormattingIndent(4);
        writer.writeStartDocument();
        root.GetXml(writer);
        writer.writeEndDocument();
        return data;
    }
    case Form::Binary:
        return root.GetBinaryRepresentation();
    case Form::Compact: {
        QByteArray data = kCompactMagic;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly | QIODevice::Append);
        QDataStream stream(&buffer);
        stream << schemaFingerprint();
        root.GetVersionSpecificBinaryWithoutValidation(stream);
        return data;
    }
    }
    return QByteArray();
}

void writeAtomically(const QString& path, const QByteArray& data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        throw UsageError{QStringLiteral("%1: cannot write: %2").arg(path, file.errorString())};
}

XmlOutline outlineXml(const QString& path)
{
    XmlOutline outline;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return outline;
    QXmlStreamReader reader(&file);
    bool declaresEntities = false;
    if (!readToRoot(reader, &declaresEntities))
        return outline;
    struct Level
    {
        const orvex::detail::ClassInfo* info; // null inside a scalar or unknown element
        QString path;
        QHash<QString, int> seen; // items of each list so far
        int span;                 // index in outline.spans, or -1
    };
    QVector<Level> stack;
    outline.spans.append({reader.characterOffset(), -1, QString(), orvex::MachineConfiguration::GetStaticObjectName()});
    stack.append({&orvex::MachineConfiguration::StaticClassInfo(), QString(), {}, 0});
    outline.lineOfPath.insert(QString(), reader.lineNumber());
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (stack.last().span >= 0)
                outline.spans[stack.last().span].end = reader.characterOffset();
            stack.removeLast();
            if (stack.isEmpty())
                break;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        Level& parent = stack.last();
        const QString name = reader.name().toString();
        if (!parent.info) {
            stack.append({nullptr, parent.path, {}, -1});
            continue;
        }
        const int index = parent.info->fieldByXmlName(name);
        if (index < 0) {
            outline.unknownElements << joinPath(parent.path, name);
            stack.append({nullptr, parent.path, {}, -1});
            continue;
        }
        const orvex::detail::FieldInfo& field = parent.info->fields[index];
        QString childPath = joinPath(parent.path, name);
        if (field.kind == orvex::detail::FieldKind::ElementList)
            childPath += QStringLiteral("[%1]").arg(++parent.seen[name]);
        const bool isClass =
            field.kind == orvex::detail::FieldKind::Element || field.kind == orvex::detail::FieldKind::ElementList;
        if (!outline.lineOfPath.contains(childPath))
            outline.lineOfPath.insert(childPath, reader.lineNumber());
        int span = -1;
        if (isClass) {
            span = outline.spans.size();
            outline.spans.append({reader.characterOffset(), -1, childPath, field.childClass().name});
        }
        stack.append({isClass ? &field.childClass() : nullptr, childPath, {}, span});
    }
    return outline;
}

const XmlOutline::Span* XmlOutline::spanAt(qint64 offset, const QString& className) const
{
    // Spans are in order of their start; the innermost one around `offset`
    // is the last that starts before it and has not ended.
    auto it = std::upper_bound(spans.begin(), spans.end(), offset,
                               [](qint64 value, const Span& span) { return value < span.start; });
    while (it != spans.begin()) {
        --it;
        if ((it->end < 0 || offset <= it->end) && it->className == className)
            return &*it;
    }
    return nullptr;
}

} // namespace orvexcfg
