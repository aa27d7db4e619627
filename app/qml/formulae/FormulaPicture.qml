import QtQuick 2.15

// The picture of a fitted model's equation, at the height that suits it.
Item {
    property url image
    property int pictureHeight: 32
    implicitWidth: picture.implicitWidth
    implicitHeight: picture.implicitHeight

    Image {
        id: picture
        objectName: "formulaImage"
        source: parent.image
        sourceSize.height: parent.pictureHeight
    }
}
