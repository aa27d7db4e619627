import QtQuick 2.15
import QtTest 1.15
import "qrc:/app" as App

// The question before work is given up says what is lost (a running readout
// is stopped even when the workspace is saved) and names its buttons by what they do.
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
                 text: "All unsaved data will be discarded.", yes: "Discard Changes", no: "Keep Changes"},
                {tag: "readout of a saved workspace", unsaved: false, reading: true,
                 text: "A readout is running. It will be stopped.", yes: "Stop Readout", no: "Keep Reading"},
                {tag: "readout and unsaved work", unsaved: true, reading: true,
                 text: "A readout is running. It will be stopped, and all unsaved data will be discarded.",
                 yes: "Stop Readout", no: "Keep Reading"}
            ]
        }

        function test_text(data) {
            var question = createTemporaryObject(dialog, null, {unsavedWork: data.unsaved, readoutRunning: data.reading})
            verify(question)
            compare(question.text, data.text)
            compare(question.title, "Please Confirm")
            // The buttons say what they do: "Cancel" reads as the stop it avoids in some languages.
            compare(question.acceptText, data.yes)
            compare(question.rejectText, data.no)
        }

        // Each answer is given once and closes the question.
        function test_answers() {
            var question = createTemporaryObject(dialog, null)
            var accepted = 0, rejected = 0
            question.accepted.connect(function() { ++accepted })
            question.rejected.connect(function() { ++rejected })
            question.open()
            verify(question.visible)
            question.accept()
            question.accept()
            verify(!question.visible)
            question.open()
            question.reject()
            compare([accepted, rejected], [1, 1])
        }
    }
}
