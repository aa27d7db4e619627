import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import "qrc:/app" as App

// The protocol header of the set-up: the supplier and the logo a workspace
// holds are shown and can be changed, each change is unsaved work and is
// saved; a file that is no image, or too large a picture, is refused with a
// message and changes nothing. Whatever the width the set-up gives it, every
// field and button lies within it and the logo shows whole.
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

        function show(width) {
            var workflow = assays.kinetic(false, 1)
            header = assays.protocolHeader(workflow)
            verify(header)
            view = createTemporaryObject(headerComponent, root,
                                         {workspaceItem: header, width: width === undefined ? root.width : width})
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
            var noImage = "is not an image file"
            return [
                {tag: "text file", name: "supplier.png", kind: "text", logoBefore: false, words: noImage},
                {tag: "text file over a logo", name: "notes.png", kind: "text", logoBefore: true, words: noImage},
                {tag: "missing file", name: "", kind: "", logoBefore: true, words: noImage},
                {tag: "picture too large", name: "huge.pbm", kind: "huge", logoBefore: true,
                 words: "at most 25 megapixels"},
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
            verify(refusal.text.indexOf(data.words) >= 0, refusal.text)
            compare(header.hasLogo, data.logoBefore)
            compare(header.logoUrl, urlBefore)
            compare(item("logoImage").visible, data.logoBefore)
            compare(header.workspace.dirty, false)

            // A logo taken clears the message.
            view.chooseLogo(assays.fileToChoose("good.png", "png"))
            tryCompare(refusal, "visible", false, waitBound)
            tryVerify(logoShown, waitBound)
        }

        // The right end of an item within the header, and whether it lies inside it.
        function within(item) {
            var left = item.mapToItem(view, 0, 0).x
            var right = item.mapToItem(view, item.width, 0).x
            return left >= -0.5 && right <= view.width + 0.5
        }

        function test_headerWithinItsWidth_data() {
            // The width the set-up gives the header in a window of 1400 pixels (the program's
            // own), of 1280 and of 800: the window less the tool bar, the navigation and margins.
            return [
                {tag: "default window, 480 × 120 logo", width: 960, logo: "480x120", shown: 160},
                {tag: "default window, 300 × 100 logo", width: 960, logo: "300x100", shown: 120},
                {tag: "default window, 240 × 120 logo", width: 960, logo: "240x120", shown: 80},
                {tag: "1280 window, 480 × 120 logo", width: 840, logo: "480x120", shown: 160},
                {tag: "1280 window, no logo", width: 840, logo: "", shown: 0},
                {tag: "800 window, 480 × 120 logo", width: 360, logo: "480x120", shown: 160},
            ]
        }

        // Every field and both logo buttons lie within the header's width, the logo shows
        // whole at its size, and the buttons take clicks there.
        function test_headerWithinItsWidth(data) {
            show(data.width)
            if (data.logo !== "") {
                view.chooseLogo(assays.fileToChoose("wide.png", "png:" + data.logo))
                tryVerify(logoShown, waitBound)
            }
            var pieces = []
            for (var f = 0; f < item("headerFields").children.length; ++f)
                pieces.push(item("headerFields").children[f])
            for (var l = 0; l < item("logoBlock").children.length; ++l)
                pieces.push(item("logoBlock").children[l])
            function shownPieces() {
                return pieces.filter(function(piece) { return piece.visible && piece.width > 0 })
            }
            // The logo's picture arrives after the header was first laid out, and its size
            // moves the logo beneath the fields only at the next layout pass, which a loaded
            // machine may give later than one frame.
            tryVerify(function() { return shownPieces().every(within) }, waitBound,
                      "every piece shown lies within the header's " + view.width + " pixels")
            var shown = shownPieces()
            verify(shown.length >= (data.logo !== "" ? 7 : 5), shown.length + " pieces shown")
            var image = item("logoImage")
            if (data.logo !== "") {
                fuzzyCompare(image.width, data.shown, 1)
                fuzzyCompare(image.paintedWidth, data.shown, 1)
                compare(image.height, 40)
            }
            var refusal = item("logoRefusal")
            view.chooseLogo(assays.fileToChoose("huge.pbm", "huge"))
            tryCompare(refusal, "visible", true, waitBound)
            verify(within(refusal) && refusal.contentWidth <= refusal.width + 0.5,
                   "the refusal is " + refusal.contentWidth + " wide in " + refusal.width)

            // The buttons work where they lie.
            if (data.logo !== "") {
                mouseClick(item("removeLogo"))
                tryCompare(image, "visible", false, waitBound)
                verify(!header.hasLogo)
            }
            mouseClick(item("chooseLogo"))
            var dialog = findChild(view, "logoDialog")
            tryVerify(function() { return dialog.item !== null && dialog.item.visible }, waitBound)
            dialog.item.reject()
            tryCompare(dialog, "active", false, waitBound)
        }
    }
}
