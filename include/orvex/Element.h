#pragma once

#include <VANTEL/IVTObject.h>
#include <orvex/Export.h>

#include <QExplicitlySharedDataPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <type_traits>

class QDataStream;
class QXmlStreamReader;
class QXmlStreamWriter;

namespace orvex {

// A class's and a field's descriptors; read them through <orvex/Descriptors.h>.
struct ClassInfo;
struct FieldInfo;

namespace detail {
struct RecordBase;
class ElementAccess;
class CheckPath;
class CompactReader;
class CompactWriter;
} // namespace detail

// The one implementation of the element pattern. Every generated element class
// derives from it and adds only typed accessors and its descriptor table
// (classInfo()); everything an element does is done here, field kind by field
// kind, driven by that table.
class ORVEX_EXPORT Element : public VANTEL::IVTObject
{
public:
    ~Element() override;

    bool IsInitialized() const;
    bool HasData() const override;
    bool AnyData() const;
    void Reset() override;
    // Reset(), then sets each field of this element that has a default (orvex::fillRequiredDefaults: a whole tree).
    void ResetToDefault();

    // Checks this element and its subtree: traceOnly logs every finding at ERROR, else the first is thrown.
    void Check(bool traceOnly) const override;
    // Check(false): the first finding is thrown.
    void Check() const override;

    void GetXml(QXmlStreamWriter& writer) const override;
    void ProcessXml(QXmlStreamReader& reader) override;
    bool GetBinary(QDataStream& stream, int version, bool writeVersion) const override;
    using IVTObject::GetBinaryRepresentation;
    QByteArray GetBinaryRepresentation() const override;
    void SetBinary(QDataStream& stream, int length) override;
    void GetVersionSpecificBinaryWithoutValidation(QDataStream& stream) const;
    void SetVersionSpecificBinaryWithoutValidation(QDataStream& stream);

    void SetValidate(bool validate) const override;
    void SetLogger(std::shared_ptr<VANTEL::Logger> logger) const override;
    void SetObjectType(VANTEL::ObjectTypes type) override;

    // The descriptor table of the element's class.
    virtual const ClassInfo& classInfo() const = 0;

protected:
    Element();
    // Shares `other`'s record and takes its object type; the generated copy
    // constructor then detaches through SetValidate.
    Element(const Element& other);
    Element& operator=(const Element&) = delete;

    void ProcessXmlStartElement(QXmlStreamReader& reader) override;

    // Creates the record with every field at its unset value when there is none.
    void InitData() const;
    // Writes the unset value of every field without touching the flags.
    void ConstNoClearReset() const;
    // Makes this element hold its own deep copy of `other`'s record (assignment).
    void copyRecordOf(const Element& other);
    bool equals(const Element& other) const;

    // Field access for the generated accessors; `field` is the set-bit index.
    bool isFieldSet(int field) const;
    void resetField(int field);
    void* valueAddress(int field) const;
    void* markedAddress(int field);
    template <class T> const T& value(int field) const { return cast<T>(valueAddress(field)); }
    template <class T> T& markedValue(int field) { return cast<T>(markedAddress(field)); }
    void setBool(int field, bool value);
    void setInt(int field, int value);
    void setUInt(int field, uint value);
    void setString(int field, const QString& value);
    void setEnum(int field, qint8 value);
    void setChild(int field, const Element& value);
    void appendElement(int field, const Element& item);
    // Readers build a list item in place: a new item at the end of the list
    // with this element's flag and logger; then endListItem keeps it as
    // Append<F> would keep a copy of it (or drops it when reading failed).
    Element& beginListItem(int field);
    void endListItem(int field);
    void dropListItem(int field);
    void appendString(int field, const QString& item);

    // Choice elements.
    const quint8& choiceRef() const;
    void resetChoice();
    void initChoice(qint8 choice);
    bool isValidChoice(qint8 choice) const;

private:
    friend class detail::ElementAccess;
    friend class detail::CompactReader;
    friend class detail::CompactWriter;

    template <class T> static T& cast(void* address)
    {
        if constexpr (std::is_base_of_v<Element, T>)
            return static_cast<T&>(*static_cast<Element*>(address));
        else
            return *static_cast<T*>(address);
    }

    detail::RecordBase& record() const;
    void detach() const;
    // Gives `fresh` (this element, or an item just made in one of its lists)
    // this element's flag and logger, down to every child it holds.
    void passFlagAndLoggerToNew(const Element& fresh) const;
    template <class Number> void setNumber(int field, Number value);
    void markField(int field) const;
    // A setter's or an append's finding on `field`; `rule` is an orvex::Rule,
    // `value` the number refused, if it is one.
    void reportValue(VANTEL::VTException& e, int field, quint8 rule, const qint64* value) const;
    // Check and the XML writer below the element they were called on: the
    // flag and logger are already in place and, with validation on, the whole
    // subtree has already passed Check.
    // `path` follows the walk for a logger that takes findings, else null.
    void checkSubtree(bool traceOnly, detail::CheckPath* path) const;
    void writeXml(QXmlStreamWriter& writer) const;
    void checkField(const FieldInfo& field, int index, bool traceOnly, detail::CheckPath* path) const;
    void checkChoice(bool traceOnly) const;
    bool fieldHasValue(const FieldInfo& field, int index, bool deep) const;

    mutable QExplicitlySharedDataPointer<detail::RecordBase> m_record;
};

} // namespace orvex
