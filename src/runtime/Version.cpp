/*
 * Gives the library's version text, as compiled in from ORVEX_VERSION_STRING.
 */
#include <orvex/Version.h>

namespace orvex {

const char* libraryVersion()
{
    return ORVEX_VERSION_STRING;
}

} // namespace orvex
