#include <orvex/detail/Descriptors.h>

#include <QObject>

namespace orvex::detail {

EnumInfo::EnumInfo(const char* enumName, std::initializer_list<const char*> keyTexts) : name(QLatin1String(enumName))
{
    keys.reserve(int(keyTexts.size()));
    for (const char* key : keyTexts) {
        keys.append(QLatin1String(key));
        sourceTexts.append(key);
    }
}

int EnumInfo::valueOf(QStringView text) const
{
    for (int i = 0; i < keys.size(); ++i) {
        if (text == keys.at(i))
            return i;
    }
    return kInvalidEnum;
}

int EnumInfo::valueOf(const QString& text) const
{
    return valueOf(QStringView(text));
}

QString EnumInfo::nameOf(int value) const
{
    const int signedValue = qint8(value);
    return isValid(signedValue) ? keys.at(signedValue) : QString();
}

QStringList EnumInfo::displayTexts() const
{
    QStringList texts;
    texts.reserve(sourceTexts.size());
    for (const char* key : sourceTexts)
        texts.append(QObject::tr(key, nullptr, -1));
    return texts;
}

ClassInfo::ClassInfo(QString className, qint64 classId, const FieldInfo* fieldTable, int count, int attributes,
                     const EnumInfo* choiceKeys, RecordBase* (*makeRecord)(), ElementBase* (*makeElement)(),
                     int bytesOfRecord)
    : name(std::move(className)), id(classId), fields(fieldTable), fieldCount(count), attributeCount(attributes),
      choice(choiceKeys), createRecord(makeRecord), createElement(makeElement), recordSize(bytesOfRecord)
{
    m_nameHashes.reserve(fieldCount);
    for (int i = 0; i < fieldCount; ++i) {
        m_nameHashes.append(qHash(QStringView(fields[i].xmlName)));
        if (fields[i].isWritten(false))
            writtenWhenUnset |= quint64(1) << i;
        if (fields[i].required)
            requiredFields |= quint64(1) << i;
    }
}

int ClassInfo::fieldByXmlName(QStringView xmlName) const
{
    const uint hash = qHash(xmlName);
    for (int i = 0; i < fieldCount; ++i) {
        if (m_nameHashes.at(i) == hash && xmlName == fields[i].xmlName)
            return i;
    }
    return -1;
}

int ClassInfo::fieldByTag(quint32 tag, int hint) const
{
    if (hint < 0 || hint >= fieldCount)
        hint = 0;
    for (int n = 0; n < fieldCount; ++n) {
        const int i = hint + n < fieldCount ? hint + n : hint + n - fieldCount;
        if (fields[i].tag == tag)
            return i;
    }
    return -1;
}

} // namespace orvex::detail

#include <orvex/detail/Registry.h>

namespace orvex::detail {

const ClassInfo* classByName(const QString& name)
{
    for (const ClassInfo* info : allClasses()) {
        if (info->name == name)
            return info;
    }
    return nullptr;
}

} // namespace orvex::detail
