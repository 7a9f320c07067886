/*
 * Commands that read a topic file, lay it out at 640 pixels scaled by the chosen resolution, and
 * either log each paint call or write an image or PDF. TRenderedTopic does the reading and layout
 * once in its constructor. Draw then paints onto any QPainter: PaintLog points it at a recording
 * device and Render at a raster image. PDF output goes through the page renderer instead. A failed
 * read still renders whatever was read and only changes the exit code to 1.
 */
#include "tools/topicdrv/Command.h"

#include "gfx/RecordingPaintDevice.h"
#include "richtext/model/RVData.h"
#include "richtext/model/RVLayout.h"
#include "richtext/render/RVDocumentPages.h"
#include "richtext/render/RVDocumentPainter.h"
#include "richtext/render/RVPaintContext.h"
#include "richtext/render/RVPictureCache.h"
#include "topic/QZPDFPictureSink.h"
#include "topic/QZPictureFolder.h"
#include "topic/QZTopicDocument.h"
#include "topic/QZXML.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <optional>

namespace {

constexpr int DocumentWidth = 640;

struct TRenderOptions
{
    TQZEditorDisplayMode Mode = dmEdit;
    int PixelsPerInch = 96;
    QStringList Files;
};

// --mode= and --ppi= carry their value in the same argument. Every other argument not starting
// with -- is a file, so the callers check the count.
std::optional<TRenderOptions> ParseRenderOptions(const QStringList& arguments, QTextStream& err)
{
    TRenderOptions options;
    for (const QString& argument : arguments) {
        if (argument.startsWith(QLatin1String("--mode="))) {
            // 7 is the length of --mode=.
            const QString mode = argument.mid(7);
            if (mode == QLatin1String("edit"))
                options.Mode = dmEdit;
            else if (mode == QLatin1String("print"))
                options.Mode = dmPrint;
            else if (mode == QLatin1String("printpdf"))
                options.Mode = dmPrintPDF;
            else {
                err << "unknown mode: " << mode << "\n";
                return std::nullopt;
            }
        } else if (argument.startsWith(QLatin1String("--ppi="))) {
            bool number = false;
            options.PixelsPerInch = argument.mid(6).toInt(&number);
            if (!number || options.PixelsPerInch <= 0) {
                err << "not a positive number: " << argument << "\n";
                return std::nullopt;
            }
        } else if (argument.startsWith(QLatin1String("--"))) {
            err << "unexpected " << argument << "\n";
            return std::nullopt;
        } else {
            options.Files << argument;
        }
    }
    return options;
}

// A topic file read in the mode, its pictures and videos found beside it, and laid out.
class TRenderedTopic
{
public:
    // FText is declared before FLayout, so it already exists when FLayout is built from its data;
    // reordering the fields would break that.
    TRenderedTopic(const TRenderOptions& options, QTextStream& err)
        : FOptions(options), FFolder(QFileInfo(options.Files.first()).absolutePath()),
          FLayout(FText.RVData(), FText.Style())
    {
        FText.DisplayMode = options.Mode;
        const int ppi = options.PixelsPerInch;
        FText.OnDocumentPixelsPerInch = [ppi] {
            return ppi;
        };
        // The picture and link callbacks are set before reading, so objects in the file find their
        // files in the topic's folder.
        FText.OnLinkPictureRequest = FFolder.Request();
        FText.OnVerifyLink = FFolder.VerifyRequest();
        TQZXML converter;
        TQZTopicDocument header;
        TQZXmlTopicRecord record;
        record.HEADER = &header;
        record.TEXT = &FText;
        // A failed read is remembered but does not stop the layout; callers report it through the
        // exit code.
        FRead = ReadTopicFile(converter, record, options.Files.first(), err);
        FText.VerifyLinks();
        FLayout.SetPixelsPerInch(ppi);
        if (Printing())
            FLayout.SetScreenAndDevice(ScreenAndDevice(), {rv::rvdwcsPrinting});
        // The 640-pixel width is scaled from 96 pixels per inch, so --ppi=144 lays out at 960.
        FLayout.Format(DocumentWidth * ppi / 96);
    }

    bool Read() const { return FRead; }
    // Print and printpdf both count as printing.
    bool Printing() const { return FOptions.Mode != dmEdit; }
    rv::TRVScreenAndDevice ScreenAndDevice() const
    {
        const int ppi = FOptions.PixelsPerInch;
        return Printing() ? rv::TRVScreenAndDevice{96, 96, ppi, ppi} : rv::TRVScreenAndDevice::Uniform(ppi);
    }
    QSize Size() const
    {
        // The height is at least 1, so an empty document still gives a non-null image to paint and
        // save.
        return QSize(DocumentWidth * FOptions.PixelsPerInch / 96, std::max(1, FLayout.DocumentHeight()));
    }
    TQZTopicDocument& Text() { return FText; }

    void Draw(QPainter& painter, rv::TRVMetafileCommentSink* comments)
    {
        rv::TRVPaintOptions options = rv::RenderedLook();
        options.Printing = Printing();
        options.ScreenAndDevice = ScreenAndDevice();
        options.Comments = comments;
        rv::TRVPictureCache pictures;
        rv::RenderDocument(painter, FText.RVData(), FLayout, FText.Style(), pictures, QPoint(), QRect(),
                           options);
    }

private:
    TRenderOptions FOptions;
    TQZPictureFolder FFolder;
    TQZTopicDocument FText;
    rv::TRVLayout FLayout;
    bool FRead = false;
};

// Comment records as lines of the log: the file name of 512, the payload length of others.
class TLogCommentSink : public rv::TRVMetafileCommentSink
{
public:
    explicit TLogCommentSink(TRecordingPaintDevice& device) : FDevice(device) {}
    void AddComment(int identifier, const QByteArray& data, const QRect& rect) override
    {
        // Identifier 512's data prints as Latin-1 text in quotes, any other as its byte count.
        // Identifier 7 over a 30x40 rectangle at 10,20 with 5 bytes gives COMMENT 7 10 20 30 40
        // length=5.
        const QString payload = identifier == 512 ? QStringLiteral("\"%1\"").arg(QString::fromLatin1(data))
                                                  : QStringLiteral("length=%1").arg(data.size());
        FDevice.AddLine(QStringLiteral("COMMENT %1 %2 %3 %4 %5 %6")
                            .arg(identifier)
                            .arg(rect.left())
                            .arg(rect.top())
                            .arg(rect.width())
                            .arg(rect.height())
                            .arg(payload));
    }

private:
    TRecordingPaintDevice& FDevice;
};

int PaintLog(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const std::optional<TRenderOptions> options = ParseRenderOptions(arguments, err);
    if (!options || options->Files.size() != 1)
        return 2;
    TRenderedTopic topic(*options, err);
    TRecordingPaintDevice device(topic.Size(), options->PixelsPerInch);
    TLogCommentSink comments(device);
    {
        // The painter is destroyed at the end of this block, which ends painting before the
        // recorded lines are read.
        QPainter painter(&device);
        topic.Draw(painter, &comments);
    }
    for (const QString& line : device.Lines())
        out << line << "\n";
    // The log is printed even for a failed read; only the exit code shows it.
    return topic.Read() ? 0 : 1;
}

int Render(const QStringList& arguments, QTextStream&, QTextStream& err)
{
    const std::optional<TRenderOptions> options = ParseRenderOptions(arguments, err);
    if (!options || options->Files.size() != 2)
        return 2;
    const QString target = options->Files[1];
    TRenderedTopic topic(*options, err);
    // A .pdf target in any letter case is paged by the PDF renderer at the chosen resolution. Any
    // other name is saved as one raster image whose format QImage picks from the extension.
    if (target.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        QPdfWriter writer(target);
        writer.setResolution(options->PixelsPerInch);
        TQZPDFPictureSink pictures(writer);
        if (!rv::RenderDocumentPages(topic.Text().RVData(), topic.Text().Style(), writer, 1, 0, &pictures)) {
            err << "cannot write " << target << "\n";
            return 1;
        }
        return topic.Read() ? 0 : 1;
    }
    QImage image(topic.Size(), QImage::Format_RGB32);
    // Filled white first, because a new QImage's pixels are not initialized.
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        topic.Draw(painter, nullptr);
    }
    if (!image.save(target)) {
        err << "cannot write " << target << "\n";
        return 1;
    }
    return topic.Read() ? 0 : 1;
}

// The maximum counts include both options: paintlog's 3 is the file, --mode= and --ppi=.
const Command commands[] = {
    {"paintlog", "[--mode=edit|print|printpdf] [--ppi=N] <topic-file>", 1, 3, PaintLog},
    {"render", "[--mode=edit|print|printpdf] [--ppi=N] <topic-file> <out.png|out.pdf>", 2, 4, Render},
};

} // namespace

std::span<const Command> RenderCommands()
{
    return commands;
}
