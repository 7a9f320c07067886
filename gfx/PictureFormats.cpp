/*
 * Keeps one process-wide list of picture formats, keyed by extension with the dot stripped and the
 * case folded, and built with the svg entry on first use. Registering removes any entry with the
 * same key before appending, so each key appears once. A lookup calls the first matching entry's
 * factory for a new graphic.
 */
#include "gfx/PictureFormats.h"

#include "gfx/TQZSVGImageFile.h"

namespace {

QString extensionKey(const QString& extension)
{
    // Only one leading dot is stripped: ".SVG" and "svg" both become "svg".
    return (extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension).toCaseFolded();
}

QList<TPictureFormat>& formats()
{
    // Built on first use, so the svg entry is already there when the first registration or lookup
    // runs.
    static QList<TPictureFormat> registered = {
        {QStringLiteral("svg"), QStringLiteral("Scalable Vector Graphics File"), [] {
             return std::unique_ptr<TGraphic>(std::make_unique<TQZSVGImageFile>());
         }}};
    return registered;
}

} // namespace

void RegisterFileFormat(const QString& AExtension, const QString& ADescription, TGraphicClass AGraphicClass)
{
    UnregisterFileFormat(AExtension);
    // The description is stored as given; only the extension is normalised.
    formats().append({extensionKey(AExtension), ADescription, std::move(AGraphicClass)});
}

void UnregisterFileFormat(const QString& AExtension)
{
    const QString key = extensionKey(AExtension);
    // Removes every entry with the key; an unknown extension changes nothing.
    formats().removeIf([&](const TPictureFormat& format) { return format.Extension == key; });
}

std::unique_ptr<TGraphic> CreateGraphicForExtension(const QString& AExtension)
{
    const QString key = extensionKey(AExtension);
    for (const TPictureFormat& format : formats()) {
        if (format.Extension == key)
            return format.GraphicClass();
    }
    return nullptr;
}
