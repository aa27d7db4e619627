/*
 * Presents a shared workspace as a ReportSource. The name, the section count and each section come
 * from the workspace and its result items model, and each yields nothing when the workspace is
 * null.
 */
#include "persistence/workspacereportsource.h"

#include "workspace/viewmodefiltermodel.h"
#include "workspace/workspace.h"

#include <utility>

WorkspaceReportSource::WorkspaceReportSource(QSharedPointer<const Workspace> workspace)
    : m_workspace(std::move(workspace))
{
}

QString WorkspaceReportSource::documentName() const
{
    return m_workspace ? m_workspace->name() : QString();
}

int WorkspaceReportSource::sectionCount() const
{
    return m_workspace ? m_workspace->resultItems()->rowCount() : 0;
}

void WorkspaceReportSource::printSection(int index, qel::report::Report& report,
                                         const FontCollection& fonts) const
{
    if (!m_workspace) {
        return;
    }
    // An index for which item() returns null prints nothing.
    if (AbstractWorkspaceItem* item = m_workspace->resultItems()->item(index)) {
        item->print(report, fonts);
    }
}
