#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// A picture read from a file to serve as the protocol header's logo, at the size a
// logo is kept. Reading touches no QObject: it runs on a worker thread, so that a
// camera photo or a complex drawing chosen as the logo never stalls the window.
struct LogoImage
{
    // The longest side a logo keeps, in pixels. The header draws it at most 160 pixels
    // wide, which a screen of device pixel ratio 4 shows with 640; a print at 300 dpi
    // takes 640 pixels for 5.4 cm, more than a logo is printed at. A photo kept whole
    // instead costs megabytes in every save.
    static constexpr int MaximumSide = 640;

    enum Problem
    {
        NoProblem,
        // Missing, no regular file, not a picture or a damaged one.
        NotAnImage,
        // A picture larger than a workspace keeps: refused before it is decoded.
        TooLarge,
    };

    // Reads the picture at path (its format found from its content), scaled down to
    // MaximumSide with its aspect kept while it is decoded where the format can.
    static LogoImage read(const QString& path);
    // The image scaled down to MaximumSide with its aspect kept; one that fits unchanged.
    static QImage bounded(const QImage& image);

    QImage image;
    Problem problem = NoProblem;
    // The size the file declares; invalid when it declares none.
    QSize declaredSize;
    // Why the file was not read, for the log.
    QString reason;
};
