.pragma library

function style() {
    return {
        "workspaceSynopsisTheme": "Light"
    }
}

function colors() {
    return {
        "accent": "#004494",
        "dividerColor": "#efefef",
        "frameColor": "#bfbfbf",
        "subtleFrameColor": "#e8e8e8",
        "workspaceNavigationGradientTop": "#cbcbcb",
        "workspaceNavigationGradientBottom": "#efefef"
    }
}
