/*
 * Holds the process-wide helpers of the data views: drag cursors and image lists built from
 * embedded resources, the id counter, the explorer hook, the column-width table, the mapping of
 * held keys to a drag's accept mode, and the comparisons that data infos sort by. The image lists
 * are made on first call and live until exit. DataInfoImageIndex reads the small list, so its
 * first call loads it. The comparisons read each data info's sort values through
 * GetListSortColumns and fall back to column 0 when a later column ties.
 */
#include "controls/data/QZDataSystem.h"

#include "controls/data/QZDataInfo.h"
#include "core/delphi/Variant.h"
#include "gfx/RCData.h"
#include "gfx/ScreenCursors.h"
#include "gfx/ScreenDPI.h"
#include "gfx/TQZDataImageList.h"

#include <QGuiApplication>
#include <QImage>
#include <atomic>
#include <memory>

TQZExplorerHook ExplorerHook;
TQZDataInfoStore* DragStore = nullptr;

namespace {

// The names of the cells of the data-image strips, in the order gfxart draws them. The
// first twelve are the icons of table-of-contents entries, closed and open books first.
const char* const kDataImageNames[] = {
    "TopicRefClosed;TOC Icon 1",
    "TopicRefOpen;TOC Icon 2",
    "TOC Icon 3",
    "TOC Icon 4",
    "TOC Icon 5",
    "TOC Icon 6",
    "TOC Icon 7",
    "TOC Icon 8",
    "TOC Icon 9",
    "TOC Icon 10",
    "TOC Icon 11",
    "TOC Icon 12",
    "OrdnerGeschlossen;FolderClosed Documents",
    "OrdnerOffen;FolderOpen Documents",
    "FolderClosed Topic",
    "FolderOpen Topic",
    "FolderClosed Baggage",
    "FolderOpen Baggage",
    "TopicFile;TopicRefDocument",
    "BaggageFile",
    "TableOfContents",
    "NodeGreen",
    "NodeGreenError",
    "ChildOverlay",
    "NoFileOverlay",
    "ModifiedOverlay",
    "CheckedOutOverlay",
    "CheckedOutByOtherOverlay",
    "DefaultTopicOverlay",
    "BookmarkedTopic",
};

// Cuts one square cell per name from a horizontal strip resource named by its size, e.g.
// DATAIMAGES16 for size 16, where cell i starts at x = i*ASize. A strip too short for every name
// registers only the whole cells it holds. An empty or undecodable resource gives a width of 0 and
// so an empty list.
std::unique_ptr<TQZDataImageList> LoadDataImages(int ASize)
{
    auto list = std::make_unique<TQZDataImageList>(ASize, ASize, 96);
    const QImage strip = QImage::fromData(RCDataResource(QStringLiteral("DATAIMAGES%1").arg(ASize)));
    for (int i = 0; i < int(std::size(kDataImageNames)); ++i) {
        // Stops at the first cell that would run past the right edge: a 16-pixel strip 100 pixels
        // wide holds six cells, since 7*16 = 112 > 100.
        if (strip.width() < (i + 1) * ASize)
            break;
        list->RegisterAlphaImage(QString::fromLatin1(kDataImageNames[i]),
                                 strip.copy(i * ASize, 0, ASize, ASize));
    }
    return list;
}

// Image sizes by image size class.
int SmallImageSize()
{
    // The table has three entries, so ImageSizeClass is expected to answer 0, 1 or 2.
    constexpr int sizes[] = {16, 24, 32};
    return sizes[ImageSizeClass()];
}

// The top-left pixel of each drag cursor is its hot spot.
void RegisterDragCursor(TCursor ACursor, const QString& AName)
{
    // A resource that does not decode leaves the cursor unregistered instead of registering an
    // empty picture.
    const QImage image = QImage::fromData(RCDataResource(AName));
    if (!image.isNull())
        RegisterScreenCursor(ACursor, image, QPoint(0, 0));
}

} // namespace

void RegisterDragCursors()
{
    RegisterDragCursor(crDragCopy, QStringLiteral("DRAGCOPY"));
    RegisterDragCursor(crDragMove, QStringLiteral("DRAGMOVE"));
    RegisterDragCursor(crDragLink, QStringLiteral("DRAGLINK"));
    RegisterDragCursor(crDragDelete, QStringLiteral("DRAGDELETE"));
}

int NewDataInfoID()
{
    // The atomic increment keeps ids distinct when several threads create data infos at once.
    static std::atomic<int> counter{0};
    return ++counter;
}

void ExploreDataInfo(TQZDataInfo* ADataInfo, void* Sender, int AOpenMode)
{
    if (!ExplorerHook)
        throw EQZException(QStringLiteral("No ExplorerForm creatable ..."));
    ExplorerHook(ADataInfo, Sender, AOpenMode);
}

std::array<QList<int>, DataInfoTypeCount>& HeaderWidthTable()
{
    // As a function-local static, the table exists before its first use, whatever the order of
    // static initialisation.
    static std::array<QList<int>, DataInfoTypeCount> table;
    return table;
}

TQZDataImageList& DataImages()
{
    // Built on the first call and kept until exit; the size class is read only then, so a later
    // change of class does not resize the list.
    static const std::unique_ptr<TQZDataImageList> images = LoadDataImages(SmallImageSize());
    return *images;
}

TQZDataImageList& DataImagesLarge()
{
    static const std::unique_ptr<TQZDataImageList> images = LoadDataImages(2 * SmallImageSize());
    return *images;
}

int DataInfoImageIndex(const QString& AName)
{
    if (AName.isEmpty())
        return -1;
    // Any negative answer of IndexOfName becomes 0, the first cell's index.
    return std::max(DataImages().IndexOfName(AName), 0);
}

TShiftState KeyboardShiftState()
{
    TShiftState shift;
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    if (modifiers & Qt::ShiftModifier)
        shift.Include(ssShift);
    if (modifiers & Qt::ControlModifier)
        shift.Include(ssCtrl);
    if (modifiers & Qt::AltModifier)
        shift.Include(ssAlt);
    return shift;
}

void StripMouseShift(TShiftState& Shift)
{
    // Set difference keeps only Shift, Ctrl and Alt, e.g. {ssCtrl, ssLeft} becomes {ssCtrl}.
    Shift = Shift - TShiftState{ssLeft, ssRight, ssMiddle, ssDouble};
}

TQZAcceptMode ShiftToAcceptMode(TShiftState Shift, TQZAcceptMode ADefault)
{
    StripMouseShift(Shift);
    // Whole sets are compared after stripping: Ctrl with the left button reaches qzamCopy, while
    // Ctrl+Alt matches no rule and falls through to qzamNoDrag.
    if (Shift == TShiftState{ssCtrl} || Shift == TShiftState{ssCtrl, ssShift})
        return qzamCopy;
    if (Shift == TShiftState{ssShift})
        return qzamMove;
    if (Shift.IsEmpty())
        return ADefault;
    return qzamNoDrag;
}

namespace {

int CompareSortValues(TQZDataInfo* A, TQZDataInfo* B, int Column)
{
    // Any answer other than less or greater, such as equal or values without an order, counts as a
    // tie.
    switch (delphi::VarCompareValue(A->GetListSortColumns(Column), B->GetListSortColumns(Column))) {
    case delphi::vrLessThan:
        return -1;
    case delphi::vrGreaterThan:
        return 1;
    default:
        return 0;
    }
}

} // namespace

int CompareDataInfoColumn(TQZDataInfo* A, TQZDataInfo* B, int Column)
{
    if (!A || !B)
        return 0;
    const int result = CompareSortValues(A, B, Column);
    // A tie on a later column falls back to column 0; column 0 or a negative column returns its
    // own result.
    if (result != 0 || Column <= 0)
        return result;
    return CompareSortValues(A, B, 0);
}

int CompareDataInfos(TQZDataInfo* A, TQZDataInfo* B)
{
    // Column and direction are read from A only, so both sides are expected to carry the same
    // stamp; descending turns 1 into -1.
    const int result = CompareDataInfoColumn(A, B, A->FTempSortColumn);
    return A->FTempSortDirection == qzsdDescending ? -result : result;
}

QString AddressText(const void* AObject)
{
    // Zero-padded to 16 digits whatever the pointer width, e.g. 0x1A2B gives 0000000000001A2B.
    return QStringLiteral("%1").arg(quintptr(AObject), 16, 16, QLatin1Char('0')).toUpper();
}

void ClearGroupValues(TQZGroupValues& Values)
{
    Values.GroupValues.clear();
    Values.GroupDisplays.clear();
}

void AddGroupValue(TQZGroupValues& Values, const delphi::Variant& Value, const QString& Display)
{
    // Both lists grow together, so GroupValues[i] and GroupDisplays[i] stay a pair.
    Values.GroupValues.append(Value);
    Values.GroupDisplays.append(Display);
}
