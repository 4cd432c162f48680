#pragma once

// Shared checks of the fuzz targets: whatever a reader accepts must write back,
// read again to an equal tree, and write the same bytes again.

#include <OrvexDataBinder.h>

#include <QByteArray>

#include <cstdio>
#include <cstdlib>

namespace fuzz {

[[noreturn]] inline void fail(const char* what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

inline void require(bool condition, const char* what)
{
    if (!condition)
        fail(what);
}

} // namespace fuzz
