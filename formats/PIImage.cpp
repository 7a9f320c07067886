/*
 * Holds a picture built from a painted canvas, a background picture, a background colour, named
 * parameters and two owned lists of hotspots and drawn objects, and handles their streaming,
 * editing and repainting. SaveToStream writes a version byte, the picture's own record, then
 * counted hotspot and object records. LoadFromStream reads them back in that order and hands each
 * record to AdoptLoaded, which sets the owner and ID. Insert and delete keep IDs unique and fire
 * ListChanged. Setters mark FChanged and, outside loading, call Repaint, which rebuilds PaintDIB
 * from visible objects. Object texts can be exported to and imported from XML keyed by display
 * name.
 */
#include "formats/PIImage.h"

#include "core/QZScreenCursor.h"
#include "core/delphi/Rounding.h"
#include "gfx/SystemColors.h"
#include "platform/codepage/Windows1252.h"

#include <QFile>
#include <QPainter>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

using Kind = TStreamPropertyKind;
namespace cp1252 = platform::codepage::windows1252;

// The fewest bytes a record can take: signature, a one-letter class name, an empty name and
// the two end bytes.
constexpr qint64 PIMinimumRecordSize = 9;
// Larger translation files are refused before parsing.
constexpr qint64 PIMaxTextFileSize = qint64(16) * 1024 * 1024;

const char* const PITextComment =
    "Framlet text objects - this file is mainted by Framlet! Use for external translation "
    "only.\r\nWhitespace in text should be preserved in translation!";

[[noreturn]] void ThrowInvalidImageFile()
{
    throw EReadError(QStringLiteral("Invalid image file"));
}

// Rejects negative counts and counts that cannot fit in the remaining bytes at 9 bytes a record:
// with 90 bytes left, at most 10 records are accepted.
qint32 ReadPICount(delphi::TStream& AStream)
{
    TValueReader reader(AStream);
    const QByteArray bytes = reader.ReadBytes(4);
    const qint32 count = qFromLittleEndian<qint32>(bytes.constData());
    if (count < 0 || count > reader.BytesLeft() / PIMinimumRecordSize)
        throw EReadError(QStringLiteral("Invalid record count in image file"));
    return count;
}

void WritePICount(delphi::TStream& AStream, qint32 ACount)
{
    const qint32 little = qToLittleEndian(ACount);
    AStream.WriteBuffer(&little, 4);
}

// The text an object offers for translation; empty for classes without one.
QString TranslatableText(const TPIBase& AObject)
{
    QStringList lines;
    // Text and callout lines each get a trailing CRLF, so lines a and b give "a\r\nb\r\n"; a
    // button caption is returned unchanged.
    if (const auto* text = dynamic_cast<const TPIText*>(&AObject))
        lines = text->Lines();
    else if (const auto* callout = dynamic_cast<const TPICallout*>(&AObject))
        lines = callout->Lines();
    else if (const auto* button = dynamic_cast<const TPIButton*>(&AObject))
        return button->Caption();
    QString joined;
    for (const QString& line : lines)
        joined += line + QStringLiteral("\r\n");
    return joined;
}

// Lines as a string list's text setter cuts them: a final line break adds no empty line.
QStringList SplitTextLines(QString AText)
{
    // CRLF and lone CR both become LF first, so "a\r\nb\r" yields a and b once the trailing break
    // is dropped.
    AText.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (AText.isEmpty())
        return {};
    QStringList lines = AText.split(QLatin1Char('\n'));
    if (AText.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    return lines;
}

} // namespace

const TStreamProperties& TPIParamsStream::StreamProperties() const
{
    static const TStreamProperties properties = [] {
        // A single unpublished "Strings" property; reading clears the list first, so earlier
        // entries do not survive.
        TStreamProperty strings = StreamProperty<TPIParamsStream, QByteArrayList>(
            "Strings", Kind::AnsiLines,
            [](const TPIParamsStream& AParams) {
                QByteArrayList lines;
                for (int i = 0; i < AParams.FParams.Count(); ++i)
                    lines.append(AParams.FParams.Get(i));
                return lines;
            },
            [](TPIParamsStream& AParams, QByteArrayList ALines) {
                AParams.FParams.Clear();
                for (const QByteArray& line : ALines)
                    AParams.FParams.Add(line);
            });
        strings.Published = false;
        return TStreamProperties{strings};
    }();
    return properties;
}

TPIImage::TPIImage(int AWidth, int AHeight) : FWidth(AWidth), FHeight(AHeight)
{
    RegisterPIClasses();
}

// The image owns every entry of both lists and deletes each one here.
TPIImage::~TPIImage()
{
    for (int i = 0; i < FObjects.Count(); ++i)
        delete Object(i);
    for (int i = 0; i < FHotspots.Count(); ++i)
        delete Hotspot(i);
}

// Built once on the first call. Both pictures and the parameter list are streamed as nested
// objects, reached from the const image through const_cast; width and height go through their
// setters.
const TStreamProperties& TPIImage::StreamProperties() const
{
    const auto picture = [](const char* AName, TDIBData* (*AGet)(const TPIImage&)) {
        return StreamObjectProperty<TPIImage>(AName, AGet);
    };
    const auto integer = [](const char* AName, int (TPIImage::*AGet)() const, void (TPIImage::*ASet)(int)) {
        return StreamProperty<TPIImage, int>(
            AName, Kind::Integer, [AGet](const TPIImage& AImage) { return (AImage.*AGet)(); },
            [ASet](TPIImage& AImage, int AValue) { (AImage.*ASet)(AValue); });
    };
    static const TStreamProperties properties = {
        picture("PaintDIB", [](const TPIImage& AImage) { return const_cast<TDIBData*>(&AImage.PaintDIB); }),
        picture("BackgroundDIB",
                [](const TPIImage& AImage) { return const_cast<TDIBData*>(&AImage.FBackgroundDIB); }),
        StreamProperty<TPIImage, qint32>(
            "Backgroundcolor", Kind::Color, [](const TPIImage& AImage) { return AImage.Backgroundcolor(); },
            [](TPIImage& AImage, qint32 AValue) { AImage.SetBackgroundcolor(AValue); }),
        StreamProperty<TPIImage, bool>(
            "HotspotsVisible", Kind::Boolean, [](const TPIImage& AImage) { return AImage.HotspotsVisible(); },
            [](TPIImage& AImage, bool AValue) { AImage.SetHotspotsVisible(AValue); }),
        integer("Height", &TPIImage::Height, &TPIImage::SetHeight),
        integer("Width", &TPIImage::Width, &TPIImage::SetWidth),
        StreamObjectProperty<TPIImage>(
            "Params",
            [](const TPIImage& AImage) { return const_cast<TPIParamsStream*>(&AImage.FParamsStream); }),
    };
    return properties;
}

void TPIImage::SetBackgroundDIB(const TDIBData* AValue)
{
    // A null source empties the background instead of copying.
    if (AValue)
        FBackgroundDIB.Assign(*AValue);
    else
        FBackgroundDIB.SetSize(0, 0);
    FChanged = true;
    if (!IsLoading())
        Repaint();
}

void TPIImage::SetBackgroundcolor(qint32 AValue)
{
    // An unchanged colour neither marks a change nor repaints.
    if (FBackgroundcolor == AValue)
        return;
    FBackgroundcolor = AValue;
    FChanged = true;
    if (!IsLoading())
        Repaint();
}

void TPIImage::SetHotspotsVisible(bool AValue)
{
    // Marks a change even for the same value and never repaints; hotspots are drawn by
    // PaintHotspots, not into PaintDIB.
    FHotspotsVisible = AValue;
    FChanged = true;
}

void TPIImage::SetWidth(int AValue)
{
    if (FWidth == AValue)
        return;
    FWidth = AValue;
    FChanged = true;
    // While loading, OnSizeChanged and Repaint are skipped; LoadFromStream checks the size once
    // the picture record is read.
    if (IsLoading())
        return;
    if (OnSizeChanged)
        OnSizeChanged(this);
    Repaint();
}

void TPIImage::SetHeight(int AValue)
{
    if (FHeight == AValue)
        return;
    FHeight = AValue;
    FChanged = true;
    if (IsLoading())
        return;
    if (OnSizeChanged)
        OnSizeChanged(this);
    Repaint();
}

void TPIImage::SetTransparent(bool AValue)
{
    if (FTransparent == AValue)
        return;
    FTransparent = AValue;
    FChanged = true;
    if (!IsLoading())
        Repaint();
}

void TPIImage::Progress(quint16 APercent, bool AFinished)
{
    if (OnPaintUpdate)
        OnPaintUpdate(this, APercent, AFinished);
}

void TPIImage::SaveToStream(delphi::TStream& AStream)
{
    Progress(0, false);
    const quint8 version = PIFileVersion;
    AStream.WriteBuffer(&version, 1);
    WriteComponentRecord(AStream, *this);
    const int hotspots = FHotspots.Count();
    const int objects = FObjects.Count();
    WritePICount(AStream, hotspots);
    for (int i = 0; i < hotspots; ++i) {
        // Progress spans hotspots and objects together: 2 hotspots and 3 objects give 20, 40, 60,
        // 80 and then 100 percent.
        Progress(quint16(delphi::MulDiv(100, i + 1, hotspots + objects)), false);
        WriteComponentRecord(AStream, *Hotspot(i));
    }
    WritePICount(AStream, objects);
    for (int j = 0; j < objects; ++j) {
        Progress(quint16(delphi::MulDiv(100, hotspots + j + 1, hotspots + objects)), false);
        WriteComponentRecord(AStream, *Object(j));
    }
    Progress(100, true);
}

void TPIImage::LoadFromStream(delphi::TStream& AStream, bool AReadHotspots, bool AReadObjects)
{
    quint8 version = 0;
    // Refuses a missing version byte or one above PIFileVersion, the value SaveToStream writes.
    if (AStream.Read(&version, 1) != 1 || version > PIFileVersion)
        ThrowInvalidImageFile();
    TComponentRecordReader(AStream, false).ReadRecordInto(*this);
    // Oversized pictures are refused right after their record, before any object is read.
    if (!PIPictureSizeAllowed(FWidth, FHeight))
        ThrowInvalidImageFile();
    // Both exits pair BeginUpdate with EndUpdate and clear FChanged, which the setters set while
    // the records are read.
    BeginUpdate();
    try {
        // The hotspots lie before the objects, so reading objects reads them too.
        if (AReadHotspots || AReadObjects)
            ReadObjectPart(AStream, false);
        if (AReadObjects) {
            try {
                ReadObjectPart(AStream, true);
            } catch (const std::exception&) {
                // A damaged object part keeps the objects read so far.
            }
        }
    } catch (...) {
        EndUpdate();
        FChanged = false;
        throw;
    }
    EndUpdate();
    FChanged = false;
}

void TPIImage::ReadObjectPart(delphi::TStream& AStream, bool AAsObjects)
{
    const qint32 count = ReadPICount(AStream);
    for (qint32 i = 0; i < count; ++i)
        AdoptLoaded(TPIReader(AStream).ReadRecord(), AAsObjects);
}

// Non-TPIBase records are freed by the unique_ptr; others are released into the image's ownership.
// A stored ID raises FCounter so later IDs land above it, and ID 0 gets a fresh one. Hotspots keep
// their names, while objects pass through NewName to avoid clashing with existing objects.
void TPIImage::AdoptLoaded(std::unique_ptr<TStreamComponent> AComponent, bool AAsObject)
{
    auto* object = dynamic_cast<TPIBase*>(AComponent.get());
    if (!object)
        return;
    AComponent.release();
    object->Picture = this;
    if (object->ObjectID != 0)
        FCounter = qMax(FCounter, object->ObjectID);
    else
        object->ObjectID = NewObjectID();
    if (!AAsObject) {
        FHotspots.AddObject(object->DisplayName(), object);
        return;
    }
    object->SetDisplayName(NewName(object->DisplayName()));
    FObjects.AddObject(object->DisplayName(), object);
}

bool TPIImage::HasTextObjects() const
{
    // Checks the same three classes TranslatableText reads, and only among objects.
    for (int i = 0; i < FObjects.Count(); ++i) {
        const TPIBase* object = Object(i);
        if (dynamic_cast<const TPIText*>(object) || dynamic_cast<const TPICallout*>(object) ||
            dynamic_cast<const TPIButton*>(object))
            return true;
    }
    return false;
}

// Writes one textobject per object with nonempty text, its id being the display name decoded from
// Windows-1252. Open and write failures raise, so the return value is always true.
bool TPIImage::SaveTextToXML(const QString& AFileName) const
{
    QFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EFCreateError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(AFileName, file.errorString()));
    QXmlStreamWriter writer(&file);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeComment(QString::fromLatin1(PITextComment));
    writer.writeStartElement(QStringLiteral("razovavi"));
    for (int i = 0; i < FObjects.Count(); ++i) {
        const QString text = TranslatableText(*Object(i));
        if (text.isEmpty())
            continue;
        writer.writeStartElement(QStringLiteral("textobject"));
        writer.writeAttribute(QStringLiteral("id"), cp1252::decode(Object(i)->DisplayName()));
        writer.writeCharacters(text);
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    if (writer.hasError() || !file.flush())
        throw EWriteError(QStringLiteral("Cannot write file \"%1\"").arg(AFileName));
    return true;
}

int TPIImage::LoadTextFromXML(const QString& AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(AFileName, file.errorString()));
    if (file.size() > PIMaxTextFileSize)
        throw EReadError(QStringLiteral("The file \"%1\" is too large").arg(AFileName));
    QXmlStreamReader reader(&file);
    // Stays -1 unless the expected root element is found; otherwise it counts the elements whose
    // id matched an object.
    int matches = -1;
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // Documents of this kind never need a DTD or entities of their own.
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference)
            throw EReadError(QStringLiteral("The file \"%1\" declares a DTD or entities").arg(AFileName));
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        ++depth;
        if (depth == 1) {
            // Any other root name stops reading and the result stays -1.
            if (reader.name() != QLatin1String("razovavi"))
                break;
            matches = 0;
            continue;
        }
        // Only direct children of the root are read; their ids are encoded to Windows-1252 to
        // match object names.
        if (depth != 2)
            continue;
        const QByteArray id = cp1252::encode(reader.attributes().value(QLatin1String("id")).toString());
        // readElementText consumes through the element's end, so its EndElement never reaches the
        // loop and depth is lowered here; nested children are merged into the text.
        const QString text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
        --depth;
        const int index = FObjects.IndexOf(id);
        // Unknown ids are skipped and not counted.
        if (index < 0)
            continue;
        ++matches;
        TPIBase* object = Object(index);
        if (auto* textObject = dynamic_cast<TPIText*>(object))
            textObject->SetLines(SplitTextLines(text));
        else if (auto* callout = dynamic_cast<TPICallout*>(object))
            callout->SetLines(SplitTextLines(text));
        else if (auto* button = dynamic_cast<TPIButton*>(object))
            button->SetCaption(text);
        object->RepaintSelf();
    }
    // A truncated document keeps the texts already applied; other parse errors raise.
    if (reader.hasError() && reader.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        throw EReadError(QStringLiteral("XML error in \"%1\": %2").arg(AFileName, reader.errorString()));
    Repaint();
    return matches;
}

int TPIImage::GetIntParam(const QByteArray& ASection, const QByteArray& AKey, int ADefVal) const
{
    bool isNumber = false;
    // The key is "section.key"; a missing or non-numeric value gives ADefVal.
    const int value = Params.Values(ASection + '.' + AKey).toInt(&isNumber);
    return isNumber ? value : ADefVal;
}

void TPIImage::SetIntParam(const QByteArray& ASection, const QByteArray& AKey, int AVal)
{
    Params.SetValues(ASection + '.' + AKey, QByteArray::number(AVal));
    FChanged = true;
}

void TPIImage::ListChanged()
{
    if (OnListChanged)
        OnListChanged(this);
    FChanged = true;
}

void TPIImage::AddObject(const QByteArray& AName, TPIBase* AObject)
{
    InsertObject(AName, AObject, -1);
}

void TPIImage::InsertObject(const QByteArray& AName, TPIBase* AObject, int AIndex)
{
    // Takes ownership and assigns a fresh ID. TPIHotspot instances go to the hotspot list, all
    // others to the object list. A negative or out-of-range index appends. Only object insertions
    // repaint, because Repaint paints objects alone.
    AObject->Picture = this;
    AObject->ObjectID = NewObjectID();
    TAnsiStringList& list = dynamic_cast<TPIHotspot*>(AObject) ? FHotspots : FObjects;
    if (AIndex < 0 || AIndex > list.Count())
        list.AddObject(AName, AObject);
    else
        list.InsertObject(AIndex, AName, AObject);
    if (&list == &FObjects)
        Repaint();
    ListChanged();
}

void TPIImage::DeleteObject(TPIBase* AObject)
{
    const int index = GetObjectIndex(AObject);
    // Objects found in neither list are left alone and not freed.
    if (index < 0)
        return;
    if (dynamic_cast<TPIHotspot*>(AObject)) {
        FHotspots.Delete(index);
    } else {
        FObjects.Delete(index);
        Repaint();
    }
    delete AObject;
    ListChanged();
}

int TPIImage::GetObjectIndex(const TPIBase* AObject) const
{
    // The list is chosen by class, as in InsertObject.
    const TAnsiStringList& list = dynamic_cast<const TPIHotspot*>(AObject) ? FHotspots : FObjects;
    return list.IndexOfObject(const_cast<TPIBase*>(AObject));
}

TPIBase* TPIImage::ObjectFromID(int AID) const
{
    for (int i = 0; i < FHotspots.Count(); ++i)
        if (Hotspot(i)->ObjectID == AID)
            return Hotspot(i);
    for (int i = 0; i < FObjects.Count(); ++i)
        if (Object(i)->ObjectID == AID)
            return Object(i);
    return nullptr;
}

int TPIImage::NewObjectID()
{
    // Skips IDs already in use: with 4 and 5 taken and the counter at 3, it returns 6.
    do
        ++FCounter;
    while (ObjectFromID(FCounter));
    return FCounter;
}

TPIBase* TPIImage::GetObjectAt(int AX, int AY) const
{
    // Searches each list from its end, so the last-painted item wins; hotspots come first, but
    // only when shown; invisible objects are skipped.
    if (FHotspotsVisible) {
        for (int i = FHotspots.Count() - 1; i >= 0; --i)
            if (Hotspot(i)->HitTest(AX, AY))
                return Hotspot(i);
    }
    for (int i = FObjects.Count() - 1; i >= 0; --i)
        if (Object(i)->Visible() && Object(i)->HitTest(AX, AY))
            return Object(i);
    return nullptr;
}

QByteArray TPIImage::NewName(const QByteArray& AName) const
{
    // Trailing digits become a counter that rises until the name is free among objects: with Box
    // and Box1 taken, Box becomes Box2.
    qsizetype digitsStart = AName.size();
    while (digitsStart > 0 && AName.at(digitsStart - 1) >= '0' && AName.at(digitsStart - 1) <= '9')
        --digitsStart;
    const QByteArray base = AName.left(digitsStart);
    qint64 counter = AName.mid(digitsStart).toLongLong();
    while (true) {
        const QByteArray candidate = counter == 0 ? base : base + QByteArray::number(counter);
        if (FObjects.IndexOf(candidate) < 0)
            return candidate;
        ++counter;
    }
}

QPoint TPIImage::RequiredDimensions() const
{
    // Starts at 0,0, so the result is never negative and stays 0,0 with no visible objects.
    QPoint point(0, 0);
    for (int i = 0; i < FObjects.Count(); ++i) {
        if (!Object(i)->Visible())
            continue;
        const TRect bounds = Object(i)->Bounds();
        point = QPoint(qMax(point.x(), bounds.Right), qMax(point.y(), bounds.Bottom));
    }
    return point;
}

QPoint TPIImage::TopLeftPoint() const
{
    // Starts at the picture size, which it returns when no object is visible.
    QPoint point(FWidth, FHeight);
    for (int i = 0; i < FObjects.Count(); ++i) {
        if (!Object(i)->Visible())
            continue;
        const TRect bounds = Object(i)->Bounds();
        point = QPoint(qMin(point.x(), bounds.Left), qMin(point.y(), bounds.Top));
    }
    return point;
}

void TPIImage::Repaint()
{
    // Skipped entirely while FPaintLock is positive.
    if (FPaintLock > 0)
        return;
    const TCursor previousCursor = GetScreenCursor();
    SetScreenCursor(crHourGlass);
    // Sends the final 100 percent and restores the cursor on both normal and exceptional exit.
    const auto finish = [&] {
        Progress(100, true);
        SetScreenCursor(previousCursor);
    };
    Progress(0, false);
    try {
        // A canvas beyond the picture limits stays empty rather than taking the memory.
        PaintDIB.SetSize(PIPictureSizeAllowed(FWidth, FHeight) ? FWidth : 0, FHeight);
        if (!FTransparent && !PaintDIB.IsEmpty()) {
            const qint32 color = gfx::colorToRGB(FBackgroundcolor);
            // The colour's low byte is red, so it is split into qRgba's arguments, with alpha 0.
            PaintDIB.DIB().fill(qRgba(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF, 0));
        }
        const int count = FObjects.Count();
        for (int i = 0; i < count; ++i) {
            if (!Object(i)->Visible())
                continue;
            // Painted in list order, so later objects cover earlier ones.
            Object(i)->PaintToParent(PaintDIB, 0, 0);
            Progress(quint16(delphi::MulDiv(100, i + 1, count)), false);
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TPIImage::PaintHotspots(QPainter& APainter, int AZoom) const
{
    if (FHotspots.Count() == 0 || !FHotspotsVisible)
        return;
    APainter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    APainter.setBrush(Qt::NoBrush);
    // Scales by percent: an edge at 30 with zoom 150 lands at 45.
    const auto zoomed = [AZoom](int AEdge) {
        return AZoom == 100 ? AEdge : int(delphi::Round(AEdge * AZoom / 100.0));
    };
    for (int i = 0; i < FHotspots.Count(); ++i) {
        const TPIHotspot* hotspot = Hotspot(i);
        const TRect rect(zoomed(hotspot->Left()), zoomed(hotspot->Top()),
                         zoomed(hotspot->Left() + hotspot->Width()),
                         zoomed(hotspot->Top() + hotspot->Height()));
        // The outline covers the rectangle's pixels, right and bottom edges excluded.
        APainter.drawRect(rect.Left, rect.Top, rect.Width() - 1, rect.Height() - 1);
    }
    // Leaves a solid brush and a solid pen of the same colour and width for the caller's next
    // drawing.
    APainter.setBrush(Qt::SolidPattern);
    QPen pen = APainter.pen();
    pen.setStyle(Qt::SolidLine);
    APainter.setPen(pen);
}
