import QtQuick 2.15
import QtQuick.Controls 2.15
import Zelvat.Infrastructure 1.0
import Theme 1.0

// A validation verdict as a round icon: pass, warning or fail; nothing for a
// rule that did not apply.
Rectangle {
    id: indicator
    property int result: PlateValidator.NotApplicable
    readonly property bool applicable: result === PlateValidator.Pass || result === PlateValidator.Warning
                                       || result === PlateValidator.Fail
    implicitWidth: 22
    implicitHeight: 22
    radius: width / 2
    opacity: applicable ? 1 : 0
    color: result === PlateValidator.Pass ? Theme.goodColor
         : result === PlateValidator.Warning ? Theme.warningColor : Theme.errorColor
    Label {
        anchors.centerIn: parent
        font.family: indicator.result === PlateValidator.Warning ? "" : "Material Icons"
        font.pixelSize: 16
        font.bold: indicator.result === PlateValidator.Warning
        color: "white"
        text: indicator.result === PlateValidator.Pass ? "done" : indicator.result === PlateValidator.Warning ? "!" : "remove"
    }
    ToolTip.visible: applicable && hover.hovered
    ToolTip.text: result === PlateValidator.Pass ? qsTrId("status-pass")
                : result === PlateValidator.Warning ? qsTrId("status-warning") : qsTrId("status-fail")
    HoverHandler { id: hover }
}
