/*
 * Converts hotspots to and from their one-line text form, and copies hotspot lists. CreateFromData
 * splits the text into key=value fields and turns pixel values into document units. AsText writes
 * the fields back in pixels, putting blanks in place of tabs inside the title and the link lines
 * so that each value stays one field. CopyHotspotList builds fresh objects through Assign.
 */
#include "topic/QZRVHotspot.h"

#include "core/delphi/FloatText.h"
#include "richtext/model/RVUnits.h"

namespace {

const QChar Tab(u'\t');

QString Field(const char* key, int value)
{
    return QLatin1String(key) + QString::number(value) + Tab;
}

QString WithoutTabs(QString text)
{
    return text.replace(Tab, QLatin1Char(' '));
}

} // namespace

std::unique_ptr<TQZRVHotspot> TQZRVHotspot::CreateFromData(const QString& aData)
{
    auto hotspot = std::make_unique<TQZRVHotspot>();
    QString text = aData;
    // Tabs and line breaks both separate fields, so either form reads the same; a field without
    // '=' is skipped.
    const QStringList lines = text.replace(Tab, QLatin1Char('\n')).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const qsizetype separator = line.indexOf(QLatin1Char('='));
        if (separator < 0)
            continue;
        const QString key = line.left(separator);
        const QString value = line.mid(separator + 1);
        // Every value is parsed as a number, with 0 when it is not one, but only TITLE and DATA
        // keep the raw text; each DATA field appends a line, so their order is kept.
        const int number = delphi::StrToIntDef(value, 0);
        if (key == QLatin1String("L"))
            hotspot->Left = rv::PixelsToUnits(number);
        else if (key == QLatin1String("T"))
            hotspot->Top = rv::PixelsToUnits(number);
        else if (key == QLatin1String("W"))
            hotspot->Width = rv::PixelsToUnits(number);
        else if (key == QLatin1String("H"))
            hotspot->Height = rv::PixelsToUnits(number);
        else if (key == QLatin1String("TYPE"))
            hotspot->HotspotType = TQZHotspotType(quint8(number));
        else if (key == QLatin1String("STYLE"))
            hotspot->HotspotStyle = TQZHotspotStyle(quint8(number));
        else if (key == QLatin1String("TITLE"))
            hotspot->Title = value;
        else if (key == QLatin1String("DATA"))
            hotspot->Data.Add(value);
    }
    return hotspot;
}

void TQZRVHotspot::Assign(const TQZRVHotspot& Source)
{
    HotspotType = Source.HotspotType;
    HotspotStyle = Source.HotspotStyle;
    Left = Source.Left;
    Top = Source.Top;
    Width = Source.Width;
    Height = Source.Height;
    Data.Assign(Source.Data);
    Title = Source.Title;
    IsValidHotspot = true;
}

QString TQZRVHotspot::AsText() const
{
    QString text = Field("L=", rv::UnitsToPixels(Left)) + Field("T=", rv::UnitsToPixels(Top)) +
                   Field("W=", rv::UnitsToPixels(Width)) + Field("H=", rv::UnitsToPixels(Height)) +
                   Field("TYPE=", HotspotType) + Field("STYLE=", HotspotStyle);
    // An empty title writes no field. DATA fields are joined by tabs, so the text ends without a
    // tab when there is link data, and with one after STYLE or TITLE when there is none.
    if (!Title.isEmpty())
        text += QStringLiteral("TITLE=") + WithoutTabs(Title) + Tab;
    QStringList data;
    for (const QString& line : Data)
        data.append(QStringLiteral("DATA=") + WithoutTabs(line));
    return text + data.join(Tab);
}

void CopyHotspotList(const TQZRVHotspotList& Source, TQZRVHotspotList& Target)
{
    // Copying a list onto itself would clear it before reading it, so that case leaves the list
    // unchanged.
    if (&Source == &Target)
        return;
    Target.clear();
    for (const auto& hotspot : Source) {
        auto copy = std::make_unique<TQZRVHotspot>();
        copy->Assign(*hotspot);
        Target.push_back(std::move(copy));
    }
}
