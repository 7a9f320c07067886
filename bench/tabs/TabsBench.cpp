// The tab control and the node-data tree beside Qt's own: painting 100 tabs down the left
// side with the scroller against a QTabBar of 100 tabs in the Fusion style, and saving and
// loading a 10,000-node selection against the same records through QDataStream.
#include "controls/FormLoaded.h"
#include "controls/tabs/TQZTBXPageControl.h"
#include "controls/tabs/TQZTBXTabSheet.h"
#include "controls/trees/TQZVTree.h"
#include "core/delphi/MemoryStream.h"

#include <QBuffer>
#include <QDataStream>
#include <QImage>
#include <QStyleFactory>
#include <QTabBar>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Used both for the tab control and for the QTabBar, so the two paint benchmarks draw the same
// number of tabs.
constexpr int kTabs = 100;
constexpr int kNodes = 10000;
// A tall, narrow area: 100 tabs down the left side are expected to overflow it. The tab-control
// benchmark skips itself if they do not.
const QSize kControlSize(240, 600);

// Both paint benchmarks render into an image of the same size and format, filled white, so their
// costs compare.
QImage canvas()
{
    QImage image(kControlSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// Argument: the region cache's capacity.
void Paint_TabControl(benchmark::State& state)
{
    QWidget window;
    // The window is the Qt parent, so the control and its sheets are deleted with the window when
    // the function returns.
    auto* control = new TQZTBXPageControl(&window);
    control->setGeometry(QRect(QPoint(), kControlSize));
    control->SetTabOrientation(toLeft);
    control->SetTabSequence(tsReverse);
    control->SetTabStyle(tsRoundCorners);
    // The benchmark argument is passed through unchanged; the runs registered below use 1 and -1.
    control->SetTabRegionCacheSize(int(state.range(0)));
    for (int tab = 0; tab < kTabs; ++tab)
        (new TQZTBXTabSheet(control))->SetCaption(QStringLiteral("Page %1").arg(tab));
    FormLoaded(&window);
    // The layout is computed after FormLoaded, so ScrollerNeeded reflects all 100 sheets.
    control->UpdateTabLayout();
    if (!control->Layout().ScrollerNeeded())
        state.SkipWithError("the tabs fit without the scroller");
    QImage target = canvas();
    // A default QRegion renders the whole widget, and every pass draws over the same target.
    for (auto _ : state)
        control->render(&target, QPoint(), QRegion(), QWidget::DrawChildren);
    // Reading the pixels after the loop keeps the rendering observable.
    benchmark::DoNotOptimize(target.constBits());
}
BENCHMARK(Paint_TabControl)->Arg(1)->Arg(-1)->Unit(benchmark::kMicrosecond);

void Paint_QtTabBarFusion(benchmark::State& state)
{
    // QStyleFactory::create hands ownership to the caller. The bar is declared after the style, so
    // it is destroyed before the style it uses.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QTabBar bar;
    bar.setStyle(fusion.get());
    // West-shaped tabs with scroll buttons mirror the tab control's left orientation and scroller.
    bar.setShape(QTabBar::RoundedWest);
    bar.setUsesScrollButtons(true);
    bar.resize(kControlSize);
    for (int tab = 0; tab < kTabs; ++tab)
        bar.addTab(QStringLiteral("Page %1").arg(tab));
    QImage target = canvas();
    for (auto _ : state)
        bar.render(&target, QPoint(), QRegion(), QWidget::DrawChildren);
    benchmark::DoNotOptimize(target.constBits());
}
BENCHMARK(Paint_QtTabBarFusion)->Unit(benchmark::kMicrosecond);

// Adds kNodes top-level nodes with cycling values: Image runs 0–6 and Status 0–2. It then switches
// on multi-select and selects every node, so SaveSelectionToStream covers the whole tree.
void FillTree(TQZVTree& Tree)
{
    for (int node = 0; node < kNodes; ++node) {
        TQZNodeData& data = *Tree.GetNodeData(Tree.AddChild(nullptr));
        data.Text = QStringLiteral("Topic number %1").arg(node);
        data.DataType = 1;
        data.DataString = QStringLiteral("topic%1#anchor").arg(node);
        data.Image = node % 7;
        data.BuildTag = QStringLiteral("PDF,HTML");
        data.Status = node % 3;
    }
    Tree.TreeOptions().SelectionOptions |= toMultiSelect;
    // Called after the selection options are changed and before selectAll.
    Tree.OptionsChanged();
    Tree.selectAll();
}

void Selection_SaveAndLoad(benchmark::State& state)
{
    TQZVTree source;
    FillTree(source);
    TQZVTree target;
    // The target tree is reused and cleared each pass, so after the loop it should hold exactly
    // the nodes of the last load.
    for (auto _ : state) {
        delphi::TMemoryStream stream;
        source.SaveSelectionToStream(stream);
        // Rewinds to the start, since saving leaves the position at the end.
        stream.SetPosition(0);
        target.Clear();
        // A null parent with amAddChildLast appends the loaded nodes at the top level, which is
        // what the RootNodeCount check after the loop expects.
        target.LoadFromStream(stream, nullptr, amAddChildLast);
    }
    if (target.RootNodeCount() != kNodes)
        state.SkipWithError("the nodes did not arrive");
}
BENCHMARK(Selection_SaveAndLoad)->Unit(benchmark::kMillisecond);

// Holds the same eight node-data fields in the same order, so QDataStream serialises the same data
// as the tree's selection stream.
struct Record
{
    qint64 ID = 0;
    double LastEdited = 0;
    QString Text;
    qint32 DataType = 0;
    QString DataString;
    qint32 Image = 0;
    QString BuildTag;
    qint32 Status = 0;
};

void Selection_QtDataStream(benchmark::State& state)
{
    TQZVTree source;
    FillTree(source);
    QList<Record> records;
    // Visits the nodes in GetFirst/GetNext order.
    for (TVirtualNode* node = source.GetFirst(); node; node = source.GetNext(node)) {
        const TQZNodeData& data = *source.GetNodeData(node);
        records.append({data.ID, data.LastEdited, data.Text, data.DataType, data.DataString, data.Image,
                        data.BuildTag, data.Status});
    }
    QList<Record> loaded;
    for (auto _ : state) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // Both streams use little-endian order; writer and reader must agree.
        out.setByteOrder(QDataStream::LittleEndian);
        // A qint32 count prefix tells the reader how many records follow.
        out << qint32(records.size());
        for (const Record& r : records)
            out << r.ID << r.LastEdited << r.Text << r.DataType << r.DataString << r.Image << r.BuildTag
                << r.Status;
        QDataStream in(bytes);
        in.setByteOrder(QDataStream::LittleEndian);
        qint32 count = 0;
        in >> count;
        loaded.clear();
        // Reserving the known count avoids regrowing the list while 10,000 records are appended.
        loaded.reserve(count);
        for (qint32 i = 0; i < count; ++i) {
            Record r;
            in >> r.ID >> r.LastEdited >> r.Text >> r.DataType >> r.DataString >> r.Image >> r.BuildTag >>
                r.Status;
            loaded.append(std::move(r));
        }
    }
    if (loaded.size() != kNodes)
        state.SkipWithError("the records did not arrive");
}
BENCHMARK(Selection_QtDataStream)->Unit(benchmark::kMillisecond);

} // namespace
