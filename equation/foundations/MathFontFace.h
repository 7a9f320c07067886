#pragma once

#include <QByteArrayView>
#include <QString>
#include <hb.h>

#include <memory>
#include <vector>

// One table of a face, kept alive while it is read.
class TFontTable
{
public:
    explicit TFontTable(hb_blob_t* ABlob = nullptr);
    ~TFontTable();
    TFontTable(const TFontTable&) = delete;
    TFontTable& operator=(const TFontTable&) = delete;

    QByteArrayView Data() const;
    bool IsEmpty() const { return Data().isEmpty(); }

private:
    hb_blob_t* FBlob;
};

// The HarfBuzz face of one font file. Faces are shared: one per file and face index for
// as long as anyone holds it, so every size of a font reads the same tables.
class TMathFontFace
{
public:
    // The face of a file; null when the file cannot be read or is not a font.
    static std::shared_ptr<const TMathFontFace> Open(const QString& AFile, int AIndex = 0);
    // The face of an installed family found by exact name; null when not installed.
    static std::shared_ptr<const TMathFontFace> OpenFamily(const QString& AFamily);
    // A face of font data in memory (copied), shared with no one; null when it is no font.
    static std::shared_ptr<const TMathFontFace> FromData(QByteArrayView AData, int AIndex = 0);

    ~TMathFontFace();
    TMathFontFace(const TMathFontFace&) = delete;
    TMathFontFace& operator=(const TMathFontFace&) = delete;

    hb_face_t* Face() const { return FFace; }
    const QString& File() const { return FFile; }
    int UnitsPerEm() const;
    int GlyphCount() const;
    TFontTable Table(hb_tag_t ATag) const;
    bool HasTable(hb_tag_t ATag) const;
    // The covered code points in ascending order.
    std::vector<hb_codepoint_t> CollectUnicodes() const;

private:
    TMathFontFace(hb_face_t* AFace, const QString& AFile);

    hb_face_t* FFace;
    QString FFile;
};
