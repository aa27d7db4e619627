#pragma once

#include <QByteArray>

namespace qel::persistence {

// The elements (values, arrays, objects and members) the stored JSON text holds, counted on
// the text without parsing it; past limit the count stops, and a number above limit is
// returned. Parsing costs memory and time per element, and a small archive can unpack to
// hundreds of millions of them, so a document is measured before it is parsed.
qint64 jsonElementCount(const QByteArray& json, qint64 limit);

} // namespace qel::persistence
