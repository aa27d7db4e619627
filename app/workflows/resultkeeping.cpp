/*
 * Records what last happened to the plate's results and, from that, whether a readout replacing
 * them must ask first.
 */
#include "workflows/resultkeeping.h"

void ResultKeeping::taken()
{
    m_held = Held::WorkspaceOnly;
}

void ResultKeeping::exported()
{
    m_held = Held::Exported;
}

void ResultKeeping::exportFailed()
{
    m_held = Held::ExportFailed;
}

void ResultKeeping::saved()
{
    m_held = Held::Saved;
}

bool ResultKeeping::replacingAsks(bool series, bool autoMode) const
{
    switch (m_held) {
    case Held::WorkspaceOnly:
        return series || autoMode;
    case Held::ExportFailed:
        return true;
    case Held::Exported:
    case Held::Saved:
        return false;
    }
    // Reached only if m_held holds none of the listed values; the answer is then to ask.
    return true;
}
