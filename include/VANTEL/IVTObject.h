#pragma once

#include <VANTEL/Exceptions.h>
#include <VANTEL/Logger.h>
#include <orvex/Export.h>

#include <QByteArray>
#include <QString>

#include <memory>

class QDataStream;
class QDateTime;
class QFile;
class QIODevice;
class QXmlStreamReader;
class QXmlStreamWriter;

namespace VANTEL {

enum ObjectTypes {
    UndefinedObjectType = 0,
    ElementObjectType = 1,
};

// Base of every element of a configuration tree. It keeps the object's name,
// type, validation flag and logger, reports findings (Trace, TraceOrThrow) and
// offers whole-document operations built on the element's own readers and
// writers. The order of the virtual members is part of the contract.
class ORVEX_EXPORT IVTObject
{
public:
    IVTObject();
    explicit IVTObject(ObjectTypes type);
    virtual ~IVTObject();

    virtual bool HasData() const = 0;
    virtual void Reset() = 0;
    virtual void Check(bool traceOnly) const = 0;
    virtual void Check() const = 0;

    // Value tests of the base library: a value is invalid when it equals the
    // marker that the matching SetInvalid writes (NaN, the type's extreme
    // value, a null string or an invalid date).
    virtual bool IsValid(const float& value) const;
    virtual bool IsValid(const bool& value) const;
    virtual bool IsValid(const uint& value) const;
    virtual bool IsValid(const qint64& value) const;
    virtual bool IsValid(const QDateTime& value) const;
    virtual bool IsValid(const QString& value) const;
    virtual bool IsValid(const double& value) const;
    virtual bool IsValid(const int& value) const;
    virtual void SetInvalid(float& value) const;
    virtual void SetInvalid(uint& value) const;
    virtual void SetInvalid(qint64& value) const;
    virtual void SetInvalid(QString& value) const;
    virtual void SetInvalid(double& value) const;
    virtual void SetInvalid(int& value) const;

    virtual void GetXml(QXmlStreamWriter& writer) const = 0;
    virtual bool GetBinary(QDataStream& stream, int version, bool writeVersion) const = 0;
    virtual void SetBinary(QDataStream& stream, int length) = 0;

    // Whole-document operations. The readers return false when the input is
    // unusable (and report why through the logger); exceptions raised by the
    // element with validation on pass through.
    virtual bool SetXmlString(const QString& xml);
    virtual bool SetBinaryRepresentation(QByteArray& data);
    virtual bool SetBinaryRepresentation(QDataStream& stream);
    // Applies every field that `other` (an element of the same class) writes.
    virtual bool MergeVTObject(const IVTObject& other);
    virtual ObjectTypes GetObjectType() const;
    virtual QString GetObjectName() const;
    virtual void ProcessXml(QXmlStreamReader& reader);
    virtual QString GetXmlString() const;
    virtual bool GetBinaryRepresentation(QDataStream& stream) const;
    virtual QByteArray GetBinaryRepresentation() const;
    virtual bool GetCompressedBinaryRepresentation(QDataStream& stream) const;
    virtual QByteArray GetCompressedBinaryRepresentation() const;
    virtual bool LoadXml(const QString& fileName);
    virtual bool LoadXml(QFile* file);
    virtual bool LoadBinary(const QString& fileName);
    virtual bool SaveXml(const QString& fileName) const;
    virtual void SetValidate(bool validate) const;
    virtual bool GetValidate() const;
    virtual void SetLogger(std::shared_ptr<Logger> logger) const;
    virtual void ResetLogger() const;
    // Version number written in front of binary representations.
    virtual int GetVersion() const;
    virtual void SetObjectType(ObjectTypes type);

    std::shared_ptr<Logger> GetLogger() const;
    bool HasLogger() const { return m_logger != nullptr; }

    // Logs the exception's message at `level`; elements report through it at
    // WARNING what they keep despite the finding.
    void Trace(LogLevel level, const VTException& e) const;
    // Logs the exception's message at `level` (when doTrace), then raises it
    // when doThrow; elements pass ERROR.
    void TraceOrThrow(LogLevel level, VTException& e, bool doThrow, bool doTrace) const;

protected:
    IVTObject(const IVTObject& other);
    IVTObject& operator=(const IVTObject&);

    virtual void SetObjectName(const QString& name);
    // Handles one direct child element; the base skips it.
    virtual void ProcessXmlStartElement(QXmlStreamReader& reader);

    // Text of the current element; leaves the reader on its end tag. An empty
    // element gives an empty, non-null text.
    QString GetTextValue(QXmlStreamReader& reader) const;
    // Passes over the value bytes of a binary entry with an unknown tag.
    bool skipCurrentElement(QDataStream& stream, int length, int tag) const;
    // Reports through the logger when there is one.
    void Log(LogLevel level, const QString& text) const;

    qint64 m_ClassId = 0;

private:
    QString m_objectName;
    ObjectTypes m_objectType = UndefinedObjectType;
    mutable bool m_validate = false;
    mutable std::shared_ptr<Logger> m_logger;
};

} // namespace VANTEL
