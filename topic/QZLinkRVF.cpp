/*
 * Saves a link item as key=value lines of RichView format and reads them back. SaveRVF writes most
 * optional values only when they differ from their defaults. Text, title and data go as hex of
 * UTF-16 units, IDs and classes as escaped UTF-8, and numbers as decimal. A saved picture becomes
 * a binary block that must follow the SAVEPICTURE line. ReadRVFLine splits each line at its first
 * '=' and hands the pair to ReadRVFValue. It also matches the equation rectangle keys in any
 * letter case, and after SAVEPICTURE it reads the next line as the picture block.
 */
#include "topic/QZLink.h"

#include "core/delphi/FloatText.h"
#include "core/delphi/Rounding.h"
#include "richtext/model/RVData.h"
#include "richtext/model/RVFStream.h"

namespace {

// Keys read back as named picture entries through SetPictureFile.
const QStringList PictureKeys = {QStringLiteral("PIC"), QStringLiteral("PIC_COLLAPSED"),
                                 QStringLiteral("PIC_EXPANDED"), QStringLiteral("PREVIEW")};
// The rectangle fields that equations store; their keys ignore letter case.
const struct
{
    QByteArray Key;
    int rv::TRVRectItemInfo::*Field;
    // Value that stands for unset; a field holding it is not saved.
    int Unset;
} RectFields[] = {
    {"SPACING", &rv::TRVRectItemInfo::Spacing, 0},
    {"BORDERWIDTH", &rv::TRVRectItemInfo::BorderWidth, 0},
    {"BORDERCOLOR", &rv::TRVRectItemInfo::BorderColor, 0},
    {"BACKGROUNDCOLOR", &rv::TRVRectItemInfo::BackgroundColor, rv::clNone},
    {"OUTERHSPACING", &rv::TRVRectItemInfo::OuterHSpacing, 0},
    {"OUTERVSPACING", &rv::TRVRectItemInfo::OuterVSpacing, 0},
};

// Every UTF-16 code unit as four upper-case hex digits.
QByteArray HexOf(const QString& text)
{
    QByteArray hex;
    hex.reserve(text.size() * 4);
    for (const QChar c : text)
        hex.append(QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper());
    return hex;
}

// Groups that are no hex number are left out.
QString TextOfHex(const QByteArray& hex)
{
    QString text;
    // Trailing digits short of a full group of four are dropped.
    for (qsizetype at = 0; at + 4 <= hex.size(); at += 4) {
        bool ok = false;
        const ushort unit = hex.mid(at, 4).toUShort(&ok, 16);
        if (ok)
            text.append(QChar(unit));
    }
    return text;
}

// Text values go as UTF-8 with control characters escaped, so a value never breaks its line.
QByteArray TextValue(const QString& text)
{
    // An empty text is saved as an empty value without encoding.
    return text.isEmpty() ? QByteArray() : rv::EncodeRVFString(text);
}

// A value with a broken escape is taken as it stands.
QString TextOfValue(const QByteArray& value)
{
    try {
        return rv::DecodeRVFString(value);
    } catch (const rv::ERVFError&) {
        return QString::fromUtf8(value);
    }
}

int IntOf(const QByteArray& value, int defaultValue = 0)
{
    // The value is read as Latin-1 digits and gets the default when it is not a number.
    return delphi::StrToIntDef(QString::fromLatin1(value), defaultValue);
}

// Appends key=value lines to the item's line list, which it refers to and does not own.
class TLines
{
public:
    explicit TLines(std::vector<QByteArray>& lines) : FLines(lines) {}
    void Int(const char* key, qint64 value)
    {
        FLines.push_back(QByteArray(key) + '=' + QByteArray::number(value));
    }
    void Raw(const char* key, const QByteArray& value) { FLines.push_back(QByteArray(key) + '=' + value); }
    void Text(const char* key, const QString& value) { Raw(key, TextValue(value)); }
    void Hex(const char* key, const QString& value) { Raw(key, HexOf(value)); }

private:
    std::vector<QByteArray>& FLines;
};

} // namespace

void TQZLink::SaveRVF(rv::TRVFItemLines& out, const rv::TCustomRVData&) const
{
    TLines lines(out.Lines);
    // STYLE and TYPE are always written; later keys appear only when set.
    lines.Int("STYLE", fTextStyleNo);
    lines.Int("TYPE", fObjectType);
    if (!Text.isEmpty())
        lines.Hex("TEXT", Text);
    if (fObjectDisplay != odText)
        lines.Int("DISPLAY", fObjectDisplay);
    if (!fID.isEmpty())
        lines.Text("ID", fID);
    if (!ImageStyleClass.isEmpty()) {
        lines.Text("IMAGESTYLECLASS", ImageStyleClass);
        lines.Int("IMAGEFIXEDWIDTH", ImageFixedWidth);
        lines.Int("IMAGEFIXEDHEIGHT", ImageFixedHeight);
        lines.Int("IMAGEBORDERSTYLE", ImageBorderStyle);
        lines.Int("IMAGEBORDERWIDTH", ImageBorderWidth);
        lines.Int("IMAGEBORDERSPACING", ImageBorderSpacing);
        lines.Int("IMAGEBORDERRADIUS", ImageBorderRadius);
        lines.Int("IMAGEBORDERCOLOR", ImageBorderColor);
        lines.Int("IMAGECAPTIONALIGN", ImageCaptionAlign);
        lines.Text("IMAGECAPTIONINLINETEXT", ImageCaptionInlineText);
    }
    if (!fHtmlClass.isEmpty())
        lines.Text("HTMLCLASS", fHtmlClass);
    if (!fTitle.isEmpty())
        lines.Hex("TITLE", fTitle);
    for (const QString& line : Data)
        lines.Hex("DATA", line);
    if (DataExt != 0)
        lines.Int("DATAEXT", DataExt);
    if (DataExtD != 0)
        lines.Raw("DATAEXTD", delphi::FloatToStr(DataExtD).toLatin1());
    // Sides go in the order top, right, bottom, left.
    if (!fPadding.isNull())
        lines.Raw("PADDING", QStringLiteral("%1,%2,%3,%4")
                                 .arg(fPadding.top())
                                 .arg(fPadding.right())
                                 .arg(fPadding.bottom())
                                 .arg(fPadding.left())
                                 .toLatin1());
    // File names are written only when the picture itself is not saved. Names starting with '*'
    // are internal and never written. The name itself is the key that reading matches against
    // PictureKeys.
    if (!SavePicture && Pictures)
        for (int index = 0; index < Pictures->Count(); ++index)
            if (!Pictures->Names(index).startsWith(QLatin1Char('*')))
                out.Lines.push_back(TextValue(Pictures->Names(index)) + '=' +
                                    TextValue(Pictures->Files(index)));
    if (fObjectDisplay == odPicture || fObjectDisplay == odCustomDraw) {
        const bool custom = fObjectDisplay == odCustomDraw;
        // Zoom is left out at its default: 100 for custom draw and 0 for a picture display. It is
        // saved in hundredths, so 150 becomes 15000.
        if (PictureZoom != (custom ? 100 : 0))
            lines.Int("PICZOOM", delphi::Round(PictureZoom * 100));
        if (FlexWidth != 0)
            lines.Int("FLEXWIDTH", delphi::Round(FlexWidth * 100));
        if (custom) {
            // Custom-drawn items store their measured size.
            lines.Int("WIDTH", fWidth);
            lines.Int("HEIGHT", fHeight);
        }
    }
    if (Hotspots && !Hotspots->empty()) {
        lines.Int("REFWIDTH", PictureRefWidth);
        lines.Int("REFHEIGHT", PictureRefHeight);
        for (const auto& hotspot : *Hotspots)
            lines.Text("HOTSPOT", hotspot->AsText());
    }
    // Only equations store rectangle fields.
    if (fObjectType == otMathObject)
        for (const auto& rect : RectFields)
            if (this->*rect.Field != rect.Unset)
                lines.Int(rect.Key.constData(), this->*rect.Field);
    // The picture's block comes right after its line, the last of the item.
    if (SavePicture) {
        lines.Int("SAVEPICTURE", 1);
        const TPicture* picture = CurrentPicture();
        out.HasBinary = true;
        // With no current picture, an empty block is still written.
        out.Binary = picture ? picture->SaveBitmapToData() : QByteArray();
    }
}

void TQZLink::ReadRVFLine(const QByteArray& line, rv::TRVFLineContext& context)
{
    // Consumes the flag that SAVEPICTURE set: this line is the picture block. It loads into the
    // current picture once a PREVIEW entry exists.
    if (std::exchange(FPictureBlockNext, false)) {
        CheckPictureNeeded();
        SetPictureFile(QStringLiteral("PREVIEW"), QString());
        // A block that is no picture leaves the picture empty.
        if (TPicture* picture = CurrentPicture())
            picture->LoadBitmapFromData(line);
        return;
    }
    const qsizetype separator = line.indexOf('=');
    // A line without '=' gives an empty key and value, which match no key.
    const QByteArray key = separator < 0 ? QByteArray() : line.left(separator);
    const QByteArray value = separator < 0 ? QByteArray() : line.mid(separator + 1);
    ReadRVFValue(key, value, context);
    // Rectangle keys are checked after ReadRVFValue and ignore letter case.
    const QByteArray upperKey = key.toUpper();
    for (const auto& rect : RectFields)
        if (upperKey == rect.Key)
            this->*rect.Field = IntOf(value);
}

void TQZLink::ReadRVFValue(const QByteArray& key, const QByteArray& value, rv::TRVFLineContext& context)
{
    if (key == "STYLE") {
        fTextStyleNo = IntOf(value);
        // STYLE also picks up the style sheet of the data being read, so the style index can be
        // resolved.
        RVStyle = context.Data ? context.Data->GetRVStyle() : nullptr;
    } else if (key == "TYPE") {
        // Type and display are cut to a byte before conversion.
        fObjectType = TQZObjectType(quint8(IntOf(value)));
    } else if (key == "DISPLAY") {
        fObjectDisplay = TQZObjectDisplay(quint8(IntOf(value)));
    } else if (key == "ID") {
        fID = TextOfValue(value);
    } else if (key == "IMAGESTYLECLASS") {
        ImageStyleClass = TextOfValue(value);
    } else if (key == "IMAGECAPTIONINLINETEXT") {
        ImageCaptionInlineText = TextOfValue(value);
    } else if (key == "IMAGEFIXEDWIDTH") {
        ImageFixedWidth = IntOf(value);
    } else if (key == "IMAGEFIXEDHEIGHT") {
        ImageFixedHeight = IntOf(value);
    } else if (key == "IMAGEBORDERSTYLE") {
        ImageBorderStyle = TQZImageBorderStyle(IntOf(value));
    } else if (key == "IMAGEBORDERWIDTH") {
        ImageBorderWidth = IntOf(value);
    } else if (key == "IMAGEBORDERSPACING") {
        ImageBorderSpacing = IntOf(value);
    } else if (key == "IMAGEBORDERRADIUS") {
        ImageBorderRadius = IntOf(value);
    } else if (key == "IMAGEBORDERCOLOR") {
        ImageBorderColor = IntOf(value);
    } else if (key == "IMAGECAPTIONALIGN") {
        ImageCaptionAlign = TAlignment(IntOf(value));
    } else if (key == "HTMLCLASS") {
        fHtmlClass = TextOfValue(value);
    } else if (key == "TEXT") {
        Text = TextOfHex(value);
    } else if (key == "TITLE") {
        fTitle = TextOfHex(value);
    } else if (key == "DATA") {
        Data.Add(TextOfHex(value));
    } else if (key == "DATAEXT") {
        DataExt = IntOf(value);
    } else if (key == "DATAEXTD") {
        DataExtD = delphi::StrToFloatDef(QString::fromLatin1(value), 0);
    } else if (key == "PADDING") {
        const QList<QByteArray> sides = value.split(',');
        const auto side = [&](int index) {
            return index < sides.size() ? IntOf(sides[index].trimmed()) : 0;
        };
        // The value is written top, right, bottom, left, but QMargins takes left, top, right,
        // bottom, hence the reordering. Missing sides read as 0: "4,8" gives top 4 and right 8.
        fPadding = QMargins(side(3), side(0), side(1), side(2));
    } else if (PictureKeys.contains(QString::fromLatin1(key))) {
        SetPictureFile(QString::fromLatin1(key), TextOfValue(value));
    } else if (key == "PICZOOM") {
        // A missing or non-numeric value reads as 10000, which is 100 percent.
        PictureZoom = IntOf(value, 10000) / 100.0;
    } else if (key == "FLEXWIDTH") {
        FlexWidth = IntOf(value, 10000) / 100.0;
    } else if (key == "WIDTH") {
        fWidth = IntOf(value);
    } else if (key == "HEIGHT") {
        fHeight = IntOf(value);
    } else if (key == "REFWIDTH") {
        PictureRefWidth = IntOf(value);
    } else if (key == "REFHEIGHT") {
        PictureRefHeight = IntOf(value);
    } else if (key == "HOTSPOT") {
        if (!Hotspots)
            Hotspots = std::make_unique<TQZRVHotspotList>();
        // A hotspot line creates the list on demand, regardless of object type.
        Hotspots->push_back(TQZRVHotspot::CreateFromData(TextOfValue(value)));
    } else if (key == "SAVEPICTURE") {
        SavePicture = IntOf(value, 1) != 0;
        // Switches the reader to expect the binary block next.
        context.ReadMode = rv::rmBeforeBinary;
        FPictureBlockNext = true;
    }
}
