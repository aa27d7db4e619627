#pragma once

// Whether a file holds the plate's results, as far as a new readout that would replace
// them must know: a readout replaces results that no file holds only after asking the
// user where they would be lost. The workflow reports what happened to the results; the
// readout view's Start asks here. Whether the workspace has unsaved work at all is the
// workspace's own to say: results of a workspace with none are held by its file.
class ResultKeeping
{
public:
    // A readout's result took the place of the earlier ones: no file holds it yet.
    void taken();
    // Automatic mode wrote them to its files.
    void exported();
    // Automatic mode could not write them: the workspace alone holds them, and the user was
    // told to save them before the next readout, whatever the set-up is by then.
    void exportFailed();
    // The workspace was stored (saved, or read from its file).
    void saved();

    // Whether a new readout asks before it replaces the results: a series, or automatic
    // mode's next plate, over results that no file holds; any readout over results a
    // failed export left in the workspace alone. A single manual readout replaces a
    // plate's unsaved reading at once, as a reader is used.
    bool replacingAsks(bool series, bool autoMode) const;

private:
    enum class Held
    {
        WorkspaceOnly,
        ExportFailed,
        Exported,
        Saved,
    };
    Held m_held = Held::WorkspaceOnly;
};
