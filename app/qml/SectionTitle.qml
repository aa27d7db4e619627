import QtQuick 2.15
import QtQuick.Controls 2.15
import Theme 1.0

Label {
    font: Theme.sectionTitleFont
    bottomPadding: Theme.spacing.gutter
}
