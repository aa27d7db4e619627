#pragma once

#include <QLatin1String>

// What every part of the CSV export writes between lines and after a section.
namespace csvexport {
const QLatin1Char LineFeed('\n');
// Three empty lines end a section.
const QLatin1String SectionEnd("\n\n\n");
} // namespace csvexport
