.pragma library
.import Theme 1.0 as T

function style() {
    return {
        "baseTheme": "Light",
        "workspaceSynopsisTheme": "Dark"
    }
}

function colors() {
    var C = T.Colors
    return {
        "accent": C.blue_zelvat,
        "dividerColor": C.grey_concrete,
        "frameColor": C.grey_fifty,
        "subtleFrameColor": C.grey_gainsboro,
        "plateColor": C.white_white,
        "subtleButtonColor": C.grey_concrete,
        "errorColor": C.red_monza,
        "errorStatusColor": C.red_stop,
        "warningColor": C.yellow_mango,
        "goodColor": C.green_lizard,
        "workspaceNavigationGradientTop": C.grey_dim,
        "workspaceNavigationGradientBottom": C.grey_mineshaft,
        "positiveNotificationBackground": C.green_lime,
        "neutralNotificationBackground": C.yellow_cream,
        "attentionNotificationBackground": C.yellow_mango,
        "criticalNotificationBackground": C.red_stop
    }
}
