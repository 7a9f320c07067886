// Picture work beside Qt's own: nine-slice drawing of a skin against qDrawBorderPixmap, and
// rescaling an image list to 192 dpi against QImage::scaled on every image.
#include "gfx/NineSlice.h"
#include "gfx/QZImageListUtils.h"

#include <QPainter>
#include <QPixmap>
#include <QtWidgets/qdrawutil.h>
#include <benchmark/benchmark.h>

namespace {

constexpr int kDraws = 10000;
constexpr int kImages = 500;
const QMargins kSkinMargins(3, 9, 3, 2);
const QRect kTarget(0, 0, 300, 22);

QImage skin()
{
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    for (int row = 0; row < 24; ++row) {
        for (int column = 0; column < 24; ++column)
            image.setPixel(column, row, qRgba(10 * row, 255 - 8 * column, 120, 255));
    }
    return image;
}

QImage canvas()
{
    QImage target(kTarget.size(), QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::white);
    return target;
}

QList<QImage> glyphs()
{
    QList<QImage> images;
    for (int index = 0; index < kImages; ++index) {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(qRgba(index % 256, 80, 160, 200));
        images.append(image);
    }
    return images;
}

void NineSlice_DrawGDIPPictureSliced(benchmark::State& state)
{
    const QImage picture = skin();
    QImage target = canvas();
    QPainter painter(&target);
    for (auto _ : state) {
        for (int draw = 0; draw < kDraws; ++draw)
            DrawGDIPPictureSliced(painter, kTarget, picture, picture.rect(), kSkinMargins);
    }
    benchmark::DoNotOptimize(target.constBits());
}
BENCHMARK(NineSlice_DrawGDIPPictureSliced)->Unit(benchmark::kMillisecond);

void NineSlice_QtDrawBorderPixmap(benchmark::State& state)
{
    const QPixmap picture = QPixmap::fromImage(skin());
    QImage target = canvas();
    QPainter painter(&target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (auto _ : state) {
        for (int draw = 0; draw < kDraws; ++draw)
            qDrawBorderPixmap(&painter, kTarget, kSkinMargins, picture);
    }
    benchmark::DoNotOptimize(target.constBits());
}
BENCHMARK(NineSlice_QtDrawBorderPixmap)->Unit(benchmark::kMillisecond);

void Rescale_RescaleImageListToDPI(benchmark::State& state)
{
    TCustomImageList source(16, 16);
    for (const QImage& image : glyphs())
        source.Add(image);
    for (auto _ : state) {
        TCustomImageList list = source;
        RescaleImageListToDPI(list, 192);
        benchmark::DoNotOptimize(list.Image(kImages - 1).constBits());
    }
}
BENCHMARK(Rescale_RescaleImageListToDPI)->Unit(benchmark::kMillisecond);

void Rescale_QtImageScaled(benchmark::State& state)
{
    const QList<QImage> images = glyphs();
    for (auto _ : state) {
        QList<QImage> scaled;
        scaled.reserve(kImages);
        for (const QImage& image : images)
            scaled.append(image.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        benchmark::DoNotOptimize(scaled.last().constBits());
    }
}
BENCHMARK(Rescale_QtImageScaled)->Unit(benchmark::kMillisecond);

} // namespace
