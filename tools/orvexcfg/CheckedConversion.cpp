#include "CheckedConversion.h"

#include <orvex/Reflection.h>
#include <orvex/XmlCharacters.h>

namespace orvexcfg {

QByteArray convertChecked(const orvex::MachineConfiguration& root, Form form, QStringList* problems)
{
    if (form == Form::Xml) {
        for (const orvex::UncarriableText& found : orvex::findUncarriableText(root))
            *problems << orvex::describe(found);
        if (!problems->isEmpty())
            return QByteArray();
    }
    const QByteArray data = orvex::writeDocument(root, form);
    orvex::MachineConfiguration back;
    const orvex::DocumentError error = orvex::readDocument(back, data, form);
    if (error.failed())
        *problems << QStringLiteral("the %1 form does not read back: %2").arg(formName(form), error.message);
    else if (!(back == root))
        *problems << QStringLiteral("the %1 form reads back differently at: %2")
                         .arg(formName(form), orvex::reflect::differingFields(root, back).join(QStringLiteral(", ")));
    return problems->isEmpty() ? data : QByteArray();
}

} // namespace orvexcfg
