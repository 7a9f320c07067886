/*
 * Makes ten large JPEG photographs and ten large PNGs once per process. It then times the picture
 * dialog's FileSelectionChange over each list against one vipsthumbnail run over the same list.
 * TBenchPictures::Get creates the files lazily in a temporary folder. Each benchmark calls it
 * before its loop, so generation is not timed. Each comparison uses three repetitions and reports
 * only their aggregates.
 */
#include "editor/dialogs/UOpenPicture.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The picture dialog's preview on a selection change (size label and scaled preview)
// over large photographs and screenshots, beside vipsthumbnail making 300-pixel
// thumbnails of the same files.

namespace {

constexpr int kPictureCount = 10;

// Soft gradients with some grain, so that the files compress like photographs.
QImage PhotoLikeImage(int AWidth, int AHeight, int ASeed)
{
    // Each channel mixes a position gradient with grain from 0 to 15, masked to 0–255. Red also
    // adds ASeed * 20, so pictures with different seeds differ in tint.
    QImage image(AWidth, AHeight, QImage::Format_RGB32);
    QRandomGenerator random{quint32(ASeed)};
    for (int y = 0; y < AHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < AWidth; ++x) {
            const int grain = int(random.bounded(16));
            line[x] = qRgb((x * 255 / AWidth + grain + ASeed * 20) & 0xFF, (y * 255 / AHeight + grain) & 0xFF,
                           ((x + y) * 127 / (AWidth + AHeight) + grain) & 0xFF);
        }
    }
    // Forty 8-pixel black ellipses with 300 by 200 radii add hard edges on top of the smooth
    // gradients.
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 8));
    for (int index = 0; index < 40; ++index)
        painter.drawEllipse(QPoint(int(random.bounded(AWidth)), int(random.bounded(AHeight))), 300, 200);
    return image;
}

// The pictures are made once per run.
class TBenchPictures
{
public:
    static TBenchPictures& Get()
    {
        // A function-local static, so the pictures are made on first use and removed with FFolder
        // at exit.
        static TBenchPictures pictures;
        return pictures;
    }

    QStringList Jpegs;
    QStringList Pngs;
    QString ThumbFolder;

private:
    TBenchPictures()
    {
        for (int index = 0; index < kPictureCount; ++index) {
            const QString jpeg = FFolder.filePath(QStringLiteral("photo%1.jpg").arg(index));
            // 6000 by 4000 pixels at JPEG quality 90; the PNGs are 4000 by 3000.
            PhotoLikeImage(6000, 4000, index).save(jpeg, "JPEG", 90);
            Jpegs << jpeg;
            const QString png = FFolder.filePath(QStringLiteral("screen%1.png").arg(index));
            PhotoLikeImage(4000, 3000, index + kPictureCount).save(png, "PNG");
            Pngs << png;
        }
        ThumbFolder = FFolder.filePath(QStringLiteral("thumbs"));
        QDir().mkpath(ThumbFolder);
    }

    // All members are constructed before the constructor body runs, so FFolder exists when the
    // body writes into it; its destructor deletes the pictures.
    QTemporaryDir FFolder;
};

void PreviewSelectionChanges(benchmark::State& AState, const QStringList& AFiles)
{
    // One dialog is reused across every iteration and file.
    TFrmOpenPicture dialog{TQZObjectDialogContext()};
    for (auto _ : AState) {
        for (const QString& file : AFiles) {
            dialog.FileSelectionChange(file);
            benchmark::DoNotOptimize(dialog.lbPicture->text());
        }
    }
    // The label is checked once, after the loop: if its text holds no 'x', the run is marked as
    // errored.
    if (!dialog.lbPicture->text().contains(QLatin1Char('x')))
        AState.SkipWithError("the preview read no picture");
}

void VipsThumbnails(benchmark::State& AState, const QStringList& AFiles)
{
    // vipsthumbnail replaces %s with each input's base name, so every file gets its own thumbnail
    // in ThumbFolder.
    const QString output = TBenchPictures::Get().ThumbFolder + QStringLiteral("/%s.jpg");
    for (auto _ : AState) {
        QProcess vips;
        // One process per iteration handles the whole list, with -s 300 bounding the thumbnail
        // size.
        vips.start(QStringLiteral("vipsthumbnail"),
                   QStringList{QStringLiteral("-s"), QStringLiteral("300"), QStringLiteral("-o"), output} +
                       AFiles);
        // On failure the function returns at once, leaving the remaining iterations unrun.
        if (!vips.waitForFinished(-1) || vips.exitCode() != 0) {
            AState.SkipWithError("vipsthumbnail failed");
            return;
        }
    }
}

void BM_PreviewJpeg(benchmark::State& AState)
{
    PreviewSelectionChanges(AState, TBenchPictures::Get().Jpegs);
}

void BM_VipsThumbnailJpeg(benchmark::State& AState)
{
    VipsThumbnails(AState, TBenchPictures::Get().Jpegs);
}

void BM_PreviewPng(benchmark::State& AState)
{
    PreviewSelectionChanges(AState, TBenchPictures::Get().Pngs);
}

void BM_VipsThumbnailPng(benchmark::State& AState)
{
    VipsThumbnails(AState, TBenchPictures::Get().Pngs);
}

} // namespace

BENCHMARK(BM_PreviewJpeg)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_VipsThumbnailJpeg)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PreviewPng)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_VipsThumbnailPng)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
