/*
 * Keeps the font options for the whole process in one function-local static. TakeFontOptions fills
 * it from the command line, and the other functions read it to open a face, get an equation
 * manager or name a font family. Until TakeFontOptions has run, these readers see the defaults.
 */
#include "tools/eqtool/FontOptions.h"

#include "equation/foundations/EquationManagerRegistry.h"
#include "equation/foundations/MathFontLookup.h"
#include "tools/driver/CommandDriver.h"

#include <QFileInfo>
#include <QTextStream>

EqToolFontOptions& FontOptions()
{
    static EqToolFontOptions options;
    return options;
}

bool TakeFontOptions(QStringList& AArguments, QTextStream& AErr)
{
    auto& options = FontOptions();
    // Overwritten on every call. When --font is absent the null result counts as empty, which the
    // readers treat as the default math font.
    options.Font = TakeOption(AArguments, QStringLiteral("--font"));
    auto number = [&](const char* AFlag, int& ATarget) {
        const QString text = TakeOption(AArguments, QLatin1String(AFlag));
        if (text.isNull())
            return true;
        bool ok = false;
        const int value = text.toInt(&ok);
        if (!ok || value < 1) {
            AErr << "eqtool: " << AFlag << " needs a positive whole number, not \"" << text << "\"\n";
            return false;
        }
        ATarget = value;
        return true;
    };
    // The && stops at the first bad value, so after a bad --size, --dpi is neither checked nor
    // taken out of the arguments. A missing flag leaves its default.
    return number("--size", options.FontsizeDouble) && number("--dpi", options.PixelsPerInch);
}

std::shared_ptr<const TMathFontFace> OpenOptionFace(QTextStream& AErr)
{
    const QString& font = FontOptions().Font;
    std::shared_ptr<const TMathFontFace> face;
    if (font.isEmpty()) {
        // Tries the default name first and then each substitute in order, keeping the first face
        // that opens.
        for (const QString& family : QStringList{DefaultMathFontName()} + DefaultMathFontSubstitutes())
            if ((face = TMathFontFace::OpenFamily(family)))
                break;
    } else if (QFileInfo(font).isFile())
        face = TMathFontFace::Open(font);
    else
        face = TMathFontFace::OpenFamily(font);
    if (!face)
        AErr << "eqtool: no font \"" << (font.isEmpty() ? DefaultMathFontName() : font) << "\"\n";
    return face;
}

TEquationManager* OptionManager(QTextStream& err)
{
    const QString& font = FontOptions().Font;
    TEquationManager* manager = nullptr;
    // An empty name is never a file, so it goes to the registry. Every file path reuses one static
    // manager that SetFontFile reloads, so all pointers returned earlier for a file point at the
    // same, reloaded manager.
    if (QFileInfo(font).isFile()) {
        static TEquationManager fileManager;
        fileManager.SetFontFile(font);
        manager = &fileManager;
    } else
        manager = GetEquationManager(font.isEmpty() ? DefaultMathFontName() : font);
    // Both the registry and the file manager are checked in the same way.
    if (!manager->IsInitialized()) {
        err << "eqtool: no math font for \"" << manager->Fontname() << "\"\n";
        return nullptr;
    }
    return manager;
}

QString OptionFontFamily(QTextStream& AErr)
{
    const QString& font = FontOptions().Font;
    if (font.isEmpty())
        return DefaultMathFontName();
    const QFileInfo file(font);
    if (!file.isFile())
        return font;
    // Comparing canonical paths matches a file even when it is named through a different path; the
    // first installed entry that matches gives the family.
    for (const TFontFileRef& installed : ListFontFiles()) {
        if (QFileInfo(installed.File).canonicalFilePath() == file.canonicalFilePath())
            return installed.Family;
    }
    AErr << "eqtool: \"" << font << "\" is no installed font; layouts and OMML name fonts by family\n";
    // The null string tells callers there is no family to use.
    return QString();
}
