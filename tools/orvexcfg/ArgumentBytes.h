#pragma once

// The bytes the command line gave, before they became text: an argument
// that is not valid in the locale's encoding reaches the commands as text
// with replacement characters, and a value must not be stored that way.

#include <QString>

#include <optional>

namespace orvexcfg {

struct InvalidArgumentByte
{
    int offset; // from 0, in the argument's bytes
    unsigned char byte;
    QString encoding; // the locale's
};

// Keeps, for each argument that does not decode in the locale's encoding,
// where the first byte that does not stands.
void noteArgumentBytes(int argc, char** argv);

// The first byte of the command-line argument that became `argument` that
// is not valid in the locale's encoding, if there is one.
std::optional<InvalidArgumentByte> invalidByteOf(const QString& argument);

} // namespace orvexcfg
