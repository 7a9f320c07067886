#include "editor/topic/uTopicEditor.h"

#include "editor/topic/uTopicEditorFrame.h"
#include "shell/QZFormHelpers.h"
#include "topic/view/QZRichView.h"

#include <QPainter>

namespace {

// Gap between two paragraph bands and width of a mark column, at 96 dpi.
constexpr int kBandGap = 8;
constexpr int kMarkWidth = 3;

} // namespace

void TFrmTopicEditor::UpdateRVComparisonStruct(TQZCompareList& AList, bool AUpdateList)
{
    const std::unique_ptr<TQZCompareList> second = BuildRVComparisonStruct(FTopicEditors[1]->TEXT->RVData());
    CompareRVComparisonStruct(AList, *second, AUpdateList);
    RecalcCompareStruct();
}

void TFrmTopicEditor::RecalcCompareStruct()
{
    if (!FCompareList)
        return;
    try {
        ::RecalcCompareStruct(*FCompareList,
                              {&FTopicEditors[0]->TEXT->Layout(), &FTopicEditors[1]->TEXT->Layout()},
                              ScaleSizeToScreen(kBandGap));
    } catch (const std::exception&) {
        // The bar keeps the bands it had; the editors go on.
    }
}

void TFrmTopicEditor::RepaintCompareStruct()
{
    pbDiff->update();
}

void TFrmTopicEditor::CompareTimerTimer()
{
    CompareTimer.stop();
    const QSet<int> changed = std::exchange(FChangedSides, {});
    if (!FCompareList || !(changed.contains(0) || changed.contains(1)))
        return;
    // Every changed side is read again: a list kept from before a change would point at
    // paragraphs that are gone.
    if (changed.contains(0)) {
        FCompareList = BuildRVComparisonStruct(FTopicEditors[0]->TEXT->RVData());
        UpdateRVComparisonStruct(*FCompareList, false);
    } else {
        UpdateRVComparisonStruct(*FCompareList, true);
    }
    RepaintCompareStruct();
}

void TFrmTopicEditor::PaintDiff(QPainter& APainter)
{
    if (!FCompareList || ColumnCount() < 2)
        return;
    const auto documentTop = [this](TQZRichView& AView) {
        const QPoint top = AView.viewport()->mapToGlobal(AView.DocumentToClient(QPoint(0, 0)));
        return pbDiff->mapFromGlobal(top).y();
    };
    const int y0 = documentTop(*FTopicEditors[0]->TEXT);
    const int y1 = documentTop(*FTopicEditors[1]->TEXT);
    for (const TQZCompareMark& mark :
         CompareMarks(*FCompareList, pbDiff->width(), ScaleSizeToScreen(kMarkWidth), y0, y1))
        APainter.fillRect(mark.Rect, mark.Color);
}
