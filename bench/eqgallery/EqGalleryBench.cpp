// The equation editor's twelve galleries: the first build (every distinct picture parsed,
// laid out and drawn) and a reopen in a new window with the pictures cached, beside KaTeX's
// renderToString of the same templates in node, in the same run.
#include "bench/support/NodePeer.h"
#include "editor/dialogs/QZEquationGallery.h"
#include "editor/dialogs/UEquationEditor.h"

#include <QSet>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <optional>

namespace {

// The distinct templates as they are drawn, one a line.
QByteArray TemplateLines()
{
    QStringList texts;
    QSet<QString> seen;
    for (const char* text : EquationGalleryTemplates()) {
        const QString drawn = EquationTemplateText(QString::fromUtf8(text));
        if (!seen.contains(drawn)) {
            seen.insert(drawn);
            texts << drawn;
        }
    }
    return texts.join(u'\n').toUtf8();
}

// Builds every gallery of a new form and gives every item its picture.
void OpenAllGalleries(TfrmEquationEditor& AForm)
{
    AForm.BuildGalleries();
    for (QToolButton* button : AForm.GalleryButtons)
        AForm.FillGalleryPictures(button->objectName());
}

void BM_EqGalleryFirstBuild(benchmark::State& state)
{
    std::optional<TfrmEquationEditor> form;
    for (auto _ : state) {
        state.PauseTiming();
        form.reset();
        ClearEquationGalleryPictures();
        form.emplace(TQZObjectDialogContext{});
        state.ResumeTiming();
        OpenAllGalleries(*form);
    }
}

void BM_EqGalleryCachedReopen(benchmark::State& state)
{
    {
        TfrmEquationEditor warm{TQZObjectDialogContext{}};
        OpenAllGalleries(warm);
    }
    std::optional<TfrmEquationEditor> form;
    for (auto _ : state) {
        state.PauseTiming();
        form.reset();
        form.emplace(TQZObjectDialogContext{});
        state.ResumeTiming();
        OpenAllGalleries(*form);
    }
}

// One node run per repetition; its own median of five timed passes is the iteration's time.
void BM_KatexGalleryRender(benchmark::State& state)
{
    RunNodePeer(state, EQGALLERY_KATEX_SCRIPT, TemplateLines());
}

} // namespace

BENCHMARK(BM_EqGalleryFirstBuild)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_EqGalleryCachedReopen)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);
BENCHMARK(BM_KatexGalleryRender)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5);
