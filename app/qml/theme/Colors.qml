pragma Singleton
import QtQuick 2.15

// The fixed palette and the colour arithmetic of the user interface.
QtObject {
    readonly property color transparent: "#00ffffff"
    readonly property color white_white: "#ffffff"
    readonly property color white_off: "#fffefc"
    readonly property color red_strawberry: "#ff4d56"
    readonly property color red_monza: "#c00000"
    readonly property color red_tomato: "#ff5a4f"
    readonly property color red_stop: "#FF2121"
    readonly property color green_olive: "#97bd64"
    readonly property color green_lime: "#8cc850"
    readonly property color green_mint: "#c1e898"
    readonly property color green_pear: "#78c90d"
    readonly property color green_lizard: "#00b80c"
    readonly property color yellow_canary: "#f9c600"
    readonly property color yellow_cream: "#fffada"
    readonly property color yellow_mango: "#FFC321"
    readonly property color blue_zelvat: "#558ed5"
    readonly property color blue_cerulean: "#0091c0"
    readonly property color blue_pattens: "#dce6f2"
    readonly property color blue_quillon: "#582c83"
    readonly property color grey_mineshaft: "#323232"
    readonly property color grey_pewter: "#6a687f"
    readonly property color grey_dim: "#606060"
    readonly property color grey_fifty: "#7f7f7f"
    readonly property color grey_cloud: "#c4c4cf"
    readonly property color grey_gainsboro: "#d9d9d9"
    readonly property color grey_periwinkle: "#c0d2e7"
    readonly property color grey_concrete: "#f2f2f2"
    readonly property color black_ink: "#000000"

    // The perceived brightness of a colour, 0 to 1 (Rec. 601 weights).
    function luma(c) {
        var col = Qt.tint("transparent", c)
        return 0.299 * col.r + 0.587 * col.g + 0.114 * col.b
    }

    // The relative luminance of an opaque colour (WCAG 2).
    function relativeLuminance(c) {
        function linear(v) { return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4) }
        return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b)
    }

    // The contrast ratio of two opaque colours, 1 to 21 (WCAG 2).
    function contrast(a, b) {
        var la = relativeLuminance(Qt.tint("transparent", a))
        var lb = relativeLuminance(Qt.tint("transparent", b))
        return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
    }

    // Black or white, whichever has the higher contrast on the background
    // (blended over the base colour by the background's opacity when a base is given).
    function textColor(background, base) {
        var bg = Qt.tint("transparent", background)
        var surface = base !== undefined ? blend(bg, base) : Qt.rgba(bg.r, bg.g, bg.b, 1)
        return contrast("black", surface) >= contrast("white", surface) ? "black" : "white"
    }

    // A text colour that reads at 4.5:1 at least on the opaque background: the
    // colour itself when it does, else the colour moved towards black on a light
    // background or white on a dark one, just as far as needed (so a red stays red).
    function readableOn(colour, background) {
        var surface = Qt.tint("transparent", background)
        surface = Qt.rgba(surface.r, surface.g, surface.b, 1)
        var pole = textColor(surface)
        for (var step = 0; step <= 20; ++step) {
            var candidate = mix(colour, pole, 1 - step / 20)
            if (contrast(candidate, surface) >= 4.5)
                return candidate
        }
        return Qt.tint("transparent", pole)
    }

    function boundBackgroundColor(c) {
        var col = Qt.tint("transparent", c)
        return Qt.rgba(col.r, col.g, col.b, 0.2)
    }

    function mix(a, b, fac) {
        var f = Math.max(0, Math.min(1, fac))
        var ca = Qt.tint("transparent", a)
        var cb = Qt.tint("transparent", b)
        return Qt.rgba(ca.r * f + cb.r * (1 - f), ca.g * f + cb.g * (1 - f), ca.b * f + cb.b * (1 - f),
                       ca.a * f + cb.a * (1 - f))
    }

    function blend(a, b) {
        var ca = Qt.tint("transparent", a)
        var cb = Qt.tint("transparent", b)
        return Qt.rgba(ca.r * ca.a + cb.r * (1 - ca.a), ca.g * ca.a + cb.g * (1 - ca.a),
                       ca.b * ca.a + cb.b * (1 - ca.a), 1)
    }
}
