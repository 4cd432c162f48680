#pragma once

// Marks what the shared library exports to its hosts. Everything else in the
// library stays internal once it is built with hidden default visibility.

#if defined(_WIN32)
#if defined(ORVEX_BUILDING_LIBRARY)
#define ORVEX_EXPORT __declspec(dllexport)
#else
#define ORVEX_EXPORT __declspec(dllimport)
#endif
#else
#define ORVEX_EXPORT __attribute__((visibility("default")))
#endif
