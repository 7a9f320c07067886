/*
 * Commands that load an RVF document and report on it. Measure lays it out at a chosen resolution
 * and width and prints each object's size, wordcount prints the document's counts, and normalize
 * tidies the items and saves a copy. Measure installs its picture handler and resolution callback
 * before loading, because objects size themselves while the stream is read.
 */
#include "tools/topicdrv/Command.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVLayout.h"
#include "richtext/model/RVWalker.h"
#include "topic/QZLink.h"
#include "topic/QZPictureFolder.h"
#include "topic/QZRVNormalize.h"
#include "topic/QZTopicDocument.h"

#include <QFileInfo>
#include <optional>

namespace {

constexpr int DefaultDocumentWidth = 640;

// Settings for one measure run. With no flags it uses 96 pixels per inch, width 640, edit mode and
// no picture folder.
struct TMeasureOptions
{
    QString File;
    int PixelsPerInch = 96;
    int Width = DefaultDocumentWidth;
    bool Print = false;
    QString Pictures;
};

std::optional<TMeasureOptions> ParseMeasureOptions(const QStringList& arguments, QTextStream& err)
{
    TMeasureOptions options;
    for (int index = 0; index < arguments.size(); ++index) {
        const QString& argument = arguments[index];
        // A flag that needs a value counts only when one follows. --ppi as the last argument falls
        // through to the final branch and is reported as unexpected.
        const bool hasValue = index + 1 < arguments.size();
        if (argument == QLatin1String("--print")) {
            options.Print = true;
        } else if (argument == QLatin1String("--pictures") && hasValue) {
            options.Pictures = QFileInfo(arguments[++index]).absoluteFilePath();
        } else if ((argument == QLatin1String("--ppi") || argument == QLatin1String("--width")) && hasValue) {
            bool number = false;
            const int value = arguments[++index].toInt(&number);
            // Zero, negatives and text such as 12px are all rejected.
            if (!number || value <= 0) {
                err << "not a positive number: " << arguments[index] << "\n";
                return std::nullopt;
            }
            (argument == QLatin1String("--ppi") ? options.PixelsPerInch : options.Width) = value;
        } else if (options.File.isEmpty() && !argument.startsWith(QLatin1String("--"))) {
            // Only the first bare argument is the file; a second one is reported as unexpected.
            options.File = argument;
        } else {
            err << "measure: unexpected " << argument << "\n";
            return std::nullopt;
        }
    }
    if (options.File.isEmpty()) {
        err << "measure: no document stream named\n";
        return std::nullopt;
    }
    return options;
}

int Measure(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const std::optional<TMeasureOptions> options = ParseMeasureOptions(arguments, err);
    if (!options)
        return 2;
    TQZTopicDocument document;
    document.DisplayMode = options->Print ? dmPrint : dmEdit;
    const int ppi = options->PixelsPerInch;
    // The document asks this callback for its resolution; it returns the parsed value.
    document.OnDocumentPixelsPerInch = [ppi] {
        return ppi;
    };
    const std::optional<TQZPictureFolder> pictures =
        options->Pictures.isEmpty() ? std::nullopt : std::make_optional<TQZPictureFolder>(options->Pictures);
    // Without --pictures, no picture request handler is set.
    if (pictures)
        document.OnLinkPictureRequest = pictures->Request();
    // Objects load their pictures and measure themselves as the stream is read.
    LoadDocumentFile(document, options->File);
    rv::TRVLayout layout(document.RVData(), document.Style());
    layout.SetPixelsPerInch(ppi);
    // In print mode the screen and device share the chosen resolution, and the layout is told it
    // is printing.
    if (options->Print)
        layout.SetScreenAndDevice(rv::TRVScreenAndDevice::Uniform(ppi),
                                  rv::TRVDocWidthChangeStates{rv::rvdwcsPrinting});
    // The width is in pixels at the chosen resolution: 640 unless --width is given.
    layout.Format(options->Width);
    rv::WalkItems(document.RVData(), [&out](rv::TCustomRVData& data, int itemNo) {
        const rv::TCustomRVItemInfo& item = data.GetItem(itemNo);
        // Only items that IsNonTextLink accepts get a line.
        if (!TQZLink::IsNonTextLink(item))
            return true;
        const auto& link = static_cast<const TQZLink&>(item);
        // Item numbers count within their own data, so numbering inside a cell starts again from
        // 0.
        out << "item " << itemNo << (data.IsCell() ? " in a cell" : "") << ": kind=" << int(link.ObjectType())
            << " look=" << int(link.ObjectDisplay()) << " size=" << link.Width() << "x" << link.Height()
            << " descent=" << link.Descent() << " caption=" << link.CaptionHeight()
            << " zoom=" << link.PictureZoom << " placeholder=" << int(link.PictureIsIcon) << "\n";
        return true;
    });
    return 0;
}

int WordCount(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    // --captions may come before or after the file. With it exactly two arguments are needed,
    // without it exactly one, and the file is whichever argument is not the flag.
    const bool captions = arguments.contains(QLatin1String("--captions"));
    if (arguments.size() != (captions ? 2 : 1)) {
        err << "wordcount: <rvf-file> [--captions]\n";
        return 2;
    }
    TQZTopicDocument document;
    LoadDocumentFile(document, arguments[arguments[0] == QLatin1String("--captions") ? 1 : 0]);
    int words = 0;
    int chars = 0;
    int charsWithSpaces = 0;
    int paras = 0;
    document.WordCount(words, chars, charsWithSpaces, paras, false, captions);
    out << "words=" << words << " chars=" << chars << " charsWithSpaces=" << charsWithSpaces
        << " paras=" << paras << "\n";
    return 0;
}

int Normalize(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    TQZTopicDocument document;
    LoadDocumentFile(document, arguments[0]);
    // The full item list is counted before and after normalizing, so "items 120 -> 97" means the
    // list shrank by 23.
    const int before = document.GetFullItemList(QString()).size();
    NormalizeRVData(document.RVData());
    out << "items " << before << " -> " << document.GetFullItemList(QString()).size() << "\n";
    // A failed save gives exit code 1 after the counts have already been printed.
    return SaveDocumentFile(document, arguments[1], err) ? 0 : 1;
}

// Measure's maximum of 8 is the file plus --ppi N, --width N, --print and --pictures DIR.
const Command kLayoutCommands[] = {
    {"measure",
     "<rvf-file> [--ppi N] [--width PIXELS] [--print] [--pictures DIR]   object sizes in document units", 1,
     8, Measure},
    {"wordcount", "<rvf-file> [--captions]   words, characters and paragraphs", 1, 2, WordCount},
    {"normalize", "<rvf-file> <out-file>   the document tidied after a conversion", 2, 2, Normalize},
};

} // namespace

std::span<const Command> LayoutCommands()
{
    return kLayoutCommands;
}
