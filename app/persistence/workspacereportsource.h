#pragma once

#include "report/reportsource.h"

#include <QSharedPointer>

class Workspace;

// A workspace as the report generator reads it: its name, and one section per item of its
// result view, in row order, each printed by the item itself.
class WorkspaceReportSource : public ReportSource
{
public:
    // A null workspace is an empty report.
    explicit WorkspaceReportSource(QSharedPointer<const Workspace> workspace);

    QString documentName() const override;
    int sectionCount() const override;
    void printSection(int index, qel::report::Report& report, const FontCollection& fonts) const override;

private:
    QSharedPointer<const Workspace> m_workspace;
};
