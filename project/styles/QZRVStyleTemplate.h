#pragma once

#include "core/QZStringList.h"
#include "core/QZSystemEnums.h"
#include "core/delphi/Persistent.h"
#include "project/styles/QZStyleTypes.h"
#include "richtext/model/RVParaInfo.h"

#include <QString>
#include <memory>

namespace rv {
class TRVTableItemInfo;
}

class TAnsiStrings;
class TQZStyleClassItem;

// A style class's formatting as typed name=value lines per medium, with values
// inherited from the parent class's template and converted to and from the
// rich-text styles and tables. Lengths are stored in pixels.
class TQZRVStyleTemplate : public delphi::TPersistent
{
public:
    // Property indices. Below 20 a key is the bare name; from 20 on the name is
    // followed by the mode digit ("Size0", "Size1").
    enum : int
    {
        piParentName = 1,
        piShortcut = 2,
        piNextName = 3,
        piStyleSetPrint = 5,
        piFontname = 20,
        piSize = 21,
        piCharset = 22,
        piBold = 23,
        piItalic = 24,
        piUnderline = 25,
        piStrikeOut = 26,
        piVShift = 27,
        piColor = 28,
        piAllCaps = 29,
        piCharscale = 30,
        piCharspacing = 31,
        piBackColor = 32,
        piLeftIndent = 40,
        piFirstIndent = 41,
        piRightIndent = 42,
        piTabs = 43,
        piSpaceBefore = 44,
        piSpaceAfter = 45,
        piAlignment = 46,
        piLineSpacing = 47,
        piNoWrap = 48,
        piKeepLinesTogether = 49,
        piKeepWithNext = 50,
        piParaColor = 51,
        piBorderStyle = 52,
        piBorderColor = 53,
        piBorderWidth = 54,
        piBorderOffset = 55,
        piBorderSides = 56,
        piImageWidth = 60,
        piImageHeight = 61,
        piImageBorderStyle = 62,
        piImageBorderWidth = 63,
        piImageBorderSpacing = 64,
        piImageBorderColor = 65,
        piImageBorderRadius = 66,
        piImageCaptionAlign = 67,
        piImageCaptionInline = 68,
        piTableWidth = 70,
        piTableColor = 71,
        piTableBackgroundImageFileName = 72,
        piTableBackgroundStyle = 73,
        piTableBorderWidth = 74,
        piTableBorderColor = 75,
        piTableBorderStyle = 76,
        piTableCellSpacing = 77,
        piTableCellBorderWidth = 78,
        piTableCellPadding = 79,
        piTableRowSplit = 80,
        piTableHeadRowBackgroundColor = 82,
        piTableAltRowBackgroundColor = 83,
        piTableHeadStyle = 84,
        piTableBodyStyle = 85
    };

    explicit TQZRVStyleTemplate(const QString& AName);
    static std::unique_ptr<TQZRVStyleTemplate> CreateFromData(const QString& AName, const QString& AData);
    static std::unique_ptr<TQZRVStyleTemplate> CreateFromStyleClass(TQZStyleClassItem& AStyleClass);

    QString ClassName() const override { return QStringLiteral("TQZRVStyleTemplate"); }
    // Name, mode, kind flags, lines and read-only flag; parent, level and sibling flag are cleared.
    void Assign(const delphi::TPersistent& Source) override;
    std::unique_ptr<TQZRVStyleTemplate> Clone() const;
    // The lines joined by CR LF.
    QString GetData() const;

    // Reading inherits along the parent chain (switching each parent to this
    // template's mode) and falls back to the property's default.
    QString GetValue(int Index) const;
    int GetIntValue(int Index) const;
    bool GetBoolValue(int Index) const;
    // A value equal to the inherited one is not stored.
    void SetValue(int Index, const QString& Value);
    void SetIntValue(int Index, int Value);
    void SetBoolValue(int Index, bool Value);
    static QString GetPropertyName(int Index);

    bool DefinesProperty(const QString& PropName, TQZRVStyleMode AMode) const;
    // The keys of the properties 20 to 85 stored for the mode, joined by CR LF.
    QString GetModifiedProperties(TQZRVStyleMode AMode) const;
    bool HasParaAttributes() const;
    // False when the parent chain runs in a cycle.
    bool CheckStyleParent() const;
    // Makes the values of the mode copies of the screen values.
    void SyncStyleMode(TQZRVStyleMode AMode);

    void ReadStyleFromStyleClass(TQZStyleClassItem& AStyleClass);
    void WriteStyleToStyleClass(TQZStyleClassItem& AStyleClass);
    QString GetCSSFontData();
    QString GetCSSParaData();
    QString GetCSSTableData();
    QString GetCSSImageData();

    void FontInfoFromTemplate(rv::TFontInfo& AFontInfo) const;
    void ParaInfoFromTemplate(rv::TParaInfo& AParaInfo) const;
    // Any table: the topic's properties live in its tag.
    void TableFromTemplate(rv::TRVTableItemInfo& ATable, TQZRVStyleMode AMode);
    void TemplateFromFontInfo(const rv::TFontInfo& AFontInfo);
    void TemplateFromParaInfo(const rv::TParaInfo& AParaInfo);
    void TemplateFromTable(rv::TRVTableItemInfo& ATable);
    // Lay the template over the properties the style has not marked.
    void OverloadFontStyle(rv::TFontInfo& AFontInfo) const;
    void OverloadParaStyle(rv::TParaInfo& AParaInfo) const;
    // Unmark the properties whose values equal the template's.
    void CompareFontStyleWithTemplate(rv::TFontInfo& AFontInfo) const;
    void CompareParaStyleWithTemplate(rv::TParaInfo& AParaInfo) const;
    // Store what differs from the old style (everything without one); true when anything was stored.
    bool ModifyTextStyle(const rv::TFontInfo* AOldStyle, const rv::TFontInfo& ANewStyle);
    bool ModifyParaStyle(const rv::TParaInfo* AOldStyle, const rv::TParaInfo& ANewStyle, bool ParaOptions,
                         bool BorderOptions);
    void ReadTabs(const rv::TRVTabInfos& ATabs);
    void ApplyTabs(rv::TRVTabInfos& ATabs) const;
    bool EqualTabs(const rv::TRVTabInfos& ATabs) const;

    const QString& Name() const { return FName; }
    void SetName(const QString& Value) { FName = Value; }
    TQZRVStyleMode Mode() const { return FMode; }
    // Raises EQZException "Style mode %d out of range" outside screen and print.
    void SetMode(int Value);
    TQZRVStyleTemplate* Parent() const { return FParent; }
    void SetParent(TQZRVStyleTemplate* Value) { FParent = Value; }
    int Level() const { return FLevel; }
    void SetLevel(int Value) { FLevel = Value; }
    bool HasNextSibling() const { return FHasNextSibling; }
    void SetHasNextSibling(bool Value) { FHasNextSibling = Value; }
    bool IsTableStyle() const { return FIsTableStyle; }
    void SetIsTableStyle(bool Value) { FIsTableStyle = Value; }
    bool IsImageStyle() const { return FIsImageStyle; }
    void SetIsImageStyle(bool Value) { FIsImageStyle = Value; }
    bool TempUsed() const { return FTempUsed; }
    // Marking a template used marks every parent too.
    void SetTempUsed(bool Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    TQZRepositoryStyleClassItemMode RepositoryMode() const { return FRepositoryMode; }
    void SetRepositoryMode(TQZRepositoryStyleClassItemMode Value) { FRepositoryMode = Value; }
    void* UserData() const { return FUserData; }
    void SetUserData(void* Value) { FUserData = Value; }
    bool StandardStyle() const;

    TQZStringList& Items() { return *FItems; }
    const TQZStringList& Items() const { return *FItems; }

private:
    void ReadSets(TQZStyleClassItem& AStyleClass, TQZRVStyleMode AMode);
    void ReadParaAndTextSets(const QString& AParaText, const QString& ATextText);
    void ReadTableSet(const QString& AText);
    void WriteSets(TQZStyleClassItem& AStyleClass, TQZStyleSetCSSType AType,
                   QString (TQZRVStyleTemplate::*AStyleText)());
    QString ReadKey(int Index) const;
    QString WriteKey(int Index) const;
    int LineOfName(const QString& Key) const;
    QString OwnValue(const QString& Key, bool& Found) const;
    void DeleteLine(const QString& Key);
    QString DefaultValue(int Index) const;
    bool HoldsInMode(int Index) const;

    QString FName;
    TQZRVStyleMode FMode = smScreen;
    TQZRVStyleTemplate* FParent = nullptr;
    int FLevel = 0;
    bool FHasNextSibling = false;
    bool FIsTableStyle = false;
    bool FIsImageStyle = false;
    bool FTempUsed = false;
    bool FReadOnly = false;
    TQZRepositoryStyleClassItemMode FRepositoryMode = qzscmNormal;
    void* FUserData = nullptr;
    std::unique_ptr<TQZStringList> FItems;
};

// Links each template of the list (names with templates as objects) to its
// parent's entry, dropping links that would close a cycle, and sorts the list;
// by hierarchy, parents come before their children.
void SortStyleTemplateList(delphi::TStrings& AList, bool ByHierarchy);
void SortStyleTemplateList(TAnsiStrings& AList, bool ByHierarchy);

// Equal in every compared property but those ignored, and in the style names.
bool SameFontInfo(const rv::TFontInfo& A, const rv::TFontInfo& B,
                  const rv::TRVFontInfoProperties& IgnoreProps);
bool SameParaInfo(const rv::TParaInfo& A, const rv::TParaInfo& B,
                  const rv::TRVParaInfoProperties& IgnoreProps);
