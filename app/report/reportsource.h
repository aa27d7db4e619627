#pragma once

#include <QString>

class FontCollection;

namespace qel::report {
class Report;
}

// What the report generator reads of a workspace: a name and the sections its result items
// print, in the order of the result view.
class ReportSource
{
public:
    virtual ~ReportSource() = default;

    virtual QString documentName() const = 0;
    virtual int sectionCount() const = 0;
    // Appends section index (0 to sectionCount() - 1) to the report.
    virtual void printSection(int index, qel::report::Report& report, const FontCollection& fonts) const = 0;
};
