// Object items drawing 500 PNG pictures: repainted on the screen at 96 dpi (zoom 100 and
// zoomed) and printed at 600 dpi into an image, beside cairo painting the same PNGs at
// the same places and scales.
#include "richtext/model/RVData.h"
#include "richtext/model/RVLayout.h"
#include "richtext/render/RVDocumentPainter.h"
#include "richtext/render/RVPictureCache.h"
#include "topic/QZLink.h"
#include "topic/QZTopicDocument.h"

#include <QBuffer>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <cstring>

namespace {

// 500 pictures at 10 to a paragraph give 50 paragraphs. A row of 10 pictures at 56 pixels each is
// 560 of the 640 document pixels.
constexpr int kPictures = 500;
constexpr int kPerParagraph = 10;
constexpr int kPictureWidth = 56;
constexpr int kPictureHeight = 40;
constexpr int kDocumentWidth = 640;
// Sizes in screen pixels are scaled by ppi / kScreen. For printing, the 640-pixel document is
// formatted 640 * 600 / 96 = 4000 pixels wide.
constexpr int kScreen = 96;
constexpr int kPrinter = 600;
// A percentage. The topic takes 150 as PictureZoom, and the cairo side divides it by 100 to get a
// scale of 1.5.
constexpr int kZoomed = 150;
// Printed output goes into one band of the page width at a time.
constexpr int kBandHeight = 1600;

// Encodes one 56x40 picture to PNG in memory, so the topic and cairo start from the same file
// bytes. It is called outside every timed loop.
QByteArray PngBytes()
{
    // Every channel stays in 0..255: red 4 * x reaches 220 at x = 55, green 6 * y reaches 234 at y
    // = 39, and alpha is opaque.
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_ARGB32);
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x)
            image.setPixel(x, y, qRgba(4 * x, 6 * y, 160, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A topic document of kPictures picture objects, kPerParagraph to a paragraph.
class PictureTopic
{
public:
    // The order matters: all links go into the data first, then the layout is built over that data
    // and formatted, then the paint options are set to match. dmEdit means screen repaint at one
    // resolution; any other mode means printing, with kScreen screen units mapped to ppi device
    // pixels.
    PictureTopic(TQZEditorDisplayMode mode, double zoom, int ppi)
    {
        Document.DisplayMode = mode;
        // The document asks this callback for its resolution. It captures ppi by value, so it
        // stays valid after the constructor returns.
        Document.OnDocumentPixelsPerInch = [ppi] {
            return ppi;
        };
        const QByteArray png = PngBytes();
        rv::TCustomRVData& data = Document.RVData();
        for (int index = 0; index < kPictures; ++index) {
            auto link = std::make_unique<TQZLink>(&data);
            link->SetObjectType(otPicture);
            link->SetObjectDisplay(odPicture);
            link->PictureZoom = zoom;
            link->SetPictureFile(QStringLiteral("PIC"), QStringLiteral("p.png"));
            // Each link loads its picture under the name "PIC" from the same PNG bytes. No picture
            // data is shared between objects.
            link->Picture(QStringLiteral("PIC"))->LoadFromFileData(QStringLiteral("p.png"), png);
            // Every index not divisible by 10 continues the previous paragraph. Indices 0, 10, 20
            // and so on each start a new paragraph.
            if (index % kPerParagraph)
                link->ItemOptions.Include(rv::rvioSameAsPrev);
            // The reference is taken before the move, because link is null afterwards.
            // UpdateDisplay runs only once the data owns the item.
            TQZLink& added = *link;
            data.AddItem(std::move(link));
            added.UpdateDisplay();
        }
        Layout = std::make_unique<rv::TRVLayout>(data, Document.Style());
        Layout->SetPixelsPerInch(ppi);
        // Only printing layouts get separate screen and device resolutions plus the printing flag.
        // Edit layouts keep the single ppi set just above.
        if (mode != dmEdit)
            Layout->SetScreenAndDevice({kScreen, kScreen, ppi, ppi}, {rv::rvdwcsPrinting});
        // The width is in device pixels: 640 * 96 / 96 = 640 on screen, and 640 * 600 / 96 = 4000
        // when printing.
        Layout->Format(kDocumentWidth * ppi / kScreen);
        Options = rv::RenderedLook();
        Options.Printing = mode != dmEdit;
        Options.ScreenAndDevice = Options.Printing ? rv::TRVScreenAndDevice{kScreen, kScreen, ppi, ppi}
                                                   : rv::TRVScreenAndDevice::Uniform(ppi);
    }

    // Paints the document from y = top downward. The painter is shifted up by top and clipped to
    // the target's height starting at top, so calls with growing top cover the document band by
    // band. Pictures is a member, so whatever it caches carries over between calls and iterations.
    void Paint(QImage& target, int top)
    {
        QPainter painter(&target);
        rv::RenderDocument(painter, Document.RVData(), *Layout, Document.Style(), Pictures, QPoint(0, -top),
                           QRect(0, top, target.width(), target.height()), Options);
    }

    // The height is in layout pixels, which are device pixels for a printed layout.
    int Height() const { return Layout->DocumentHeight(); }

    TQZTopicDocument Document;
    std::unique_ptr<rv::TRVLayout> Layout;
    rv::TRVPictureCache Pictures;
    rv::TRVPaintOptions Options;
};

// The topic is built and laid out once, outside the loop. Each iteration times only clearing and
// painting the whole document into one image as tall as the document. Items processed counts
// pictures, so the reports show pictures per second.
void RepaintTopic(benchmark::State& state, double zoom)
{
    PictureTopic topic(dmEdit, zoom, kScreen);
    QImage target(kDocumentWidth, topic.Height(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Each pass paints over a blank page, as the cairo side paints white first.
        target.fill(Qt::white);
        topic.Paint(target, 0);
        benchmark::DoNotOptimize(target.bits());
    }
    state.SetItemsProcessed(state.iterations() * kPictures);
}

void BM_TopicRepaint100(benchmark::State& state)
{
    RepaintTopic(state, 100);
}

void BM_TopicRepaintZoomed(benchmark::State& state)
{
    RepaintTopic(state, kZoomed);
}

void BM_TopicPrint600(benchmark::State& state)
{
    PictureTopic topic(dmPrint, 100, kPrinter);
    // The band is 640 * 600 / 96 = 4000 pixels wide, the printed layout width. It is reused for
    // every band.
    QImage band(kDocumentWidth * kPrinter / kScreen, kBandHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        // The tops are 0, 1600, 3200 and so on. The last band may reach past the document end;
        // painting stays clipped to that band.
        for (int top = 0; top < topic.Height(); top += kBandHeight) {
            band.fill(Qt::white);
            topic.Paint(band, top);
        }
        benchmark::DoNotOptimize(band.bits());
    }
    state.SetItemsProcessed(state.iterations() * kPictures);
}

// A read cursor over PNG bytes it does not own. The bytes must outlive the stream read.
struct PngReader
{
    const QByteArray* Bytes;
    qsizetype Position = 0;
};

// Cairo asks for exactly length bytes. A request past the end returns a read error, because the
// callback returns only a status and cannot report a shorter read.
cairo_status_t ReadPng(void* closure, unsigned char* data, unsigned int length)
{
    auto* reader = static_cast<PngReader*>(closure);
    if (reader->Position + length > reader->Bytes->size())
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reader->Bytes->constData() + reader->Position, length);
    reader->Position += length;
    return CAIRO_STATUS_SUCCESS;
}

// Cairo painting the picture kPictures times on the same grid as the topic's lines, at a
// scale, into a surface of the given height (bands as the print path uses).
void CairoPictures(benchmark::State& state, double scale, int bandHeight)
{
    const QByteArray png = PngBytes();
    PngReader reader{&png};
    cairo_surface_t* picture = cairo_image_surface_create_from_png_stream(ReadPng, &reader);
    // At the print scale 600 / 96 = 6.25, each picture covers 350 x 250 pixels.
    const double width = kPictureWidth * scale;
    const double height = kPictureHeight * scale;
    const int documentWidth = int(kDocumentWidth * scale);
    // Division rounded up: (500 + 9) / 10 = 50 rows.
    const int rows = (kPictures + kPerParagraph - 1) / kPerParagraph;
    // 50 rows * 40 * scale gives 2000 at scale 1, 3000 zoomed and 12500 when printing.
    const int documentHeight = int(rows * height);
    // A band height of 0 means one surface for the whole document, so the outer loop runs once.
    // When printing, 12500 rows in 1600-row bands take 8 passes.
    const int surfaceHeight = bandHeight > 0 ? bandHeight : documentHeight;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, documentWidth, surfaceHeight);
    cairo_t* cr = cairo_create(surface);
    for (auto _ : state) {
        for (int top = 0; top < documentHeight; top += surfaceHeight) {
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_paint(cr);
            for (int index = 0; index < kPictures; ++index) {
                const double x = (index % kPerParagraph) * width;
                const double y = (index / kPerParagraph) * height - top;
                // Pictures wholly outside the band are skipped. One that straddles a band edge is
                // painted in both bands and clipped by each surface.
                if (y + height < 0 || y > surfaceHeight)
                    continue;
                // Save and restore keep each picture's translate and scale from adding up across
                // pictures.
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_scale(cr, scale, scale);
                cairo_set_source_surface(cr, picture, 0, 0);
                // At scale 1 pixels map one to one, so the fast filter is chosen; scaled pictures
                // use the good filter.
                cairo_pattern_set_filter(cairo_get_source(cr),
                                         scale == 1 ? CAIRO_FILTER_FAST : CAIRO_FILTER_GOOD);
                cairo_paint(cr);
                cairo_restore(cr);
            }
        }
        // Flushing makes sure drawing is finished before the pixel pointer is handed to
        // DoNotOptimize.
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    }
    state.SetItemsProcessed(state.iterations() * kPictures);
    // The context is destroyed before its target surface, then the source picture.
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    cairo_surface_destroy(picture);
}

void BM_CairoRepaint100(benchmark::State& state)
{
    CairoPictures(state, 1, 0);
}

void BM_CairoRepaintZoomed(benchmark::State& state)
{
    CairoPictures(state, kZoomed / 100.0, 0);
}

void BM_CairoPrint600(benchmark::State& state)
{
    // Scale 6.25 with 1600-row bands, matching the topic's printed band width and height.
    CairoPictures(state, double(kPrinter) / kScreen, kBandHeight);
}

// Each topic benchmark is registered next to its cairo counterpart, in milliseconds.
BENCHMARK(BM_TopicRepaint100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoRepaint100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopicRepaintZoomed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoRepaintZoomed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopicPrint600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoPrint600)->Unit(benchmark::kMillisecond);

} // namespace
