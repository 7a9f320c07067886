#pragma once

#include "core/QZSet.h"
#include "core/delphi/SmallBlockPool.h"
#include "richtext/model/RVColor.h"
#include "richtext/model/RVDocWidthChange.h"
#include "richtext/model/RVSaveContext.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <new>
#include <vector>

class QImage;
class QPainter;
class QRect;

namespace rv {

class TCustomRVData;
class TRVFWriter;
class TRVFReader;
class TRVStyle;
// What an item's drawing is told; defined where documents are drawn (richtext/render).
struct TRVPaintContext;

// Style numbers of non-text items; text items carry their text style number (0 or more).
constexpr int rvsBreak = -1;
constexpr int rvsPicture = -3;
constexpr int rvsComponent = -5;
constexpr int rvsListMarker = -11;
constexpr int rvsTab = -12;
constexpr int rvsTable = -690105;

enum TRVItemOption
{
    rvioSameAsPrev,
    rvioBR,
    rvioPageBreakBefore,
    rvioUnicode,
    // Hidden content: exports mark it as such.
    rvioHidden
};
using TRVItemOptions = TQZSet<TRVItemOption, 5>;

// Yes/no questions a caller may ask any item.
enum TRVItemBoolProperty
{
    rvbpFullWidth,
    rvbpValid,
    rvbpRequiresRVFLines,
    rvbpDrawingChangesFont,
    rvbpCanSaveUnicode,
    rvbpAlwaysInText,
    rvbpImmediateControlOwner,
    rvbpResizable,
    rvbpResizeHandlesOutside,
    rvbpHasSubRVData,
    rvbpClickSelect,
    rvbpNoHTML_P,
    rvbpSwitchToAssStyleNo,
    rvbpFloating,
    rvbpKeepWithPrior
};

enum TRVItemBoolPropertyEx
{
    // Printed through PrintToBitmap rather than Print.
    rvbpPrintToBMP,
    rvbpJump,
    rvbpAllowsFocus,
    rvbpHotColdJump,
    rvbpXORFocus,
    rvbpActualPrintSize
};

// Extra integer properties; numbers from 200 on belong to custom items.
enum TRVExtraItemProperty
{
    rvepUnknown = 0,
    rvepVShift = 1,
    rvepImageWidth = 2,
    rvepImageHeight = 3,
    rvepSpacing = 4,
    rvepBorderWidth = 5,
    rvepOuterHSpacing = 6,
    rvepOuterVSpacing = 7,
    rvepCustom1 = 200,
    rvepCustom2 = 201,
    rvepCustom3 = 202
};

// Extra string properties; numbers from 200 on belong to custom items.
enum TRVExtraItemStrProperty
{
    rvespUnknown = 0,
    rvespHint = 1,
    rvespImageFileName = 2,
    rvespCustom1 = 200,
    rvespCustom2 = 201
};

// Which styles a document uses and, after unused ones go, their new numbers.
struct TRVDeleteUnusedStylesData
{
    std::vector<bool> UsedTextStyles;
    std::vector<bool> UsedParaStyles;
    std::vector<bool> UsedListStyles;
    // Old number to new number; -1 for a style that went.
    std::vector<int> NewTextStyleNo;
    std::vector<int> NewParaStyleNo;
    std::vector<int> NewListStyleNo;

    void MarkText(int styleNo);
    void MarkPara(int paraNo);
    void MarkList(int listNo);
    int MapText(int styleNo) const;
    int MapPara(int paraNo) const;
    int MapList(int listNo) const;
};

// What an item hands to the stream after its header line: text lines and at most
// one binary block, which always comes last.
struct TRVFItemLines
{
    // What the caller asked to save with the items.
    bool SavePicturesBody = true;
    bool SaveControlsBody = true;
    std::vector<QByteArray> Lines;
    bool HasBinary = false;
    QByteArray Binary;
};

enum TRVFReadMode
{
    rmText,
    // The next line is the item's binary block.
    rmBeforeBinary
};

// What the stream tells an item while it hands over the lines after the header.
struct TRVFLineContext
{
    TCustomRVData* Data = nullptr;
    int LineNo = 0;
    int LineCount = 0;
    TRVFReadMode ReadMode = rmText;
};

// A named position at an item that callers can find and scroll to.
struct TRVCheckpoint
{
    QString Name;
    QString Tag;
    bool RaiseEvent = false;

    friend bool operator==(const TRVCheckpoint&, const TRVCheckpoint&) = default;
};

// Maps a style number to the one a conversion gives; appliedToText is false
// for the text style an object keeps for its caption.
using TRVStyleConversion = std::function<int(int styleNo, void* userData, bool appliedToText)>;

// One item of a document: its style number, paragraph style number, options and tag.
class TCustomRVItemInfo
{
public:
    explicit TCustomRVItemInfo(int styleNo) : StyleNo(styleNo) {}
    TCustomRVItemInfo(const TCustomRVItemInfo&) = delete;
    TCustomRVItemInfo& operator=(const TCustomRVItemInfo&) = delete;
    virtual ~TCustomRVItemInfo();

    static void* operator new(std::size_t size) { return delphi::smallblocks::TakeObject(size); }
    static void operator delete(void* item, std::size_t size) noexcept
    {
        delphi::smallblocks::GiveObject(item, size);
    }

    virtual QString ClassName() const = 0;

    int StyleNo;
    int ParaNo = 0;
    TRVItemOptions ItemOptions;
    QString Tag;
    std::unique_ptr<TRVCheckpoint> Checkpoint;

    bool IsText() const { return StyleNo >= 0; }
    // Tables and horizontal lines always stand alone, a paragraph of their own.
    bool IsBlock() const { return StyleNo == rvsTable || StyleNo == rvsBreak; }
    bool SameAsPrev() const { return ItemOptions.Contains(rvioSameAsPrev); }
    bool IsParaStart() const { return !SameAsPrev(); }

    // The item's text; non-text items have none and count as one position.
    virtual QString GetText() const { return QString(); }
    virtual int OffsetCount() const { return 1; }

    virtual bool GetBoolValue(TRVItemBoolProperty prop) const;
    virtual bool GetBoolValueEx(TRVItemBoolPropertyEx prop) const;
    // False when the item has no such property.
    virtual bool GetExtraIntProperty(int prop, int& value) const;
    virtual bool SetExtraIntProperty(int prop, int value);
    virtual bool GetExtraStrProperty(int prop, QString& value) const;
    virtual bool SetExtraStrProperty(int prop, const QString& value);
    // Whether a change of the property needs the document laid out again (else a
    // repaint shows it).
    virtual bool GetExtraIntPropertyReformat(int) const { return true; }
    virtual bool GetExtraStrPropertyReformat(int) const { return true; }

    // The text style an object's caption uses; -1 when it has none.
    virtual int GetAssociatedTextStyleNo() const { return -1; }
    virtual void SetAssociatedTextStyleNo(int) {}
    virtual void MarkStylesInUse(TRVDeleteUnusedStylesData& data) const;
    virtual void UpdateStyles(const TRVDeleteUnusedStylesData& data);
    // A style conversion reaching the item; an object may keep its text style or
    // measure itself again.
    virtual void ApplyStyleConversion(const TRVStyleConversion& convert, void* userData);

    // Lifetime hooks: the item moves into or out of an undo stack, went into a
    // document, or was read from a stream.
    virtual void MovingToUndoList(int, TCustomRVData*) {}
    virtual void MovingFromUndoList(int, TCustomRVData*) {}
    virtual void Inserted(TCustomRVData*, int) {}
    virtual void AfterLoading() {}
    // A jump on the item that the item raises itself; false leaves it to the editor.
    virtual bool Execute(TCustomRVData*) { return false; }
    // The class of the child widget the item shows in an editor; empty for none.
    virtual QString GetControlClass() const { return QString(); }

    // Sizes in pixels at a resolution: the item's box with its border and spacing,
    // without its outer spacing; the descent is the part of the height below the
    // baseline; the minimum width the narrowest the item lets its column become.
    virtual int GetWidth(const TRVStyle* style, int pixelsPerInch) const;
    virtual int GetHeight(const TRVStyle* style, int pixelsPerInch) const;
    virtual int GetDescent(const TRVStyle*, int) const { return 0; }
    virtual int GetMinWidth(const TRVStyle* style, int pixelsPerInch) const
    {
        return GetWidth(style, pixelsPerInch);
    }
    // The width of the item's document changed (also the first time it is laid
    // out); true when the item's size changed with it.
    virtual bool OnDocWidthChange(const TRVDocWidthChangeInfo&) { return false; }
    // Draws the item into its rectangle (device pixels), leaving the painter's state
    // as it found it; false leaves it to the drawing code, which draws the built-in
    // kinds itself.
    virtual bool Paint(QPainter&, const QRect&, const TRVPaintContext&) const { return false; }
    // Printing: to a painter at the device's resolution, or, for items asking for
    // it (rvbpPrintToBMP), into a picture of the item's size that is then printed.
    virtual bool Print(QPainter& painter, const QRect& rect, const TRVPaintContext& context) const
    {
        return Paint(painter, rect, context);
    }
    virtual bool PrintToBitmap(QImage&, const TRVPaintContext&) const { return false; }

    // The lines after the item's header in the document stream.
    virtual void SaveRVF(TRVFItemLines& out, const TCustomRVData& data) const;
    // One line after the header; the binary block, when announced, comes as one line.
    virtual void ReadRVFLine(const QByteArray& line, TRVFLineContext& context);
    // Items that own documents (tables) stream them after their own lines.
    virtual void SaveRVFSubData(TRVFWriter&) const {}
    virtual void ReadRVFSubData(TRVFReader&) {}

    // Exports. Text and list markers are written by the exporters themselves.
    // Text only leaves out what stands for an item without text of its own.
    virtual QString AsText(int lineWidth, bool textOnly) const;
    virtual QString AsHTML(TRVHTMLSaveContext&) const { return QString(); }
    virtual QByteArray AsRTF(TRVRTFSaveContext&) const { return QByteArray(); }
};

// A run of text in one text style.
class TRVTextItemInfo : public TCustomRVItemInfo
{
public:
    explicit TRVTextItemInfo(int styleNo, QString text = QString())
        : TCustomRVItemInfo(styleNo), Text(std::move(text))
    {}
    ~TRVTextItemInfo() override;
    QString ClassName() const override { return QStringLiteral("TRVTextItemInfo"); }

    QString Text;

    QString GetText() const override { return Text; }
    int OffsetCount() const override { return int(Text.size()); }
    void MarkStylesInUse(TRVDeleteUnusedStylesData& data) const override;
    void UpdateStyles(const TRVDeleteUnusedStylesData& data) override;
    void ApplyStyleConversion(const TRVStyleConversion& convert, void* userData) override;
    void SaveRVF(TRVFItemLines& out, const TCustomRVData& data) const override;
    void ReadRVFLine(const QByteArray& line, TRVFLineContext& context) override;
};

enum TRVBreakStyle
{
    rvbsLine,
    rvbsRectangle,
    rvbs3d,
    rvbsDotted,
    rvbsDashed
};

// A horizontal line.
class TRVBreakItemInfo : public TCustomRVItemInfo
{
public:
    TRVBreakItemInfo() : TCustomRVItemInfo(rvsBreak) {}
    QString ClassName() const override { return QStringLiteral("TRVBreakItemInfo"); }

    int LineWidth = 1;
    TRVBreakStyle Style = rvbsLine;
    TColor Color = clNone;

    bool GetBoolValue(TRVItemBoolProperty prop) const override;
    void SaveRVF(TRVFItemLines& out, const TCustomRVData& data) const override;
    void ReadRVFLine(const QByteArray& line, TRVFLineContext& context) override;
    QString AsText(int lineWidth, bool textOnly) const override;
};

// A tab character with the text style it is drawn in.
class TRVTabItemInfo : public TCustomRVItemInfo
{
public:
    TRVTabItemInfo() : TCustomRVItemInfo(rvsTab) {}
    QString ClassName() const override { return QStringLiteral("TRVTabItemInfo"); }

    int TextStyleNo = 0;
    QString Leader;

    int GetAssociatedTextStyleNo() const override { return TextStyleNo; }
    void SetAssociatedTextStyleNo(int styleNo) override { TextStyleNo = styleNo; }
    void SaveRVF(TRVFItemLines& out, const TCustomRVData& data) const override;
    void ReadRVFLine(const QByteArray& line, TRVFLineContext& context) override;
    QString AsText(int, bool) const override { return QStringLiteral("\t"); }
};

} // namespace rv
