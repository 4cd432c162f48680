#pragma once

// Builds element trees in which every field holds a value other than its
// default, for any class, by walking the descriptor tables; and small helpers
// that run an element through each of its forms.

#include <orvex/detail/Descriptors.h>
#include <orvex/detail/ElementBase.h>
#include <orvex/detail/Registry.h>

#include "ElementProbe.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>

namespace filled {

using orvex::detail::ClassInfo;
using orvex::detail::ElementBase;
using orvex::detail::FieldInfo;
using orvex::detail::FieldKind;
using probe::Access;

inline std::unique_ptr<ElementBase> create(const ClassInfo& info)
{
    return std::unique_ptr<ElementBase>(info.createElement());
}

// A number other than the field's default that its range admits.
inline qint64 otherNumber(const FieldInfo& field, qint64 wanted)
{
    if (!field.ranged)
        return wanted != field.defaultNumber ? wanted : wanted + 1;
    for (qint64 candidate : {field.high, field.low, field.low + 1}) {
        if (candidate != field.defaultNumber && field.isValidNumber(candidate))
            return candidate;
    }
    return field.low;
}

// Sets every field of `element` to a non-default value: texts with markup, a
// carriage return and a non-Latin character, negative ints, uints beyond the
// signed range, the last valid enumeration key that is not the default,
// string lists with an empty item, children filled in turn and lists of two
// different filled items. `seed` makes sibling items differ.
inline void fill(ElementBase& element, int seed = 0)
{
    const ClassInfo& info = element.classInfo();
    for (int i = 0; i < info.fieldCount; ++i) {
        const FieldInfo& field = info.fields[i];
        switch (field.kind) {
        case FieldKind::Bool:
            Access::writeBool(element, i, field.defaultNumber == 0);
            break;
        case FieldKind::Int:
            Access::writeInt(element, i, int(otherNumber(field, -100000 - 17 * i - seed)));
            break;
        case FieldKind::UInt:
            Access::writeUInt(element, i, uint(otherNumber(field, 4000000000LL + 17 * i + seed)));
            break;
        case FieldKind::String:
            Access::writeString(element, i,
                                QStringLiteral("%1 <%2> & \"x\"\r\nline \u00e4\u20ac").arg(field.name).arg(seed));
            break;
        case FieldKind::StringList:
            Access::appendText(element, i, QStringLiteral("first %1").arg(seed));
            Access::appendText(element, i, QStringLiteral(""));
            Access::appendText(element, i, QStringLiteral("cr\rin <item>"));
            break;
        case FieldKind::Enum: {
            int value = field.enumeration->keys.size() - 1;
            if (value == field.defaultNumber)
                value = value > 0 ? value - 1 : 0;
            Access::writeEnum(element, i, qint8(value));
            break;
        }
        case FieldKind::Element: {
            fill(*static_cast<ElementBase*>(Access::marked(element, i)), seed + 1);
            break;
        }
        case FieldKind::ElementList:
            for (int k = 0; k < 2; ++k) {
                auto item = create(field.childClass());
                fill(*item, seed + 10 * (k + 1));
                Access::append(element, i, *item);
            }
            break;
        }
    }
}

inline std::unique_ptr<ElementBase> filledElement(const ClassInfo& info)
{
    auto element = create(info);
    fill(*element);
    return element;
}

inline bool equal(const ElementBase& a, const ElementBase& b)
{
    return Access::same(a, b);
}

// --- forms -------------------------------------------------------------------

inline QString xmlOf(const ElementBase& element)
{
    QString text;
    QXmlStreamWriter writer(&text);
    element.GetXml(writer);
    return text;
}

// Reads `xml`, whose first element is `element`'s own; returns whether the
// reader stood on that element's end tag afterwards.
inline bool readXml(ElementBase& element, const QString& xml)
{
    QXmlStreamReader reader(xml);
    if (!reader.readNextStartElement())
        return false;
    element.ProcessXml(reader);
    return reader.isEndElement() && reader.name() == element.GetObjectName();
}

inline QByteArray taggedOf(const ElementBase& element, int version = 1, bool writeVersion = true,
                           bool* result = nullptr)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    const bool ok = element.GetBinary(stream, version, writeVersion);
    if (result)
        *result = ok;
    return data;
}

// Reads a record written without version: its record length, then SetBinary.
inline void readTagged(ElementBase& element, const QByteArray& record)
{
    QDataStream in(record);
    qint32 length = 0;
    in >> length;
    element.SetBinary(in, length);
}

inline QByteArray compactOf(const ElementBase& element)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    element.GetVersionSpecificBinaryWithoutValidation(stream);
    return data;
}

// Reads the compact form; returns the stream's status.
inline QDataStream::Status readCompact(ElementBase& element, const QByteArray& data, int* consumed = nullptr)
{
    QDataStream in(data);
    element.SetVersionSpecificBinaryWithoutValidation(in);
    if (consumed)
        *consumed = int(in.device()->pos());
    return in.status();
}

} // namespace filled
