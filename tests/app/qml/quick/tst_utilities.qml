import QtQuick 2.15
import QtTest 1.15
import Theme 1.0
import "qrc:/app/utilities.js" as Utilities

TestCase {
    name: "Utilities"

    function test_formatNumber_data() {
        return [
            {tag: "group separator", value: 1234.5, options: undefined, text: "1,234.5"},
            {tag: "without group separator", value: 1234.5, options: {omitGroupSeparator: true}, text: "1234.5"},
            {tag: "prefix", value: 1234567, options: {format: 's'}, text: "1.23M"},
            {tag: "prefix below a thousand", value: 12.345, options: {format: 's'}, text: "12.3"},
            {tag: "prefix, negative", value: -4500, options: {format: 's'}, text: "-4.5k"},
            {tag: "whole number", value: 2.0, options: undefined, text: "2"},
            {tag: "rounded half up", value: 0.0005, options: undefined, text: "0.001"},
            {tag: "zeros kept", value: 2.5, options: {decimals: 2, truncate: false}, text: "2.50"},
            {tag: "no decimals", value: 99.5, options: {decimals: 0}, text: "100"},
            // Ties round as every number text of the program does: half up, toward positive infinity.
            {tag: "tie, negative", value: -76.5, options: {decimals: 0}, text: "-76"},
            {tag: "tie, positive", value: 76.5, options: {decimals: 0}, text: "77"},
            {tag: "tie to zero from below", value: -0.5, options: {decimals: 0}, text: "0"},
            {tag: "tie at the third decimal", value: -0.0625, options: undefined, text: "-0.062"},
            {tag: "prefix with no decimals, tie", value: 1.5, options: {format: 's', decimals: 0}, text: "2"},
            {tag: "prefix with no decimals, negative tie", value: -78.5, options: {format: 's', decimals: 0}, text: "-78"},
            {tag: "prefix with no decimals, below zero", value: -0.5, options: {format: 's', decimals: 0}, text: "0"},
            {tag: "prefix with no decimals, thousands", value: 46500.5, options: {format: 's', decimals: 0}, text: "46.5k"},
            {tag: "not a number", value: NaN, options: {nanText: "---"}, text: "---"},
            {tag: "infinite", value: Infinity, options: {nanText: "∞"}, text: "∞"},
            {tag: "undefined", value: undefined, options: undefined, text: ""},
            {tag: "text is not a number", value: "12", options: {nanText: "-"}, text: "-"},
            {tag: "exponent", value: 150000, options: {format: 'e', decimals: 1}, text: "1.5E+5"}
        ]
    }
    function test_formatNumber(data) {
        compare(Utilities.formatNumber(data.value, data.options), data.text)
    }

    function test_joinValues() {
        compare(Utilities.joinValues([405, 450], " nm"), "405 nm, 450 nm")
        compare(Utilities.joinValues([1, 2]), "1, 2")
        compare(Utilities.joinValues([]), "")
    }

    function test_cleanupDecimalPoint() {
        compare(Utilities.cleanupDecimalPoint("1,5"), "1.5")
        compare(Utilities.cleanupDecimalPoint("1.5"), "1.5")
    }

    function test_textColor() {
        compare(Colors.textColor("white"), "black")
        compare(Colors.textColor(Colors.grey_mineshaft), "white")
        // Half-transparent black over white reads as mid grey: dark text stays.
        compare(Colors.textColor(Qt.rgba(0, 0, 0, 0.2), "white"), "black")
        compare(Colors.textColor(Qt.rgba(0, 0, 0, 0.8), "white"), "white")
    }

    function test_mix() {
        var c = Colors.mix("white", "black", 2)
        compare(c.r, 1)
        c = Colors.mix("white", "black", 0.5)
        fuzzyCompare(c.g, 0.5, 0.01)
    }
}
