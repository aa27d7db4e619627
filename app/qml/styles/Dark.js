.pragma library

function style() {
    return {
        "baseTheme": "Dark",
        "workspaceSynopsisTheme": "Dark"
    }
}

function colors() {
    return {
        "accent": "#94C4FF",
        "dividerColor": "#2B2B2B",
        "frameColor": "#7F7F7F",
        "subtleFrameColor": "#545454",
        "plateColor": "#222222",
        "subtleButtonColor": "#3D3D3C",
        "errorColor": "#FF5050",
        "errorStatusColor": "#FF2121",
        "warningColor": "#FFC321",
        "goodColor": "#00B80C",
        "workspaceNavigationGradientTop": "#5F5F5F",
        "workspaceNavigationGradientBottom": "#353535",
        "positiveNotificationBackground": "#ABF562",
        "neutralNotificationBackground": "#FFFADA",
        "attentionNotificationBackground": "#FFCC4C"
    }
}
