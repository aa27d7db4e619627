import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Controls.Material.impl 2.15
import Zelvat.Infrastructure 1.0
import Theme 1.0
import "utilities.js" as Utilities

// A well of a result view: its value, a colour from the view's colour
// function, and a pop-up with the well's details.
Item {
    id: well
    property string coords: ""
    property var colorFn: function(value) { return "transparent" }
    property var numberFormat: ({truncate: false})
    property var popupNumberFormat: numberFormat
    // Extra text after the quantity in the pop-up when the value is not finite.
    property string outOfRangeText: ""
    // The well model the view draws: the pop-up reads the well's concentration
    // from it when it opens, so that it is the current fit's (the delegate's
    // own copy of the row can lag behind a refit).
    property var wellModel: null

    width: parent ? parent.cellWidth : 0
    height: parent ? parent.cellHeight : 0
    readonly property real wellSize: parent ? parent.wellSize : 0
    readonly property bool rawRole: model.labelRole === DataRoles.PlateBlankLabelRole
                                    || model.labelRole === DataRoles.S0LabelRole
                                    || model.labelRole === DataRoles.NSBControlLabelRole
    readonly property var value: visible ? (rawRole ? model.rawMeasuredQuantity : model.measuredQuantity) : undefined
    readonly property bool hasValue: typeof value === "number" && !isNaN(value)
    readonly property bool hasResult: model.assigned === true && hasValue
    readonly property color fill: hasResult ? colorFn(value) : "transparent"

    Rectangle {
        id: disc
        anchors.centerIn: parent
        width: well.wellSize
        height: width
        radius: width / 2
        color: well.fill
        border.width: well.hasResult ? 0 : 1
        border.color: Theme.subtleFrameColor
        Label {
            anchors.centerIn: parent
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.RichText
            font.weight: Font.Light
            font.pixelSize: Math.max(1, (isFinite(well.value) ? 1 : 1.5) * well.wellSize / 3)
            text: well.hasValue ? Utilities.formatNumber(well.value, well.numberFormat) : ""
            color: well.hasResult ? Colors.textColor(well.fill, well.Material.background) : well.Material.hintTextColor
        }
        Ripple {
            anchors.fill: parent
            clipRadius: width / 2
            clip: true
            visible: well.hasResult
            pressed: area.pressed
            active: area.containsMouse || area.pressed
            color: well.Material.rippleColor
        }
        MouseArea {
            id: area
            anchors.fill: parent
            enabled: well.hasResult
            hoverEnabled: true
            onClicked: {
                popup.concentrationValue = well.concentrationText()
                popup.open()
            }
        }
    }

    // Samples carry a concentration of 0 until a standard curve gives them one:
    // that shows as no concentration.
    function concentrationText() {
        var row = wellModel ? wellModel.index(index, 0) : null
        var display = row ? wellModel.data(row, DataRoles.DisplayConcentrationRole) : model.displayConcentration
        var known = row ? wellModel.data(row, DataRoles.KnownConcentrationRole) : model.knownConcentration
        var shown = display ? String(display) : ""
        if (shown !== "" && shown !== "0")
            return shown
        if (typeof known === "number" && known > 0)
            return Utilities.formatNumber(known, {truncate: false})
        return "---"
    }

    WellInfoPopup {
        id: popup
        objectName: "wellInfo"
        title: model.longName !== undefined ? model.longName : ""
        wellId: model.shortName !== undefined ? model.shortName : ""
        wellBackground: model.color !== undefined ? model.color : "transparent"
        coords: well.coords
        quantity: {
            if (!well.hasValue)
                return ""
            var text = Utilities.formatNumber(well.value, well.popupNumberFormat)
            if (!isFinite(well.value) && well.outOfRangeText !== "")
                text += " (" + well.outOfRangeText + ")"
            return text
        }
        unit: isFinite(well.value) && model.measuredUnit ? model.measuredUnit : ""
        concentrationValue: well.concentrationText()
        concentrationUnit: model.concentrationUnit ? model.concentrationUnit : ""
        b0Value: typeof model.percentB0 === "number" && !isNaN(model.percentB0)
                 ? Utilities.formatNumber(model.percentB0, {decimals: 1}) : ""
    }
}
