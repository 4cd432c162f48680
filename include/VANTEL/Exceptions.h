#pragma once

#include <orvex/Export.h>

#include <QByteArray>
#include <QString>

#include <exception>

namespace VANTEL {

// Base of every exception the library raises. Catch it by reference:
// `TraceOrThrow` raises the dynamic type it was given. Its own virtual members
// keep their fixed order, so it does not derive from std::exception; each
// derived type below does, as its second base.
class ORVEX_EXPORT VTException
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

// `what()` is the message in UTF-8, held by the exception itself.
#define VANTEL_DECLARE_EXCEPTION(Name)                                                                                 \
    class ORVEX_EXPORT Name : public VTException, public std::exception                                                \
    {                                                                                                                  \
    public:                                                                                                            \
        explicit Name(const QString& message);                                                                         \
        const QString& GetExceptionType() const override;                                                              \
        [[noreturn]] void Raise() const override;                                                                      \
        const char* what() const noexcept override;                                                                    \
                                                                                                                       \
    private:                                                                                                           \
        QByteArray m_utf8;                                                                                             \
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
