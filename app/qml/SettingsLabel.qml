import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// The name of a settings row, in a column of its own: a name longer than the
// column in some language takes further lines instead of running under the
// row's value.
Label {
    Layout.preferredWidth: 200
    wrapMode: Text.Wrap
}
