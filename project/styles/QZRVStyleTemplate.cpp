/*
 * Stores a style template's properties as name=value lines in a string list, keyed by names from a
 * fixed table. Keys of indices 20 and up carry a mode digit, 0 for screen and 1 for print, so one
 * template holds both sets side by side. Reads walk the parent chain for inherited properties and
 * fall back to table or computed defaults, while writes drop a line when the parent already
 * resolves to the same value. Lookups push the asking template's mode up to its parents, and each
 * walk up the chain stops at a parent cycle.
 */
#include "project/styles/QZRVStyleTemplate.h"

#include "core/delphi/Exceptions.h"
#include "core/delphi/FloatText.h"
#include "core/delphi/Format.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include <QSet>
#include <QStringList>
#include <QVarLengthArray>

namespace {

// One row of the property table: the numeric index, used directly as an array slot, the bare key
// name and its default text.
struct TPropertyInfo
{
    int Index;
    const char* Name;
    // Null where the default is computed; such entries must be handled in DefaultValue before
    // Default is read.
    const char* Default;
};

// Names and defaults; the border width and sides depend on the border style.
constexpr TPropertyInfo Properties[] = {
    {1, "ParentName", ""},
    {2, "Shortcut", ""},
    {3, "NextName", ""},
    {5, "StyleSetPrint", ""},
    {20, "Fontname", "Arial"},
    {21, "Size", "10"},
    {22, "Charset", "1"},
    {23, "Bold", "0"},
    {24, "Italic", "0"},
    {25, "Underline", "0"},
    {26, "StrikeOut", "0"},
    {27, "VShift", "0"},
    {28, "Color", "0"},
    {29, "AllCaps", "0"},
    {30, "Charscale", "100"},
    {31, "Charspacing", "0"},
    {32, "BackColor", "536870911"},
    {40, "LeftIndent", "0"},
    {41, "FirstIndent", "0"},
    {42, "RightIndent", "0"},
    {43, "Tabs", ""},
    {44, "SpaceBefore", "0"},
    {45, "SpaceAfter", "0"},
    {46, "Alignment", "0"},
    {47, "LineSpacing", "100"},
    {48, "NoWrap", "0"},
    {49, "KeepLinesTogether", "0"},
    {50, "KeepWithNext", "0"},
    {51, "ParaColor", "536870911"},
    {52, "BorderStyle", "0"},
    {53, "BorderColor", "-16777208"},
    {54, "BorderWidth", nullptr},
    {55, "BorderOffset", "0"},
    {56, "BorderSides", nullptr},
    {60, "ImageWidth", "0"},
    {61, "ImageHeight", "0"},
    {62, "ImageBorderStyle", "0"},
    {63, "ImageBorderWidth", "0"},
    {64, "ImageBorderSpacing", "0"},
    {65, "ImageBorderColor", "0"},
    {66, "ImageBorderRadius", "0"},
    {67, "ImageCaptionAlign", "2"},
    {68, "ImageCaptionInline", "0"},
    {70, "TableWidth", "0"},
    {71, "TableColor", "536870911"},
    {72, "TableBackgroundImageFileName", ""},
    {73, "TableBackgroundStyle", "0"},
    {74, "TableBorderWidth", "0"},
    {75, "TableBorderColor", "536870911"},
    {76, "TableBorderStyle", "2"},
    {77, "TableCellSpacing", "0"},
    {78, "TableCellBorderWidth", "0"},
    {79, "TableCellPadding", "0"},
    {80, "TableRowSplit", "1"},
    {82, "TableHeadRowBackgroundColor", "536870911"},
    {83, "TableAltRowBackgroundColor", "536870911"},
    {84, "TableHeadStyle", "0"},
    {85, "TableBodyStyle", "0"},
};

// One past the highest index. Every Index in Properties must stay below it, because the table
// stores entries by index without a bounds check.
constexpr int PropertySlots = 86;

// The property and its three keys (bare, screen, print) per index, made once so
// lookups allocate nothing.
struct TPropertyTable
{
    const TPropertyInfo* Info[PropertySlots] = {};
    // Keys per index: [0] the bare name, [1] with "0" for screen, [2] with "1" for print, e.g.
    // "Size", "Size0", "Size1".
    QString Keys[PropertySlots][3];

    TPropertyTable()
    {
        for (const TPropertyInfo& info : Properties) {
            Info[info.Index] = &info;
            const QString name = QString::fromLatin1(info.Name);
            Keys[info.Index][0] = name;
            Keys[info.Index][1] = name + QLatin1Char('0');
            Keys[info.Index][2] = name + QLatin1Char('1');
        }
    }
};

// Built on first use and shared afterwards.
const TPropertyTable& PropertyTable()
{
    static const TPropertyTable table;
    return table;
}

const TPropertyInfo* FindProperty(int Index)
{
    // Out-of-range indices and gaps in the numbering give null.
    return Index >= 0 && Index < PropertySlots ? PropertyTable().Info[Index] : nullptr;
}

// NextName and the per-medium properties are inherited; the rest belong to the template alone.
bool IsInherited(int Index)
{
    return Index == TQZRVStyleTemplate::piNextName || (Index >= 20 && Index <= 254);
}

bool HasModeDigit(int Index)
{
    // Properties below 20 belong to the template as a whole, not to a medium, and their keys carry
    // no digit.
    return Index >= 20;
}

QString ModeDigit(TQZRVStyleMode AMode)
{
    return AMode == smPrint ? QStringLiteral("1") : QStringLiteral("0");
}

QString KeyFor(int Index, TQZRVStyleMode AMode)
{
    // An index with no table entry gets the "?" name, plus a digit from 20 up, e.g. "?0".
    if (!FindProperty(Index)) {
        const QString name = TQZRVStyleTemplate::GetPropertyName(Index);
        return HasModeDigit(Index) ? name + ModeDigit(AMode) : name;
    }
    return PropertyTable().Keys[Index][HasModeDigit(Index) ? (AMode == smPrint ? 2 : 1) : 0];
}

// Allocation-free visited set for walks up a parent chain.
using TVisitedTemplates = QVarLengthArray<const TQZRVStyleTemplate*, 8>;

const QStringList StandardNames = {QStringLiteral("Normal"),        QStringLiteral("Heading1"),
                                   QStringLiteral("Image Caption"), QStringLiteral("Comment"),
                                   QStringLiteral("Code Example"),  QStringLiteral("Notes")};

} // namespace

// Starts with an empty item list owned by the template.
TQZRVStyleTemplate::TQZRVStyleTemplate(const QString& AName)
    : FName(AName), FItems(std::make_unique<TQZStringList>())
{}

std::unique_ptr<TQZRVStyleTemplate> TQZRVStyleTemplate::CreateFromData(const QString& AName,
                                                                       const QString& AData)
{
    auto result = std::make_unique<TQZRVStyleTemplate>(AName);
    result->FItems->SetText(AData);
    return result;
}

void TQZRVStyleTemplate::Assign(const delphi::TPersistent& Source)
{
    // A source of another type is left to the base class.
    const auto* source = dynamic_cast<const TQZRVStyleTemplate*>(&Source);
    if (!source) {
        delphi::TPersistent::Assign(Source);
        return;
    }
    FName = source->FName;
    FMode = source->FMode;
    FIsTableStyle = source->FIsTableStyle;
    FIsImageStyle = source->FIsImageStyle;
    FItems->Assign(*source->FItems);
    FReadOnly = source->FReadOnly;
    // Only the content is copied; the copy is detached from any hierarchy, with no parent, level 0
    // and no next sibling.
    FParent = nullptr;
    FLevel = 0;
    FHasNextSibling = false;
}

std::unique_ptr<TQZRVStyleTemplate> TQZRVStyleTemplate::Clone() const
{
    auto result = std::make_unique<TQZRVStyleTemplate>(FName);
    result->Assign(*this);
    return result;
}

QString TQZRVStyleTemplate::GetData() const
{
    QStringList lines;
    for (const QString& line : *FItems)
        lines.append(line);
    // Lines are joined with CR LF.
    return lines.join(QStringLiteral("\r\n"));
}

QString TQZRVStyleTemplate::GetPropertyName(int Index)
{
    return FindProperty(Index) ? PropertyTable().Keys[Index][0] : QStringLiteral("?");
}

void TQZRVStyleTemplate::SetMode(int Value)
{
    // Any value outside the mode range throws and leaves the mode as it was.
    if (Value < smScreen || Value > smPrint)
        throw EQZException(delphi::Format(QStringLiteral("Style mode %d out of range"), {Value}));
    FMode = TQZRVStyleMode(Value);
}

// Print values are read from the print lines only when the class has print sets.
QString TQZRVStyleTemplate::ReadKey(int Index) const
{
    if (!HasModeDigit(Index))
        return GetPropertyName(Index);
    // Example: in print mode with StyleSetPrint "1", Size is read from "Size1"; in print mode
    // without it, Size is read from "Size0".
    const bool usesPrintLines = FMode == smPrint && GetValue(piStyleSetPrint) == QLatin1String("1");
    return KeyFor(Index, usesPrintLines ? smPrint : smScreen);
}

QString TQZRVStyleTemplate::WriteKey(int Index) const
{
    // Writes always use the current mode's key, even when reads would fall back to the screen
    // lines.
    return KeyFor(Index, FMode);
}

// The list's own name search, without copying each line's name.
int TQZRVStyleTemplate::LineOfName(const QString& Key) const
{
    const Qt::CaseSensitivity sensitivity = FItems->CaseSensitive() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QChar separator = FItems->NameValueSeparator();
    for (int index = 0; index < FItems->Count(); ++index) {
        const QString line = FItems->Get(index);
        const qsizetype at = line.indexOf(separator);
        // A key matches only a name of exactly its length, compared in the list's case
        // sensitivity; the first such line wins, and -1 means none.
        if (at == Key.size() && QStringView(line).first(at).compare(Key, sensitivity) == 0)
            return index;
    }
    return -1;
}

QString TQZRVStyleTemplate::OwnValue(const QString& Key, bool& Found) const
{
    const int line = LineOfName(Key);
    Found = line >= 0;
    return Found ? FItems->ValueFromIndex(line) : QString();
}

void TQZRVStyleTemplate::DeleteLine(const QString& Key)
{
    const int index = LineOfName(Key);
    // Only the first line with the key is deleted.
    if (index >= 0)
        FItems->Delete(index);
}

// A parent cycle ends the walk, so the defaults apply instead of endless recursion.
QString TQZRVStyleTemplate::GetValue(int Index) const
{
    TVisitedTemplates visited{this};
    const TQZRVStyleTemplate* current = this;
    for (;;) {
        bool found = false;
        const QString value = current->OwnValue(current->ReadKey(Index), found);
        if (found)
            return value;
        // A property that is not inherited stops at the template itself and gives empty text
        // rather than a default.
        if (!IsInherited(Index))
            return QString();
        TQZRVStyleTemplate* parent = current->FParent;
        if (!parent || visited.contains(parent))
            break;
        // Each parent is switched to the child's mode so that it reads the same medium; the change
        // stays on the parent after the call.
        parent->FMode = current->FMode;
        visited.append(parent);
        current = parent;
    }
    // The default is computed for the asking template, not for the last parent visited.
    return DefaultValue(Index);
}

// The border width and sides default from the asking template's own border style.
QString TQZRVStyleTemplate::DefaultValue(int Index) const
{
    if (Index == piBorderWidth)
        return GetIntValue(piBorderStyle) != 0 ? QStringLiteral("1") : QStringLiteral("0");
    if (Index == piBorderSides)
        return GetIntValue(piBorderStyle) != 0 ? QStringLiteral("15") : QStringLiteral("0");
    const TPropertyInfo* info = FindProperty(Index);
    // An index not in the table defaults to "0".
    return info ? QString::fromLatin1(info->Default) : QStringLiteral("0");
}

int TQZRVStyleTemplate::GetIntValue(int Index) const
{
    // Values that fail to parse read as 0.
    return delphi::StrToIntDef(GetValue(Index), 0);
}

bool TQZRVStyleTemplate::GetBoolValue(int Index) const
{
    return GetValue(Index) == QLatin1String("1");
}

void TQZRVStyleTemplate::SetValue(int Index, const QString& Value)
{
    const QString key = WriteKey(Index);
    // Example: if the parent resolves Size to "10", setting "10" removes the child's own line, so
    // the child keeps following the parent. The parent's mode is set to this one's first, so both
    // compare the same medium.
    if (IsInherited(Index) && FParent && FParent != this) {
        FParent->FMode = FMode;
        if (FParent->GetValue(Index) == Value) {
            DeleteLine(key);
            return;
        }
    }
    // An empty value removes the line, as for every name=value list.
    FItems->SetValues(key, Value);
}

void TQZRVStyleTemplate::SetIntValue(int Index, int Value)
{
    SetValue(Index, delphi::IntToStr(Value));
}

void TQZRVStyleTemplate::SetBoolValue(int Index, bool Value)
{
    SetValue(Index, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TQZRVStyleTemplate::DefinesProperty(const QString& PropName, TQZRVStyleMode AMode) const
{
    // The caller passes the bare name; only this template's line for the given mode is looked for,
    // not the parent's.
    return FItems->IndexOfName(PropName + ModeDigit(AMode)) >= 0;
}

QString TQZRVStyleTemplate::GetModifiedProperties(TQZRVStyleMode AMode) const
{
    QStringList keys;
    for (const TPropertyInfo& info : Properties) {
        const QString key = KeyFor(info.Index, AMode);
        // Only per-medium properties are listed, in table order.
        if (info.Index >= 20 && FItems->IndexOfName(key) >= 0)
            keys.append(key);
    }
    return keys.join(QStringLiteral("\r\n"));
}

bool TQZRVStyleTemplate::HoldsInMode(int Index) const
{
    // True only for a line of this template in its current mode; inherited values do not count.
    return LineOfName(WriteKey(Index)) >= 0;
}

bool TQZRVStyleTemplate::HasParaAttributes() const
{
    TVisitedTemplates visited;
    for (const TQZRVStyleTemplate* current = this; current && !visited.contains(current);
         current = current->FParent) {
        visited.append(current);
        // A standard paragraph style counts as having paragraph attributes, while a table style in
        // the chain ends the search with false.
        if (current->StandardStyle() && !current->FIsTableStyle && !current->FIsImageStyle)
            return true;
        if (current->FIsTableStyle)
            return false;
        // Any paragraph property line from LeftIndent through BorderSides, in the template's own
        // mode, counts.
        for (int index = piLeftIndent; index <= piBorderSides; ++index) {
            if (current->HoldsInMode(index))
                return true;
        }
    }
    return false;
}

bool TQZRVStyleTemplate::CheckStyleParent() const
{
    QSet<const TQZRVStyleTemplate*> visited;
    // Returns false when the parent chain loops back to any template already seen.
    for (const TQZRVStyleTemplate* current = this; current; current = current->FParent) {
        if (visited.contains(current))
            return false;
        visited.insert(current);
    }
    return true;
}

// One pass over the lines finds, per property, the first line of the mode (which
// goes) and the first other screen line (whose value is copied), as deleting and
// then searching property by property would.
void TQZRVStyleTemplate::SyncStyleMode(TQZRVStyleMode AMode)
{
    // The range of properties synced depends on whether the template is a table, image or text
    // style.
    const int first = FIsTableStyle ? piTableWidth : FIsImageStyle ? piImageWidth : piFontname;
    const int last = FIsTableStyle ? piTableBodyStyle : FIsImageStyle ? 69 : piBorderSides;
    const TPropertyTable& table = PropertyTable();
    const int modeKey = AMode == smPrint ? 2 : 1;
    const Qt::CaseSensitivity sensitivity = FItems->CaseSensitive() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QChar separator = FItems->NameValueSeparator();
    int modeLine[PropertySlots];
    int screenLine[PropertySlots];
    std::fill(std::begin(modeLine), std::end(modeLine), -1);
    std::fill(std::begin(screenLine), std::end(screenLine), -1);
    for (int line = 0; line < FItems->Count(); ++line) {
        const QString text = FItems->Get(line);
        const qsizetype at = text.indexOf(separator);
        // Every key ends in its mode digit, which no other letter matches.
        if (at <= 0 || (text[at - 1] != u'0' && text[at - 1] != u'1'))
            continue;
        const QStringView name = QStringView(text).first(at);
        for (int index = first; index <= last; ++index) {
            if (!table.Info[index])
                continue;
            const auto matches = [&](const QString& key) {
                return key.size() == at && name.compare(key, sensitivity) == 0;
            };
            // In screen mode the mode key and the screen key are the same, so the first match goes
            // to modeLine and only a second matching line reaches screenLine.
            if (modeLine[index] < 0 && matches(table.Keys[index][modeKey])) {
                modeLine[index] = line;
                continue;
            }
            if (screenLine[index] < 0 && matches(table.Keys[index][1]))
                screenLine[index] = line;
        }
    }
    QStringList added;
    QList<int> deleted;
    for (int index = first; index <= last; ++index) {
        if (!table.Info[index])
            continue;
        // Example in print mode: the lines "Size0=10" and "Size1=12" lead to "Size1=12" being
        // deleted and "Size1=10" being added.
        if (modeLine[index] >= 0)
            deleted.append(modeLine[index]);
        // Values are copied here, before any line is deleted, while the recorded line numbers are
        // still valid.
        if (screenLine[index] >= 0)
            added.append(table.Keys[index][modeKey] + QLatin1Char('=') +
                         FItems->ValueFromIndex(screenLine[index]));
    }
    // Deleting from the highest line down keeps the lower recorded line numbers valid.
    std::sort(deleted.begin(), deleted.end(), std::greater<int>());
    for (int line : deleted)
        FItems->Delete(line);
    // Copied lines are added at the end of the list.
    for (const QString& line : added)
        FItems->Add(line);
}

void TQZRVStyleTemplate::SetTempUsed(bool Value)
{
    FTempUsed = Value;
    // Clearing marks only this template; setting also marks every ancestor, stopping at a cycle.
    if (!Value)
        return;
    QSet<const TQZRVStyleTemplate*> visited{this};
    for (TQZRVStyleTemplate* parent = FParent; parent && !visited.contains(parent);
         parent = parent->FParent) {
        visited.insert(parent);
        parent->FTempUsed = true;
    }
}

bool TQZRVStyleTemplate::StandardStyle() const
{
    // Table and image styles are standard only when named "Default"; other styles are standard
    // when their name is in StandardNames, ignoring case.
    if (FIsTableStyle || FIsImageStyle)
        return FName.compare(QLatin1String("Default"), Qt::CaseInsensitive) == 0;
    return StandardNames.contains(FName, Qt::CaseInsensitive);
}
