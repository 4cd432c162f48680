/*
 * Holds what objects share: an object type, a name, a validation flag and an optional logger, plus
 * one reserved value per plain type that marks a value as unset. For each type, SetInvalid writes
 * the reserved value and IsValid tests for it, so each pair must agree. The flag and logger
 * setters are const, so these members can change even on a const object. Log does nothing without
 * a logger, and TraceOrThrow logs and then raises. ProcessXml drives a pull-parse loop in which
 * subclasses handle start elements and the base skips them.
 */
#include <VANTEL/IVTObject.h>

#include <QDataStream>
#include <QDateTime>
#include <QXmlStreamReader>

#include <cmath>
#include <limits>

namespace VANTEL {

IVTObject::IVTObject() = default;

IVTObject::IVTObject(ObjectTypes type) : m_objectType(type) {}

// A copy takes the type only: name, flag and logger are the copy's own affair.
IVTObject::IVTObject(const IVTObject& other) : m_objectType(other.m_objectType) {}

// Assignment changes nothing, so the target keeps its own type, name, flag and logger.
IVTObject& IVTObject::operator=(const IVTObject&)
{
    return *this;
}

IVTObject::~IVTObject() = default;

bool IVTObject::IsValid(const float& value) const
{
    return !std::isnan(value);
}

bool IVTObject::IsValid(const bool&) const
{
    return true;
}

bool IVTObject::IsValid(const uint& value) const
{
    // The largest uint is the unset marker, so a real value of that size reads as invalid.
    return value != std::numeric_limits<uint>::max();
}

bool IVTObject::IsValid(const qint64& value) const
{
    // The smallest qint64 is the unset marker.
    return value != std::numeric_limits<qint64>::min();
}

bool IVTObject::IsValid(const QDateTime& value) const
{
    return value.isValid();
}

bool IVTObject::IsValid(const QString& value) const
{
    // Only a null string is unset; an empty but non-null string counts as valid.
    return !value.isNull();
}

bool IVTObject::IsValid(const double& value) const
{
    return !std::isnan(value);
}

bool IVTObject::IsValid(const int& value) const
{
    return value != std::numeric_limits<int>::min();
}

void IVTObject::SetInvalid(float& value) const
{
    // NaN marks the value unset; IsValid must test it with isnan because NaN compares unequal even
    // to itself.
    value = std::numeric_limits<float>::quiet_NaN();
}

void IVTObject::SetInvalid(uint& value) const
{
    value = std::numeric_limits<uint>::max();
}

void IVTObject::SetInvalid(qint64& value) const
{
    value = std::numeric_limits<qint64>::min();
}

void IVTObject::SetInvalid(QString& value) const
{
    value = QString();
}

void IVTObject::SetInvalid(double& value) const
{
    value = std::numeric_limits<double>::quiet_NaN();
}

void IVTObject::SetInvalid(int& value) const
{
    value = std::numeric_limits<int>::min();
}

ObjectTypes IVTObject::GetObjectType() const
{
    return m_objectType;
}

QString IVTObject::GetObjectName() const
{
    return m_objectName;
}

void IVTObject::SetObjectName(const QString& name)
{
    m_objectName = name;
}

void IVTObject::SetObjectType(ObjectTypes type)
{
    m_objectType = type;
}

void IVTObject::SetValidate(bool validate) const
{
    m_validate = validate;
}

bool IVTObject::GetValidate() const
{
    return m_validate;
}

void IVTObject::SetLogger(std::shared_ptr<Logger> logger) const
{
    m_logger = std::move(logger);
}

void IVTObject::ResetLogger() const
{
    m_logger.reset();
}

std::shared_ptr<Logger> IVTObject::GetLogger() const
{
    return m_logger;
}

int IVTObject::GetVersion() const
{
    return 1;
}

void IVTObject::Log(LogLevel level, const QString& text) const
{
    // Without a logger the text is dropped.
    if (m_logger)
        m_logger->Log(level, text, true);
}

void IVTObject::Trace(LogLevel level, const VTException& e) const
{
    Log(level, e.GetMessage());
}

void IVTObject::TraceOrThrow(LogLevel level, VTException& e, bool doThrow, bool doTrace) const
{
    // The logging comes first because, when doThrow is set, Raise does not return.
    if (doTrace)
        Log(level, e.GetMessage());
    if (doThrow)
        e.Raise();
}

void IVTObject::ProcessXml(QXmlStreamReader& reader)
{
    // Each child handler leaves the reader on the child's end tag, so the next
    // end tag at this level is the element's own.
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement)
            ProcessXmlStartElement(reader);
        else if (token == QXmlStreamReader::EndElement)
            return;
    }
}

void IVTObject::ProcessXmlStartElement(QXmlStreamReader& reader)
{
    // Skips the unknown element with its whole subtree and leaves the reader on its end tag, which
    // is the position ProcessXml expects after each child.
    reader.skipCurrentElement();
}

QString IVTObject::GetTextValue(QXmlStreamReader& reader) const
{
    QString text = reader.readElementText(QXmlStreamReader::SkipChildElements);
    // readElementText can return a null string, which IsValid treats as unset; an empty non-null
    // string is returned instead, so an empty element counts as a value.
    if (text.isNull())
        text = QLatin1String("");
    return text;
}

bool IVTObject::skipCurrentElement(QDataStream& stream, int length, int) const
{
    // Succeeds only when exactly `length` bytes were skipped; a negative length or a stream that
    // ends early gives false.
    if (length < 0)
        return false;
    return stream.skipRawData(length) == length;
}

} // namespace VANTEL
