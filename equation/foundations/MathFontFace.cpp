/*
 * Wraps HarfBuzz faces and their tables. Open shares one face per file and face index through a
 * weak-pointer map, so a face lives only while someone holds it. FromData builds an unshared face
 * from a copy of the bytes. TFontTable holds a table blob reference and releases it when
 * destroyed.
 */
#include "equation/foundations/MathFontFace.h"

#include "equation/foundations/MathFontLookup.h"

#include <QFile>
#include <QHash>

// Takes over the blob reference; the destructor releases it.
TFontTable::TFontTable(hb_blob_t* ABlob) : FBlob(ABlob) {}

TFontTable::~TFontTable()
{
    hb_blob_destroy(FBlob);
}

QByteArrayView TFontTable::Data() const
{
    if (!FBlob)
        return {};
    unsigned int length = 0;
    const char* data = hb_blob_get_data(FBlob, &length);
    return QByteArrayView(data, length);
}

namespace {

// Open faces by "file#index"; a face leaves when its last holder lets go.
QHash<QString, std::weak_ptr<const TMathFontFace>>& OpenFaces()
{
    static QHash<QString, std::weak_ptr<const TMathFontFace>> faces;
    return faces;
}

} // namespace

TMathFontFace::TMathFontFace(hb_face_t* AFace, const QString& AFile) : FFace(AFace), FFile(AFile) {}

TMathFontFace::~TMathFontFace()
{
    hb_face_destroy(FFace);
}

std::shared_ptr<const TMathFontFace> TMathFontFace::Open(const QString& AFile, int AIndex)
{
    const QString key = AFile + QLatin1Char('#') + QString::number(AIndex);
    auto& faces = OpenFaces();
    // An expired entry gives null here. A new face is then built, and the insert below replaces
    // that entry.
    if (auto found = faces.value(key).lock())
        return found;
    // The _or_fail variant returns null for an unreadable file instead of an empty blob.
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(QFile::encodeName(AFile).constData());
    if (!blob)
        return nullptr;
    const unsigned int faceCount = hb_face_count(blob);
    if (AIndex < 0 || unsigned(AIndex) >= faceCount) {
        hb_blob_destroy(blob);
        return nullptr;
    }
    hb_face_t* face = hb_face_create(blob, unsigned(AIndex));
    // The face keeps its own reference to the blob, so this one is released at once.
    hb_blob_destroy(blob);
    hb_face_make_immutable(face);
    std::shared_ptr<const TMathFontFace> result(new TMathFontFace(face, AFile));
    faces.insert(key, result);
    return result;
}

std::shared_ptr<const TMathFontFace> TMathFontFace::FromData(QByteArrayView AData, int AIndex)
{
    hb_blob_t* blob =
        hb_blob_create(AData.data(), unsigned(AData.size()), HB_MEMORY_MODE_DUPLICATE, nullptr, nullptr);
    if (AIndex < 0 || unsigned(AIndex) >= hb_face_count(blob)) {
        hb_blob_destroy(blob);
        return nullptr;
    }
    hb_face_t* face = hb_face_create(blob, unsigned(AIndex));
    hb_blob_destroy(blob);
    hb_face_make_immutable(face);
    return std::shared_ptr<const TMathFontFace>(new TMathFontFace(face, QString()));
}

std::shared_ptr<const TMathFontFace> TMathFontFace::OpenFamily(const QString& AFamily)
{
    const auto ref = FindFontFile(AFamily);
    return ref ? Open(ref->File, ref->Index) : nullptr;
}

int TMathFontFace::UnitsPerEm() const
{
    return int(hb_face_get_upem(FFace));
}

int TMathFontFace::GlyphCount() const
{
    return int(hb_face_get_glyph_count(FFace));
}

TFontTable TMathFontFace::Table(hb_tag_t ATag) const
{
    // A table the face lacks comes back as an empty blob, which HasTable counts as absent.
    return TFontTable(hb_face_reference_table(FFace, ATag));
}

bool TMathFontFace::HasTable(hb_tag_t ATag) const
{
    return !Table(ATag).IsEmpty();
}

std::vector<hb_codepoint_t> TMathFontFace::CollectUnicodes() const
{
    hb_set_t* set = hb_set_create();
    hb_face_collect_unicodes(FFace, set);
    std::vector<hb_codepoint_t> result;
    result.reserve(hb_set_get_population(set));
    // Starting from HB_SET_VALUE_INVALID, hb_set_next visits every member in ascending order.
    hb_codepoint_t cp = HB_SET_VALUE_INVALID;
    while (hb_set_next(set, &cp))
        result.push_back(cp);
    hb_set_destroy(set);
    return result;
}
