pragma Singleton
import QtQuick 2.15
import QtQuick.Controls.Material 2.15

// The current style: fonts, spacing and the colour slots the style modules fill.
QtObject {
    property string baseTheme: "Light"
    property color accent: "#558ed5"

    readonly property font sectionTitleFont: Qt.font({family: "Reader", pointSize: 14, capitalization: Font.MixedCase})
    readonly property font subSectionTitleFont: Qt.font({family: "Reader", pointSize: 12, capitalization: Font.MixedCase})
    readonly property font wellLabelFont: Qt.font({family: "Reader", pointSize: 10, capitalization: Font.MixedCase})
    readonly property font variableBubbleFont: Qt.font({family: "Reader", pointSize: 8, capitalization: Font.MixedCase})
    readonly property font mathLabelFont: Qt.font({family: "TeX Gyre Heros", pointSize: 16, capitalization: Font.MixedCase})

    readonly property QtObject spacing: QtObject {
        readonly property int sectionHeading: 16
        readonly property int gutter: 8
        readonly property int padding: 16
        readonly property int screenMargins: 50
    }

    readonly property int popupRadius: 10
    readonly property int smallNumberEditorWidth: 40
    readonly property int wellFrameWidth: 4

    property color frameColor
    property color subtleFrameColor
    property color dividerColor
    property color plateColor
    property color subtleButtonColor
    property color errorColor
    property color errorStatusColor
    property color warningColor
    property color goodColor
    property color positiveNotificationBackground
    property color neutralNotificationBackground
    property color attentionNotificationBackground
    property color criticalNotificationBackground
    property string workspaceSynopsisTheme: "Dark"
    property color workspaceNavigationGradientTop
    property color workspaceNavigationGradientBottom

    property var plotColors: []

    // Random per run, fixed within it; the value suits the Material theme.
    function plotColor(index, theme) {
        var colors = plotColors
        while (colors.length < index + 1) {
            colors.push("#" + ("00000" + Math.floor(Math.random() * 0x1000000).toString(16)).slice(-6))
        }
        plotColors = colors
        var c = Qt.tint("transparent", colors[index])
        return Qt.hsva(c.hsvHue, c.hsvSaturation, theme === Material.Light ? 0.5 : 0.9, 1)
    }
}
