#pragma once

// The steps of whole-document reading and writing that the base layer's own
// document slots share with the document functions of <orvex/Documents.h>.

#include <orvex/Documents.h>

#include <functional>

class QDataStream;
class QFile;
class QXmlStreamReader;

namespace VANTEL {
class IVTObject;
}

namespace orvex::documents {

// The prolog, the root element (which must be `root`'s) and the rest of the
// document up to its end.
DocumentError readXml(VANTEL::IVTObject& root, QXmlStreamReader& reader);
// False, having reported every text XML cannot carry by its path and written
// nothing, when the tree holds one; `error`, when given, receives the first.
bool writeXml(const VANTEL::IVTObject& root, QXmlStreamWriter& writer, DocumentError* error = nullptr);

// The version, the record length and the tagged record.
DocumentError readBinary(VANTEL::IVTObject& root, QDataStream& stream);

// Whether the tagged record's header fits the `size` bytes (-1 when unknown)
// of the document that `head` begins: a file cut short, or bytes after the
// record, are named with their byte counts.
DocumentError taggedFraming(const QByteArray& head, qint64 size);

// The magic, the schema fingerprint and the compact record, which fills the
// `size` bytes (-1 when unknown) that are left on the stream's device.
DocumentError readCompact(Element& root, QDataStream& stream, qint64 size);
void writeCompact(const Element& root, QDataStream& stream);
// The compact form's magic, or the start of it in a file cut within it.
bool startsLikeCompact(const QByteArray& head);

// Runs `write` on a file beside `path` and renames it over `path` when it
// succeeds. `write` may throw; the target is then left as it was.
DocumentError saveAtomically(const QString& path, const std::function<DocumentError(QIODevice&)>& write);

} // namespace orvex::documents
