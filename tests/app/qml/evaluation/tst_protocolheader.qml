import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import "qrc:/app" as App

// The protocol header of the set-up: the supplier and the logo a workspace
// holds are shown and can be changed, each change is unsaved work and is
// saved; a file that is no image is refused with a message and changes nothing.
Item {
    id: root
    width: 1100
    height: 300

    Rectangle { anchors.fill: parent; color: "white" }

    Component {
        id: headerComponent
        App.ProtocolHeaderItem { width: root.width }
    }

    TestCase {
        name: "ProtocolHeader"
        when: windowShown

        property var view: null
        property var header: null

        function initTestCase() {
            assays.takeQmlWarnings()
        }

        function cleanup() {
            compare(assays.takeQmlWarnings(), [])
        }

        function show() {
            var workflow = assays.kinetic(false, 1)
            header = assays.protocolHeader(workflow)
            verify(header)
            view = createTemporaryObject(headerComponent, root, {workspaceItem: header})
            verify(view)
            // The readouts made the workspace; only what the test changes counts.
            header.workspace.dirty = false
            return view
        }

        function item(name) {
            var found = findChild(view, name)
            verify(found, name)
            return found
        }

        function typeText(text) {
            for (var i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function logoShown() {
            var image = item("logoImage")
            return image.visible && image.status === Image.Ready && image.width > 0
        }

        function test_supplierShownTypedAndSaved() {
            show()
            // One line of fields, with or without a logo, as the set-up below expects.
            var field = item("supplierField")
            tryCompare(view, "height", field.height, waitBound)
            header.supplier = "Example Reagents"
            tryCompare(field, "text", "Example Reagents", waitBound)
            header.workspace.dirty = false

            field.forceActiveFocus()
            tryVerify(function() { return field.activeFocus }, waitBound)
            field.cursorPosition = field.length
            typeText(" Ltd")
            compare(header.supplier, "Example Reagents Ltd")
            tryCompare(header.workspace, "dirty", true, waitBound)
            compare(assays.reloadedProtocolHeader(header).supplier, "Example Reagents Ltd")
        }

        function test_logoChosenFromAFileIsShownAndSaved() {
            show()
            verify(!item("logoImage").visible)
            verify(!item("removeLogo").visible)
            compare(item("chooseLogo").toolTipText, qsTrId("protocol-header-logo-choose"))

            view.chooseLogo(assays.fileToChoose("logo.png", "png"))
            tryVerify(logoShown, waitBound)
            compare(item("logoImage").sourceSize, Qt.size(30, 10))
            compare(view.height, item("supplierField").height)
            compare(item("chooseLogo").toolTipText, qsTrId("protocol-header-logo-change"))
            verify(item("removeLogo").visible)
            tryCompare(header.workspace, "dirty", true, waitBound)

            // The file keeps the logo, and a view of the file shows it.
            var reloaded = assays.reloadedProtocolHeader(header)
            verify(reloaded)
            verify(reloaded.hasLogo)
            var other = createTemporaryObject(headerComponent, root, {workspaceItem: reloaded})
            var otherImage = findChild(other, "logoImage")
            tryVerify(function() { return otherImage.visible && otherImage.status === Image.Ready }, waitBound)
            compare(otherImage.sourceSize, Qt.size(30, 10))
        }

        function test_logoRemoved() {
            show()
            view.chooseLogo(assays.fileToChoose("removed.png", "png"))
            tryVerify(logoShown, waitBound)
            header.workspace.dirty = false

            mouseClick(item("removeLogo"))
            tryCompare(item("logoImage"), "visible", false, waitBound)
            verify(!header.hasLogo)
            verify(!item("removeLogo").visible)
            tryCompare(header.workspace, "dirty", true, waitBound)
            verify(!assays.reloadedProtocolHeader(header).hasLogo)
        }

        function test_fileThatIsNoImageIsRefused_data() {
            return [
                {tag: "text file", name: "supplier.png", kind: "text", logoBefore: false},
                {tag: "text file over a logo", name: "notes.png", kind: "text", logoBefore: true},
                {tag: "missing file", name: "", kind: "", logoBefore: true},
            ]
        }

        function test_fileThatIsNoImageIsRefused(data) {
            show()
            if (data.logoBefore) {
                view.chooseLogo(assays.fileToChoose("before.png", "png"))
                tryVerify(logoShown, waitBound)
            }
            header.workspace.dirty = false
            var urlBefore = header.logoUrl
            var url = data.name === "" ? "file:///nowhere/logo.png" : assays.fileToChoose(data.name, data.kind)

            view.chooseLogo(url)
            var refusal = item("logoRefusal")
            tryCompare(refusal, "visible", true, waitBound)
            verify(refusal.text.indexOf(data.name === "" ? "logo.png" : data.name) >= 0, refusal.text)
            compare(header.hasLogo, data.logoBefore)
            compare(header.logoUrl, urlBefore)
            compare(item("logoImage").visible, data.logoBefore)
            compare(header.workspace.dirty, false)

            // A logo taken clears the message.
            view.chooseLogo(assays.fileToChoose("good.png", "png"))
            tryCompare(refusal, "visible", false, waitBound)
            tryVerify(logoShown, waitBound)
        }
    }
}
