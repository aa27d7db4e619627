.pragma library
.import Theme 1.0 as T

function style() {
    return {}
}

function colors() {
    return {
        "workspaceNavigationGradientTop": T.Colors.blue_quillon,
        "workspaceNavigationGradientBottom": Qt.darker(T.Colors.blue_quillon, 2)
    }
}
