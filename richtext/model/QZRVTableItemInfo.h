#pragma once

#include "core/QZSet.h"
#include "richtext/model/RVTable.h"

#include <memory>

namespace rv {
class TRVLayout;
class TRVTableLayout;
} // namespace rv

enum TQZRVTableInfoProperty
{
    qzrvtiWidth,
    qzrvtiBackground,
    qzrvtiPadding,
    qzrvtiSpacing,
    qzrvtiBorders,
    qzrvtiPagebreak,
    qzrvtiRowColors
};
using TQZRVTableInfoProperties = TQZSet<TQZRVTableInfoProperty, 7>;

// The topic's own properties of a table, kept in its packed tag, and the settings the
// topic gives tables. They serve any table: tables read from document streams are the
// engine's own class.
class TQZRVTableProperties
{
public:
    // Indices of the tag properties.
    enum
    {
        piID,
        piStyleclass,
        piHeadRowBackgroundColor,
        piAltRowBackgroundColor,
        piBorderCollapse,
        piModifiedProperties,
        piCaption,
        piTitle,
        piFigureListInclude
    };

    explicit TQZRVTableProperties(rv::TRVTableItemInfo& Table) : FTable(Table) {}

    // The neutral table of topics: no width, borders, spacing, rules or colours.
    void ApplyStandardProperties(bool ResetBorders);

    // Unknown indices read empty and are not written.
    QString GetByIndex(int Index) const;
    void SetByIndex(int Index, const QString& Value);
    // Integers read their default when the pair is missing or no number.
    int GetIntByIndex(int Index, int Default) const;
    void SetIntByIndex(int Index, int Value);

    QString ID() const { return GetByIndex(piID); }
    void SetID(const QString& Value) { SetByIndex(piID, Value); }
    QString Styleclass() const { return GetByIndex(piStyleclass); }
    void SetStyleclass(const QString& Value) { SetByIndex(piStyleclass, Value); }
    rv::TColor HeadRowBackgroundColor() const { return GetIntByIndex(piHeadRowBackgroundColor, rv::clNone); }
    void SetHeadRowBackgroundColor(rv::TColor Value) { SetIntByIndex(piHeadRowBackgroundColor, Value); }
    rv::TColor AltRowBackgroundColor() const { return GetIntByIndex(piAltRowBackgroundColor, rv::clNone); }
    void SetAltRowBackgroundColor(rv::TColor Value) { SetIntByIndex(piAltRowBackgroundColor, Value); }
    int BorderCollapse() const { return GetIntByIndex(piBorderCollapse, 0); }
    void SetBorderCollapse(int Value) { SetIntByIndex(piBorderCollapse, Value); }

    TQZRVTableInfoProperties GetModifiedProperties() const;
    void SetModifiedProperties(const TQZRVTableInfoProperties& Value);

    void UpdateBackground(rv::TRVItemBackgroundStyle aBackgroundStyle, rv::TColor aColor,
                          const QString& aBackgroundImage);
    void UpdateBordersAndSpacing(int aBorderWidth, int aCellBorderWidth, int aCellSpacing,
                                 rv::TColor aBorderColor, rv::TRVTableBorderStyle aBorderStyle);
    void UpdateRowVAlign(rv::TRVCellVAlign aVAlign);

private:
    rv::TRVTableItemInfo& FTable;
};

// The topic's table item: a table made by the topic code, with the neutral settings
// applied once at creation.
class TQZRVTableItemInfo : public rv::TRVTableItemInfo, public TQZRVTableProperties
{
public:
    TQZRVTableItemInfo(int nRows, int nCols, rv::TCustomRVData* AMainRVData,
                       rv::TRVNewCells NewCells = rv::TRVNewCells::EmptyParagraph);
    // A table with the standard properties applied.
    static std::unique_ptr<TQZRVTableItemInfo>
    CreateEx(int nRows, int nCols, rv::TCustomRVData* AMainRVData,
             rv::TRVNewCells NewCells = rv::TRVNewCells::EmptyParagraph);
    QString ClassName() const override { return QStringLiteral("TQZRVTableItemInfo"); }

    // The table's place in a layout of its document: column widths, row heights and
    // cells; null when that layout has not laid it out.
    const rv::TRVTableLayout* GetFmt(const rv::TRVLayout& Layout) const;
};
