.pragma library
.import Zelvat.Infrastructure 1.0 as Infrastructure

// Formats a number for display with the current locale. Options: decimals (3),
// format ('f', or 's' for three significant digits with an SI prefix),
// truncate (drop trailing zeros, true), nanText (text for a value that is not
// a finite number, empty), omitGroupSeparator (false).
function formatNumber(value, options) {
    var o = options || {}
    var decimals = o.decimals !== undefined ? o.decimals : 3
    var format = o.format !== undefined ? o.format : 'f'
    var truncate = o.truncate !== undefined ? o.truncate : true
    var nanText = o.nanText !== undefined ? o.nanText : ""
    var omitGroupSeparator = o.omitGroupSeparator !== undefined ? o.omitGroupSeparator : false

    if (value === undefined || value === null || typeof value !== "number" || !isFinite(value))
        return nanText

    var prefix = ""
    // Rounded half up, toward positive infinity, at the last shown decimal: the
    // rule of every number text of the program (numberdisplay.h). 's' rounds
    // so only when its decimals are asked for, before the prefix is chosen.
    if (format === 'f' || (format === 's' && o.decimals !== undefined)) {
        var scale = Math.pow(10, decimals)
        value = Math.floor(value * scale + 0.5) / scale
        // A value rounded to nothing from below is no "-0".
        if (value === 0)
            value = 0
    }
    if (format === 's') {
        var prefixes = ['', 'k', 'M', 'G', 'T', 'P']
        format = 'f'
        truncate = true
        var step = 0
        while (Math.abs(value) >= 1000 && step < 5) {
            value /= 1000
            ++step
        }
        prefix = prefixes[step]
        decimals = Math.abs(value) < 1000 ? 3 - Math.floor(Math.abs(value)).toString().length : 0
    }

    var locale = Qt.locale()
    var text = Number(value).toLocaleString(locale, format, decimals)
    if (omitGroupSeparator && locale.groupSeparator !== "")
        text = text.replace(locale.groupSeparator, "")
    if (format === 'f' && decimals > 0 && truncate) {
        text = text.replace(/0+$/, "")
        var last = text.charAt(text.length - 1)
        if (last === locale.decimalPoint || last === "," || last === ".")
            text = text.slice(0, -1)
    }
    if (prefix !== "" || o.format === 's')
        return text + prefix
    return text.replace(/e([+-])0*(\d)/, "E$1$2")
}

// Variable name → colour of the rows of a data collection model, plus the
// formula's input variable in grey.
function updateVariableColors(controls, input) {
    var colors = {}
    if (controls) {
        for (var row = 0; row < controls.rowCount(); ++row) {
            var index = controls.index(row, 0)
            if (!index.valid)
                continue
            var item = controls.data(index, Infrastructure.DataCollectionModel.ItemRole)
            if (item)
                colors[item.shortName] = controls.data(index, Infrastructure.DataCollectionModel.BackgroundRole)
        }
    }
    if (input !== undefined && input !== "")
        colors[input] = "#d9d9d9"
    return colors
}

function joinValues(values, unit) {
    var suffix = unit !== undefined && unit !== "" ? unit : ""
    var parts = []
    for (var i = 0; i < values.length; ++i)
        parts.push(String(values[i]) + suffix)
    return parts.join(", ")
}

// Accepts either decimal mark while typing: the other one becomes the locale's.
function cleanupDecimalPoint(text) {
    var point = Qt.locale().decimalPoint
    if (point === ".")
        return text.replace(",", ".")
    if (point === ",")
        return text.replace(".", ",")
    return text
}

// The page that draws the equation of a curve fitter's model, or an empty text
// when the model has none (the interpolations).
function formulaPage(fitter) {
    if (!fitter || !fitter.formulaSource)
        return ""
    return "qrc:/app/formulae/" + fitter.formulaSource + ".qml"
}
