import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import "qrc:/app" as App

// The language list: each language under its own name, readable whatever
// script it is written in.
Item {
    id: root
    width: 420
    height: 480

    App.LanguageBox {
        id: box
        x: 20
        y: 20
        width: 200
    }

    TestCase {
        name: "LanguageBox"
        when: windowShown

        function test_ownNamesAreDrawn() {
            box.popup.open()
            tryCompare(box.popup, "opened", true, waitBound)
            var list = box.popup.contentItem
            compare(list.count, box.languages.length)
            var names = []
            for (var i = 0; i < list.count; ++i) {
                list.positionViewAtIndex(i, ListView.Contain)
                var row = list.itemAtIndex(i)
                verify(row, "row " + i)
                var label = row.contentItem
                verify(label.text.indexOf(box.languages[i].name) === 0, label.text)
                compare(glyphs.missing(label.text, label.font), "", label.text)
                names.push(label.text)
            }
            // The scripts the list holds beside Latin.
            verify(names.join().indexOf("한국어") >= 0)
            verify(names.join().indexOf("日本語") >= 0)
            verify(names.join().indexOf("中文") >= 0)

            list.positionViewAtBeginning()
            var saved = false
            verify(root.Window.contentItem.grabToImage(function(result) {
                saved = result.saveToFile(screenshotDir + "/language-list.png")
            }))
            tryVerify(function() { return saved }, waitBound)
            box.popup.close()
            tryCompare(box.popup, "visible", false, waitBound)
        }
    }
}
