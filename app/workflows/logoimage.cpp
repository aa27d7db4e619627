#include "workflows/logoimage.h"

#include "persistence/ostrelpersistor.h"
#include "persistence/regularfile.h"

#include <QFile>
#include <QImageReader>

#include <algorithm>

namespace {
// The size within MaximumSide × MaximumSide, aspect kept, at least one pixel a side.
QSize boundedSize(const QSize& size)
{
    if (size.width() <= LogoImage::MaximumSide && size.height() <= LogoImage::MaximumSide) {
        return size;
    }
    const QSize scaled = size.scaled(LogoImage::MaximumSide, LogoImage::MaximumSide, Qt::KeepAspectRatio);
    return QSize(std::max(1, scaled.width()), std::max(1, scaled.height()));
}
} // namespace

QImage LogoImage::bounded(const QImage& image)
{
    const QSize size = boundedSize(image.size());
    return size == image.size() ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

LogoImage LogoImage::read(const QString& path)
{
    LogoImage logo;
    // Only a regular file: a FIFO or a device chosen by mistake would stall the reading.
    QFile file;
    if (path.isEmpty() || !qel::persistence::openRegularFile(path, file)) {
        logo.problem = NotAnImage;
        logo.reason = QStringLiteral("no regular file");
        return logo;
    }
    QImageReader reader(&file);
    // The size comes from the header, before a small file makes us decode a huge picture;
    // the workspace's files keep no larger one.
    logo.declaredSize = reader.size();
    if (!logo.declaredSize.isValid()) {
        logo.problem = NotAnImage;
        logo.reason = reader.errorString();
        return logo;
    }
    if (qint64(logo.declaredSize.width()) * logo.declaredSize.height() >
        OstrelPersistor::MaximumImagePixels) {
        logo.problem = TooLarge;
        logo.reason = QStringLiteral("larger than a workspace keeps");
        return logo;
    }
    // A format that decodes at a smaller size (JPEG, SVG) does so; the reader scales the others.
    reader.setScaledSize(boundedSize(logo.declaredSize));
    logo.image = reader.read();
    if (logo.image.isNull()) {
        logo.problem = NotAnImage;
        logo.reason = reader.errorString();
        return logo;
    }
    // A handler that delivers another size than it declared is held to the bound all the same.
    logo.image = bounded(logo.image);
    return logo;
}
