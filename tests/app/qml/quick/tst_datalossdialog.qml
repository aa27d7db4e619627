import QtQuick 2.15
import QtTest 1.15
import "qrc:/app" as App

// The question before work is given up says what is lost: a running readout
// is stopped even when the workspace is saved.
Item {
    Component {
        id: dialog
        App.DataLossDialog {}
    }

    TestCase {
        name: "DataLossDialog"

        function test_text_data() {
            return [
                {tag: "unsaved work", unsaved: true, reading: false,
                 text: "All unsaved data will be discarded."},
                {tag: "readout of a saved workspace", unsaved: false, reading: true,
                 text: "A readout is running. It will be stopped."},
                {tag: "readout and unsaved work", unsaved: true, reading: true,
                 text: "A readout is running. It will be stopped, and all unsaved data will be discarded."}
            ]
        }

        function test_text(data) {
            var question = createTemporaryObject(dialog, null, {unsavedWork: data.unsaved, readoutRunning: data.reading})
            verify(question)
            compare(question.text, data.text)
            compare(question.title, "Please Confirm")
        }
    }
}
