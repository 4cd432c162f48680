/*
 * Defines a base exception that carries a message, and four derived exceptions stamped out by one
 * macro. Each class reports its own name through GetExceptionType and throws a copy of itself
 * through Raise. Because Raise is defined in every class, a caller that holds only a base
 * reference still throws the derived type. The derived classes also keep a UTF-8 copy of the
 * message, so what() can return a pointer that lives as long as the exception.
 */
#include <VANTEL/Exceptions.h>

namespace VANTEL {

VTException::VTException(const QString& message) : m_message(message) {}

VTException::~VTException() = default;

const QString& VTException::GetMessage() const
{
    return m_message;
}

const QString& VTException::GetExceptionType() const
{
    // A function-local static is built once, on the first call, so the returned reference stays
    // valid for the rest of the program.
    static const QString type = QStringLiteral("VTException");
    return type;
}

void VTException::Raise() const
{
    // Throws by value the static type of *this, which is why each derived class defines its own
    // Raise rather than inheriting this one.
    throw *this;
}

// The UTF-8 bytes are held in a member because what() must return a pointer that outlives the
// call; the temporary returned by toUtf8 would be destroyed on return.
#define VANTEL_DEFINE_EXCEPTION(Name)                                                                                  \
    Name::Name(const QString& message) : VTException(message), m_utf8(message.toUtf8()) {}                             \
    const QString& Name::GetExceptionType() const                                                                      \
    {                                                                                                                  \
        static const QString type = QStringLiteral(#Name);                                                             \
        return type;                                                                                                   \
    }                                                                                                                  \
    void Name::Raise() const                                                                                           \
    {                                                                                                                  \
        throw *this;                                                                                                   \
    }                                                                                                                  \
    const char* Name::what() const noexcept                                                                            \
    {                                                                                                                  \
        return m_utf8.constData();                                                                                     \
    }

VANTEL_DEFINE_EXCEPTION(InvalidXmlException)
VANTEL_DEFINE_EXCEPTION(OutOfRangeException)
VANTEL_DEFINE_EXCEPTION(IncompleteDefinitionException)
VANTEL_DEFINE_EXCEPTION(BinaryParsingException)

} // namespace VANTEL
