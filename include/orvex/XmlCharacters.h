#pragma once

// What XML 1.0 can carry: most control characters and an unpaired surrogate
// have no form in it, not even as a character reference, so a string that
// holds one cannot go into an XML document and come back.

#include <orvex/Element.h>
#include <orvex/Export.h>

#include <QString>
#include <QVector>

namespace orvex {

// The first character of `text` that XML 1.0 cannot carry, or -1; its code
// (a surrogate's own code when unpaired) goes to `codePoint`.
ORVEX_EXPORT int firstUncarriableCharacter(const QString& text, uint* codePoint);

struct UncarriableText
{
    QString path; // of the field, list items counted from 1, as orvexcfg paths
    uint codePoint;
};

// Every string field and string-list item below `element` that XML cannot
// carry, in document order. Never the value: it may be a secret.
ORVEX_EXPORT QVector<UncarriableText> findUncarriableText(const Element& element);

// "Applications/Basic/Logging/LoggerDataPath holds U+0001, which XML cannot carry"
ORVEX_EXPORT QString describe(const UncarriableText& found);

} // namespace orvex
