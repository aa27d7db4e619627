.pragma library
.import Theme 1.0 as T
.import "Base.js" as Base
.import "Dark.js" as Dark
.import "Quillon.js" as Quillon
.import "ArdwinPellam.js" as ArdwinPellam

var styles = {
    "Light": [Base],
    "Dark": [Base, Dark],
    "OEM Quillon": [Base, Quillon],
    "Ardwin Pellam": [Base, ArdwinPellam]
}
var styleNames = ["Light", "Dark", "OEM Quillon", "Ardwin Pellam"]
var currentStyleName = ""

function updateTheme(style, colors) {
    var key
    for (key in style)
        T.Theme[key] = style[key]
    for (key in colors)
        T.Theme[key] = colors[key]
}

function applyStyle(name) {
    var modules = styles[name] || []
    for (var i = 0; i < modules.length; ++i)
        updateTheme(modules[i].style(), modules[i].colors())
    currentStyleName = name
}
