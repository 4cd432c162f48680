#pragma once

#include <QString>

namespace VANTEL {

// Base of every exception the library raises. Catch it by reference:
// `TraceOrThrow` raises the dynamic type it was given.
class VTException
{
public:
    explicit VTException(const QString& message);
    virtual ~VTException();
    virtual const QString& GetMessage() const;
    virtual const QString& GetExceptionType() const;
    // Throws a copy of this exception as its dynamic type.
    [[noreturn]] virtual void Raise() const;

private:
    QString m_message;
};

#define VANTEL_DECLARE_EXCEPTION(Name)                                                                                 \
    class Name : public VTException                                                                                    \
    {                                                                                                                  \
    public:                                                                                                            \
        explicit Name(const QString& message);                                                                         \
        const QString& GetExceptionType() const override;                                                              \
        [[noreturn]] void Raise() const override;                                                                      \
    };

// XML text that cannot give a value.
VANTEL_DECLARE_EXCEPTION(InvalidXmlException)
// A field that is missing or breaks its value rule.
VANTEL_DECLARE_EXCEPTION(OutOfRangeException)
// A list item or required child without data; choice findings.
VANTEL_DECLARE_EXCEPTION(IncompleteDefinitionException)
// A binary record whose lengths do not add up.
VANTEL_DECLARE_EXCEPTION(BinaryParsingException)

#undef VANTEL_DECLARE_EXCEPTION

} // namespace VANTEL
