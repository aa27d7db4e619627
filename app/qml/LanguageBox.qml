import QtQuick 2.15
import QtQuick.Controls 2.15

// The languages of the program, each under its own name and the name in the
// language in use; choosing one tells which locale the user wants.
ComboBox {
    id: languageBox
    signal chosen(var locale)

    readonly property var languages: [
        {name: "English", trId: "language-english", locale: "en"},
        {name: "Deutsch", trId: "language-german", locale: "de"},
        {name: "Español", trId: "language-spanish", locale: "es"},
        {name: "Français", trId: "language-french", locale: "fr"},
        {name: "Português", trId: "language-portuguese", locale: "pt"},
        {name: "日本語", trId: "language-japanese", locale: "ja"},
        {name: "한국어", trId: "language-korean", locale: "ko"},
        {name: "中文", trId: "language-chinese", locale: "zh"}
    ]

    popup.width: 360
    model: languages.map(function(l) { return l.name + " (" + qsTrId(l.trId) + ")" })
    currentIndex: {
        for (var i = 0; i < languages.length; ++i)
            if (Qt.locale().name.split("_")[0] === languages[i].locale)
                return i
        return -1
    }
    onActivated: chosen(Qt.locale(languages[index].locale))
}
