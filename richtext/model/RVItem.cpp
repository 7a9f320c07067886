/*
 * Implements the behaviour shared by document items, the text, break and tab kinds, and the
 * bookkeeping for dropping unused styles. Dropping styles runs in two passes: MarkStylesInUse sets
 * flags in the Used vectors of TRVDeleteUnusedStylesData, and once the NewXxx vectors hold the
 * renumbering, UpdateStyles moves each item to its new numbers. Each kind writes its fields as
 * lines in SaveRVF and reads them back in the same order in ReadRVFLine. Destructors free strings
 * that only their item holds.
 */
#include "richtext/model/RVItem.h"

#include "richtext/model/RVFStream.h"

#include <limits>

namespace rv {

namespace {

// Negative numbers (non-text kinds, or -1 for no caption style) are ignored; a higher number grows
// the vector, e.g. size 2 and number 5 gives size 6 with entries 2 to 4 false.
void Mark(std::vector<bool>& used, int number)
{
    if (number < 0)
        return;
    if (std::size_t(number) >= used.size())
        used.resize(std::size_t(number) + 1, false);
    used[std::size_t(number)] = true;
}

// Documents are dropped with tens of thousands of texts, nearly all held by their item alone:
// those are freed without the atomic release a string's destructor makes. The count is read
// with acquire order, so writes by a thread that dropped its copy happen before the free.
void ReleaseUnshared(QString& text) noexcept
{
    QString::DataPointer& data = text.data_ptr();
    // A null block has nothing to free, and any count but 1 means another string still holds the
    // block, so those cases are left to the ordinary destructor.
    if (!data.d || data.d->ref_.loadAcquire() != 1)
        return;
    QTypedArrayData<char16_t>::deallocate(data.d);
    // Assigning would release the freed block again.
    data.d = nullptr;
    // With a null pointer and zero size the string is a valid null string, so its own destructor
    // finds nothing to free afterwards.
    data.ptr = nullptr;
    data.size = 0;
}

// Numbers the map does not know stay as they are.
int Map(const std::vector<int>& newNumbers, int number)
{
    // E.g. with a 3-entry map, 7 and -1 come back unchanged; a known number may map to -1 when its
    // style went.
    if (number < 0 || std::size_t(number) >= newNumbers.size())
        return number;
    return newNumbers[std::size_t(number)];
}

} // namespace

void TRVDeleteUnusedStylesData::MarkText(int styleNo)
{
    Mark(UsedTextStyles, styleNo);
}
void TRVDeleteUnusedStylesData::MarkPara(int paraNo)
{
    Mark(UsedParaStyles, paraNo);
}
void TRVDeleteUnusedStylesData::MarkList(int listNo)
{
    Mark(UsedListStyles, listNo);
}
int TRVDeleteUnusedStylesData::MapText(int styleNo) const
{
    return Map(NewTextStyleNo, styleNo);
}
int TRVDeleteUnusedStylesData::MapPara(int paraNo) const
{
    return Map(NewParaStyleNo, paraNo);
}
int TRVDeleteUnusedStylesData::MapList(int listNo) const
{
    return Map(NewListStyleNo, listNo);
}

TCustomRVItemInfo::~TCustomRVItemInfo()
{
    ReleaseUnshared(Tag);
}

// The base item answers yes only to rvbpValid; subclasses add their own answers.
bool TCustomRVItemInfo::GetBoolValue(TRVItemBoolProperty prop) const
{
    return prop == rvbpValid;
}

bool TCustomRVItemInfo::GetBoolValueEx(TRVItemBoolPropertyEx) const
{
    return false;
}

bool TCustomRVItemInfo::GetExtraIntProperty(int, int&) const
{
    return false;
}

bool TCustomRVItemInfo::SetExtraIntProperty(int, int)
{
    return false;
}

bool TCustomRVItemInfo::GetExtraStrProperty(int, QString&) const
{
    return false;
}

bool TCustomRVItemInfo::SetExtraStrProperty(int, const QString&)
{
    return false;
}

void TCustomRVItemInfo::MarkStylesInUse(TRVDeleteUnusedStylesData& data) const
{
    data.MarkPara(ParaNo);
    // Items without a caption report -1 here, which Mark ignores.
    data.MarkText(GetAssociatedTextStyleNo());
}

void TCustomRVItemInfo::UpdateStyles(const TRVDeleteUnusedStylesData& data)
{
    ParaNo = data.MapPara(ParaNo);
    // The guard keeps SetAssociatedTextStyleNo from being called on items that have no caption
    // style.
    if (GetAssociatedTextStyleNo() >= 0)
        SetAssociatedTextStyleNo(data.MapText(GetAssociatedTextStyleNo()));
}

void TCustomRVItemInfo::ApplyStyleConversion(const TRVStyleConversion& convert, void* userData)
{
    if (GetAssociatedTextStyleNo() >= 0)
        SetAssociatedTextStyleNo(convert(GetAssociatedTextStyleNo(), userData, false));
}

void TCustomRVItemInfo::SaveRVF(TRVFItemLines&, const TCustomRVData&) const {}

void TCustomRVItemInfo::ReadRVFLine(const QByteArray&, TRVFLineContext&) {}

int TCustomRVItemInfo::GetWidth(const TRVStyle*, int) const
{
    return 0;
}

int TCustomRVItemInfo::GetHeight(const TRVStyle*, int) const
{
    return 0;
}

QString TCustomRVItemInfo::AsText(int, bool) const
{
    return QString();
}

TRVTextItemInfo::~TRVTextItemInfo()
{
    ReleaseUnshared(Text);
}

void TRVTextItemInfo::MarkStylesInUse(TRVDeleteUnusedStylesData& data) const
{
    TCustomRVItemInfo::MarkStylesInUse(data);
    // The inherited call marks the paragraph; the associated style is -1 for text, so only StyleNo
    // is marked as a text style.
    data.MarkText(StyleNo);
}

void TRVTextItemInfo::UpdateStyles(const TRVDeleteUnusedStylesData& data)
{
    TCustomRVItemInfo::UpdateStyles(data);
    StyleNo = data.MapText(StyleNo);
}

void TRVTextItemInfo::ApplyStyleConversion(const TRVStyleConversion& convert, void* userData)
{
    // The base is not called, since a text item has no caption style; true marks this as text.
    StyleNo = convert(StyleNo, userData, true);
}

void TRVTextItemInfo::SaveRVF(TRVFItemLines& out, const TCustomRVData&) const
{
    // The whole text is one encoded line, which ReadRVFLine decodes back.
    out.Lines.push_back(EncodeRVFString(Text));
}

void TRVTextItemInfo::ReadRVFLine(const QByteArray& line, TRVFLineContext&)
{
    Text = DecodeRVFString(line);
}

bool TRVBreakItemInfo::GetBoolValue(TRVItemBoolProperty prop) const
{
    return prop == rvbpFullWidth || TCustomRVItemInfo::GetBoolValue(prop);
}

void TRVBreakItemInfo::SaveRVF(TRVFItemLines& out, const TCustomRVData&) const
{
    // Width, style and colour, in the order ReadRVFLine parses them.
    out.Lines.push_back(TRVFLineBuilder().Int(LineWidth).Int(Style).Int(Color).Line());
}

void TRVBreakItemInfo::ReadRVFLine(const QByteArray& line, TRVFLineContext&)
{
    TRVFLineParser parser(line);
    // Each field is read with the range of values it may take.
    LineWidth = parser.Int(0, 10000);
    Style = TRVBreakStyle(parser.Int(rvbsLine, rvbsDashed));
    Color = parser.Int();
}

QString TRVBreakItemInfo::AsText(int lineWidth, bool textOnly) const
{
    // A line lineWidth characters wide, e.g. 5 gives "-----"; with textOnly it gives nothing, as a
    // line has no text of its own.
    return textOnly ? QString() : QString(lineWidth, QLatin1Char('-'));
}

void TRVTabItemInfo::SaveRVF(TRVFItemLines& out, const TCustomRVData&) const
{
    out.Lines.push_back(TRVFLineBuilder().Int(TextStyleNo).Str(Leader).Line());
}

void TRVTabItemInfo::ReadRVFLine(const QByteArray& line, TRVFLineContext&)
{
    TRVFLineParser parser(line);
    // The text style is read as 0 or more.
    TextStyleNo = parser.Int(0, std::numeric_limits<int>::max());
    Leader = parser.Str();
}

} // namespace rv
