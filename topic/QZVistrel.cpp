/*
 * Reads a Vistrel package as a zip archive held in memory. The stream is read whole, and TPackage
 * opens it with libzip and hands out entries by name while counting what was unpacked against the
 * size caps. ReadVistrelPackageStream then loads, as asked, the preview picture, the settings of
 * image.xml and the slide previews, in that order. Every failure inside is thrown as
 * std::runtime_error and caught at the top, so callers see only a boolean.
 */
#include "topic/QZVistrel.h"

#include "core/delphi/FileStream.h"
#include "core/delphi/StringList.h"
#include "gfx/TPicture.h"
#include "project/xml/XmlTokenizer.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <memory>
#include <optional>
#include <zip.h>

namespace {

// What one entry and all entries together may unpack to.
constexpr zip_uint64_t MaxEntrySize = 16 * 1024 * 1024;
// Counts every Read on one package, repeated reads of an entry included. Four 16 MiB entries reach
// the cap, and any further non-empty entry throws.
constexpr zip_uint64_t MaxTotalSize = 64 * 1024 * 1024;
// Slides beyond preview100.jpg are not looked for.
constexpr int MaxSlides = 100;

// The config element's attributes, copied into the list in this order after "version".
const char* const ConfigNames[] = {"title",
                                   "description",
                                   "url",
                                   "publisher",
                                   "twittername",
                                   "fallbacktext",
                                   "startwith",
                                   "showcontrols",
                                   "loop",
                                   "enabletaps",
                                   "backusehistory",
                                   "exportshadows",
                                   "defaultanimationduration",
                                   "defaultframeduration",
                                   "autoplayafter",
                                   "htmloutputfile"};

class TPackage
{
public:
    // FBytes keeps the bytes alive: the buffer source is made with freep 0, so it reads them in
    // place without owning them.
    explicit TPackage(const QByteArray& bytes) : FBytes(bytes)
    {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source =
            zip_source_buffer_create(FBytes.constData(), zip_uint64_t(FBytes.size()), 0, &error);
        FArchive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
        // On success the archive owns the source; on failure the source stays with the caller and
        // is freed here. A failed open leaves FArchive null, which IsOpen reports.
        if (source && !FArchive)
            zip_source_free(source);
        zip_error_fini(&error);
    }
    ~TPackage()
    {
        // Closes without writing anything back, which fits a read-only archive.
        if (FArchive)
            zip_discard(FArchive);
    }
    // Copies are forbidden so that one archive is never discarded twice.
    TPackage(const TPackage&) = delete;
    TPackage& operator=(const TPackage&) = delete;

    bool IsOpen() const { return FArchive != nullptr; }
    // Has and Read need an open archive, so callers check IsOpen first.
    bool Has(const char* name) const { return zip_name_locate(FArchive, name, 0) >= 0; }

    // The entry's bytes; throws when it is damaged or too large.
    QByteArray Read(const char* name)
    {
        const zip_int64_t index = zip_name_locate(FArchive, name, 0);
        zip_stat_t stat;
        if (index < 0 || zip_stat_index(FArchive, zip_uint64_t(index), 0, &stat) != 0 ||
            !(stat.valid & ZIP_STAT_SIZE))
            throw std::runtime_error("missing entry");
        // Checked against the entry's stated size before unpacking. FTotal grows only after a full
        // read, so a failed entry counts for nothing.
        if (stat.size > MaxEntrySize || FTotal + stat.size > MaxTotalSize)
            throw std::runtime_error("entry too large");
        zip_file_t* file = zip_fopen_index(FArchive, zip_uint64_t(index), 0);
        if (!file)
            throw std::runtime_error("unreadable entry");
        QByteArray data(qsizetype(stat.size), Qt::Uninitialized);
        const zip_int64_t read = zip_fread(file, data.data(), stat.size);
        zip_fclose(file);
        // A short read throws too, so a returned array always holds stat.size bytes.
        if (read < 0 || zip_uint64_t(read) != stat.size)
            throw std::runtime_error("damaged entry");
        FTotal += stat.size;
        return data;
    }

private:
    QByteArray FBytes;
    zip_t* FArchive = nullptr;
    zip_uint64_t FTotal = 0;
};

QImage Decode(const QByteArray& data, const char* format)
{
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer, format);
    QImage image = reader.read();
    // A failed decode is an exception, so the first bad picture ends the whole read.
    if (image.isNull())
        throw std::runtime_error("bad picture");
    return image;
}

QString AttributeOf(const xml::Tokenizer& tokenizer, const char* name)
{
    const auto& attributes = tokenizer.attributes();
    // The first attribute of that name not marked removed. When there is none, the empty result is
    // then skipped by SetValue.
    for (std::size_t index = 0; index < attributes.size(); ++index)
        if (!attributes[index].removed && attributes[index].name == QByteArrayView(name))
            return tokenizer.attributeValue(int(index));
    return QString();
}

void SetValue(delphi::TStringList& list, const QString& name, const QString& value)
{
    // Empty values add no line, so an absent attribute leaves the list as it was.
    if (!value.isEmpty())
        list.SetValues(name, value);
}

// "version" of the root element and the settings of the first "config" element.
void ReadDescription(const QByteArray& xmlBytes, delphi::TStringList& list)
{
    xml::Tokenizer tokenizer;
    tokenizer.setInput(xmlBytes);
    // The first start or empty tag is the root; if it is itself "config", it yields both the
    // version and the settings.
    bool root = true;
    while (tokenizer.next()) {
        if (tokenizer.kind() != xml::PieceKind::StartTag && tokenizer.kind() != xml::PieceKind::EmptyTag)
            continue;
        if (root) {
            SetValue(list, QStringLiteral("version"), AttributeOf(tokenizer, "version"));
            root = false;
        }
        if (tokenizer.name() == QByteArrayView("config")) {
            for (const char* name : ConfigNames)
                SetValue(list, QString::fromLatin1(name), AttributeOf(tokenizer, name));
            // Only the first config element is read.
            return;
        }
    }
}

void ReadSlides(TPackage& package, delphi::TStringList& list)
{
    int count = 0;
    for (int slide = 1; slide <= MaxSlides; ++slide) {
        // Slide 1 is preview.jpg, the same entry as the preview picture. Later slides are
        // preview2.jpg, preview3.jpg and so on, and the first missing number ends the series.
        const QByteArray name =
            slide == 1 ? QByteArray("preview.jpg") : "preview" + QByteArray::number(slide) + ".jpg";
        if (!package.Has(name.constData()))
            break;
        // A slide that fails to decode throws out of the loop: slides added before it stay in the
        // list, but no SLIDECOUNT line follows.
        auto image = std::make_unique<QImage>(Decode(package.Read(name.constData()), "jpeg"));
        list.AddObject(QStringLiteral("SLIDE%1").arg(slide), image.release());
        count = slide;
    }
    // The last slide number reached, or 0 when there is no preview.jpg.
    list.Add(QStringLiteral("SLIDECOUNT=%1").arg(count));
}

} // namespace

bool ReadVistrelPackageFile(const QString& FileName, TPicture* Picture, delphi::TStringList* List,
                            bool WithSlides)
{
    try {
        // Any std::exception from opening or reading the file gives false.
        delphi::TFileStream stream(FileName, delphi::fmOpenRead | delphi::fmShareDenyNone);
        return ReadVistrelPackageStream(stream, Picture, List, WithSlides);
    } catch (const std::exception&) {
        return false;
    }
}

bool ReadVistrelPackageStream(delphi::TStream& Stream, TPicture* Picture, delphi::TStringList* List,
                              bool WithSlides)
{
    bool result = false;
    try {
        // The whole stream is read into memory before the archive is opened.
        TPackage package(Stream.ReadAll());
        if (!package.IsOpen())
            return false;
        if (Picture) {
            // The JPEG preview is preferred over the PNG one.
            const char* name = package.Has("preview.jpg")   ? "preview.jpg"
                               : package.Has("preview.png") ? "preview.png"
                                                            : nullptr;
            if (name) {
                const QByteArray data = package.Read(name);
                // Only checks the data: the image is dropped, and a failure throws before Picture
                // is touched.
                Decode(data, qstrcmp(name, "preview.jpg") == 0 ? "jpeg" : "png");
                result = Picture->LoadBitmapFromData(data);
            }
        }
        if (List) {
            if (package.Has("image.xml"))
                ReadDescription(package.Read("image.xml"), *List);
            if (WithSlides)
                ReadSlides(package, *List);
        }
        // True once the archive opened and nothing threw, whether or not a preview was found or
        // loaded.
        return true;
    } catch (const std::exception&) {
        // A damaged package keeps what was read before the damage.
        return result;
    }
}

void FreeVistrelSlides(delphi::TStringList& List)
{
    // Frees only lines starting with "SLIDE" that hold an object, so SLIDECOUNT and lines already
    // freed are passed over. Clearing the object means a second call frees nothing.
    for (int index = 0; index < List.Count(); ++index)
        if (List.Strings(index).startsWith(QLatin1String("SLIDE")) && List.Objects(index)) {
            delete static_cast<QImage*>(List.Objects(index));
            List.PutObject(index, nullptr);
        }
}
