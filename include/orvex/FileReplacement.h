#pragma once

// Replacing a file's content so that a reader never sees half of it and a
// failure never costs the old content.

#include <orvex/Export.h>

#include <QByteArray>
#include <QString>

namespace orvex {

// Writes `data` to a new file beside `path` and renames it over `path`. The
// new file keeps the old one's mode bits exactly, and its owner and group
// where the process may set them; a link is followed to the file it names.
// With `original`, a file whose content is no longer `original` is left
// alone ("changed since it was read"). On failure the old file is untouched,
// no temporary file remains, and `error` says the system's reason
// ("cannot write the file: No space left on device").
ORVEX_EXPORT bool replaceFile(const QString& path, const QByteArray& data, QString* error,
                              const QByteArray* original = nullptr);

} // namespace orvex
