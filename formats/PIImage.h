#pragma once

#include "core/BRKAnsiStrings.h"
#include "core/QZStreamClasses.h"
#include "formats/PIDIBData.h"
#include "formats/PIObjects.h"

#include <QPoint>
#include <functional>

class QPainter;

// The format version that files are written with; a file of a higher one is refused.
constexpr quint8 PIFileVersion = 1;
constexpr bool PIDefaultTransparent = false;

// The integer parameters' list as records store it: "Params.Strings", 8-bit lines.
class TPIParamsStream : public TStreamObject
{
public:
    explicit TPIParamsStream(TAnsiStringList& AParams) : FParams(AParams) {}
    const TStreamProperties& StreamProperties() const override;

private:
    TAnsiStringList& FParams;
};

// A screenshot-editor image: canvas size, background, drawing objects in painting order
// (first = bottom), hotspots, integer parameters and the composite PaintDIB. Its file form
// (".ipp") is a version byte, the image record, the hotspot records and the object records.
class TPIImage : public TStreamComponent
{
public:
    // Progress of repainting and saving.
    using TPIProgressEvent = std::function<void(TPIImage* Sender, quint16 Percent, bool Finished)>;
    using TNotifyEvent = std::function<void(TPIImage* Sender)>;

    TPIImage(int AWidth, int AHeight);
    ~TPIImage() override;

    QByteArray StreamClassName() const override { return "TPIImage"; }
    const TStreamProperties& StreamProperties() const override;

    TDIBData PaintDIB;
    const TDIBData& BackgroundDIB() const { return FBackgroundDIB; }
    // Copies the picture in; null empties it.
    void SetBackgroundDIB(const TDIBData* AValue);
    qint32 Backgroundcolor() const { return FBackgroundcolor; }
    void SetBackgroundcolor(qint32 AValue);
    bool HotspotsVisible() const { return FHotspotsVisible; }
    void SetHotspotsVisible(bool AValue);
    int Width() const { return FWidth; }
    void SetWidth(int AValue);
    int Height() const { return FHeight; }
    void SetHeight(int AValue);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool AValue);
    // "Section.Key=value" lines.
    TAnsiStringList Params;

    bool Changed() const { return FChanged; }
    void SetChanged() { FChanged = true; }

    TNotifyEvent OnSizeChanged;
    TNotifyEvent OnListChanged;
    TPIProgressEvent OnPaintUpdate;

    void SaveToStream(delphi::TStream& AStream);
    // Raises "Invalid image file" for a newer version and lets errors of the image record and
    // the hotspot part through; a failure among the objects keeps those read so far.
    void LoadFromStream(delphi::TStream& AStream, bool AReadHotspots, bool AReadObjects);

    bool HasTextObjects() const;
    // The texts of texts, callouts and buttons as an XML file for translation.
    bool SaveTextToXML(const QString& AFileName) const;
    // The number of objects whose text the file named; -1 for another root element.
    int LoadTextFromXML(const QString& AFileName);

    int GetIntParam(const QByteArray& ASection, const QByteArray& AKey, int ADefVal) const;
    void SetIntParam(const QByteArray& ASection, const QByteArray& AKey, int AVal);

    void BeginUpdate() { ++FPaintLock; }
    // Never below 0; does not repaint.
    void EndUpdate() { FPaintLock = qMax(0, FPaintLock - 1); }

    // The image takes ownership. Hotspots go to the hotspot list, the rest to the objects.
    void AddObject(const QByteArray& AName, TPIBase* AObject);
    void InsertObject(const QByteArray& AName, TPIBase* AObject, int AIndex);
    void DeleteObject(TPIBase* AObject);
    int GetObjectIndex(const TPIBase* AObject) const;
    TPIBase* ObjectFromID(int AID) const;
    TPIBase* GetObjectAt(int AX, int AY) const;
    QByteArray NewName(const QByteArray& AName) const;
    int NewObjectID();

    int ObjectCount() const { return FObjects.Count(); }
    TPIBase* Object(int AIndex) const { return static_cast<TPIBase*>(FObjects.Objects(AIndex)); }
    QByteArray ObjectName(int AIndex) const { return FObjects.Get(AIndex); }
    int HotspotCount() const { return FHotspots.Count(); }
    TPIHotspot* Hotspot(int AIndex) const { return static_cast<TPIHotspot*>(FHotspots.Objects(AIndex)); }

    QPoint RequiredDimensions() const;
    QPoint TopLeftPoint() const;
    // Rebuilds PaintDIB from the background and the visible objects.
    void Repaint();
    // The hotspots' rectangles, dotted, at a zoom in percent.
    void PaintHotspots(QPainter& APainter, int AZoom) const;

private:
    void Progress(quint16 APercent, bool AFinished);
    void ReadObjectPart(delphi::TStream& AStream, bool AAsObjects);
    void AdoptLoaded(std::unique_ptr<TStreamComponent> AComponent, bool AAsObject);
    void ListChanged();

    TDIBData FBackgroundDIB;
    qint32 FBackgroundcolor = 0xFFFFFF;
    bool FHotspotsVisible = true;
    int FWidth;
    int FHeight;
    TPIParamsStream FParamsStream{Params};
    TAnsiStringList FObjects;
    TAnsiStringList FHotspots;
    bool FTransparent = PIDefaultTransparent;
    int FPaintLock = 0;
    bool FChanged = true;
    int FCounter = 0;
};
