/*
 * Lists the equation gallery's groups and can render their templates into numbered PNG files.
 * RunEquationGallery always prints one line per group first. RenderPictures then walks the same
 * groups and renders each template at its group's size, skipping any size-and-text pair already
 * rendered.
 */
#include "tools/objedit/EquationGalleryCommand.h"

#include "editor/dialogs/QZEquationGallery.h"

#include <QDir>
#include <QSet>
#include <QTextStream>

namespace {

constexpr int kRenderPixelsPerInch = 96;

int RenderPictures(const QString& AFolder, QTextStream& AOut, QTextStream& AErr)
{
    const QDir folder(AFolder);
    if (!folder.exists()) {
        AErr << "No folder " << AFolder << "\n";
        return 1;
    }
    const std::span<const char* const> templates = EquationGalleryTemplates();
    // The key holds both size and text, so the same template in two groups of different sizes is
    // rendered twice, while an exact repeat is rendered once.
    QSet<QString> done;
    int written = 0;
    for (const TQZEquationGalleryGroup& group : EquationGalleryGroups()) {
        const QSize size(group.Width, group.Height);
        for (int index = group.First; index < group.First + group.Count; ++index) {
            const QString text = EquationTemplateText(QString::fromUtf8(templates[std::size_t(index)]));
            const QString key = QStringLiteral("%1x%2 %3").arg(size.width()).arg(size.height()).arg(text);
            if (done.contains(key))
                continue;
            done.insert(key);
            const QImage picture = RenderEquationGalleryPicture(text, size, kRenderPixelsPerInch);
            // The number is done.size() after the insert, so the files are 0001.png, 0002.png and
            // so on. A failed render still uses up a number, which leaves a gap.
            const QString file =
                folder.filePath(QStringLiteral("%1.png").arg(done.size(), 4, 10, QLatin1Char('0')));
            if (picture.isNull()) {
                AOut << "failed " << text << "\n";
                continue;
            }
            // A write failure stops the whole run with 1; a render failure is only reported on
            // out, and the loop goes on.
            if (!picture.save(file)) {
                AErr << "Cannot write " << file << "\n";
                return 1;
            }
            ++written;
        }
    }
    AOut << "written " << written << "\n";
    return 0;
}

} // namespace

int RunEquationGallery(const QStringList& AArguments, QTextStream& AOut, QTextStream& AErr)
{
    // Rendering needs exactly "--render DIR"; "--render" alone, or any other argument, gives the
    // usage error.
    const bool render = AArguments.size() == 2 && AArguments[0] == QLatin1String("--render");
    if (!AArguments.isEmpty() && !render) {
        AErr << "usage: objedit gallery [--render DIR]\n";
        return 2;
    }
    for (const TQZEquationGalleryGroup& group : EquationGalleryGroups())
        AOut << group.Button << " " << group.Caption << " " << group.Width << "x" << group.Height << " "
             << group.Count << "\n";
    return render ? RenderPictures(AArguments[1], AOut, AErr) : 0;
}
