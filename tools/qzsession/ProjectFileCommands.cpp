/*
 * Implements qzsession find-file, verify-links, preview and add-files, each over a project opened
 * through a TQZXmlDAL store. The first three open it read-only. find-file reports a search-path
 * lookup and, for picture names, the picture it loads. verify-links and preview fetch a topic's
 * bytes through TopicBytes; verify-links then lists every object with its validity, and preview
 * renders the topic into a PNG. add-files opens the project writable, adds the given files to the
 * search path and saves.
 */
#include "tools/qzsession/ProjectFileCommands.h"

#include "core/QZFileInterfaces.h"
#include "core/delphi/MemoryStream.h"
#include "formats/QZPictureFiles.h"
#include "gfx/TPicture.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZXmlDAL.h"
#include "shell/QZLinkVerification.h"
#include "shell/QZProjectFileLookup.h"
#include "shell/QZProjectPictures.h"
#include "shell/QZRichPreview.h"
#include "shell/QZSearchPathMaintenance.h"
#include "shell/QZTopicReading.h"
#include "topic/QZLink.h"
#include "topic/QZLinkRef.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <optional>

namespace {

bool Open(TQZXmlDAL& AStore, const QString& AFileName, TQZProjectOpenFlags AFlags, QTextStream& err)
{
    // Opens by absolute path; any result but qzrcOk prints the store's LastError and returns
    // false.
    if (AStore.ProjectOpen(QFileInfo(AFileName).absoluteFilePath(), AFlags, QString()) == qzrcOk)
        return true;
    err << "qzsession: " << AStore.LastError() << '\n';
    return false;
}

std::optional<QByteArray> TopicBytes(TQZXmlDAL& AStore, const QString& ATopicID, QTextStream& err)
{
    IQZFile* file = AStore.Project().GetTopicFile(ATopicID);
    std::unique_ptr<delphi::TStream> stream;
    // A null file, a file that does not exist, a failing data stream or a null stream are all
    // reported alike as a missing topic.
    if (!file || !file->GetFileExists() || file->GetDataStream(stream, qzrmVirtualized) != qzrcOk ||
        !stream) {
        err << "qzsession: no topic " << ATopicID << '\n';
        return std::nullopt;
    }
    // Rewinds before ReadAll so the bytes start at the beginning of the stream.
    stream->SetPosition(0);
    return stream->ReadAll();
}

int FindFile(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    TQZXmlDAL store;
    if (!Open(store, arguments[0], {qzofReadOnly}, err))
        return 1;
    const QString name = arguments[1];
    // The optional third argument is the default; QStringList::value gives an empty string when it
    // is absent.
    out << "found: " << FindFileInSearchPath(store, name, arguments.value(2)) << '\n';
    // Only names with a known image file kind go on to load a picture; any other name stops after
    // the "found" line with exit 0.
    if (GetImageFileKind(name) == ifkUnknown)
        return 0;
    TPicture picture;
    QString source = name;
    // source starts as the requested name and is printed as it stands after the load.
    if (LoadPictureFromProject(&store, picture, source))
        out << "picture: " << source << ' ' << picture.Width() << 'x' << picture.Height() << '\n';
    else
        out << "picture: none\n";
    return 0;
}

QString KindName(TQZObjectType AKind)
{
    switch (AKind) {
    case otTopicLink:
        return QStringLiteral("topic-link");
    case otPicture:
        return QStringLiteral("picture");
    case otVideo:
        return QStringLiteral("video");
    case otIfdef:
        return QStringLiteral("conditional");
    case otEmbeddedTopic:
        return QStringLiteral("snippet");
    case otToggle:
        return QStringLiteral("toggle");
    default:
        // Kinds without a name print as "kind-N", where N is the enum's integer value.
        return QStringLiteral("kind-%1").arg(int(AKind));
    }
}

// What the object points at: its target, its builds, its ID.
QString Subject(TQZLinkRef& ALink)
{
    // Conditionals give their link data text with whitespace simplified, or an empty string
    // without a link. Toggles give their ID, videos their MOVIE value and every other kind its T
    // value.
    switch (ALink.ObjectType()) {
    case otIfdef:
        return ALink.Link() ? ALink.Link()->Data.Text().simplified() : QString();
    case otToggle:
        return ALink.ID();
    case otVideo:
        return ALink.DataValue(QStringLiteral("MOVIE"));
    default:
        return ALink.DataValue(QStringLiteral("T"));
    }
}

int VerifyLinks(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    TQZXmlDAL store;
    if (!Open(store, arguments[0], {qzofReadOnly}, err))
        return 1;
    const QString topicID = arguments[1];
    const std::optional<QByteArray> bytes = TopicBytes(store, topicID, err);
    if (!bytes)
        return 1;
    std::unique_ptr<TQZRichPREVIEW> view = TQZRichPREVIEW::CreateWithDAL(nullptr, &store);
    TQZTopicDocument& document = view->Document();
    // The handler runs when document.VerifyLinks checks each link. It holds store by reference and
    // topicID by value, and acts only when the sender is a TQZTopicDocument.
    document.OnVerifyLink = [&store, topicID](QObject* Sender, rv::TCustomRVItemInfo* Item, bool& Valid) {
        if (auto* sender = qobject_cast<TQZTopicDocument*>(Sender))
            VerifyLinkTarget(store, *sender, *Item, Valid, true, topicID);
    };
    delphi::TMemoryStream stream(*bytes);
    if (!ReadTopicTitleAndKeywords(stream, *view)) {
        err << "qzsession: cannot read topic " << topicID << '\n';
        return 1;
    }
    ApplyProjectStyles(store, document);
    // Links are verified after the topic has been read and the project styles applied, so the
    // listing below reflects those checks.
    document.VerifyLinks();
    const int count = document.LinkCount();
    for (int i = 0; i < count; ++i) {
        // Each line holds the kind, the subject and valid or invalid, then one word per hotspot.
        // For snippets it adds "control", or the current picture's size when that picture is not
        // empty.
        TQZLinkRef link(*document.Links(i));
        out << KindName(link.ObjectType()) << ' ' << Subject(link) << ' '
            << (link.IsValidLink() ? "valid" : "invalid");
        if (const TQZLink* object = link.Link(); object && object->Hotspots) {
            for (const auto& hotspot : *object->Hotspots)
                out << (hotspot->IsValidHotspot ? " hotspot-valid" : " hotspot-invalid");
        }
        if (const TQZLink* object = link.Link(); object && object->ObjectType() == otEmbeddedTopic) {
            if (object->Control)
                out << " control";
            else if (const TPicture* picture = object->CurrentPicture(); picture && !picture->Empty())
                out << " picture " << picture->Width() << 'x' << picture->Height();
        }
        out << '\n';
    }
    return 0;
}

int Preview(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    TQZXmlDAL store;
    if (!Open(store, arguments[0], {qzofReadOnly}, err))
        return 1;
    const std::optional<QByteArray> bytes = TopicBytes(store, arguments[1], err);
    if (!bytes)
        return 1;
    delphi::TMemoryStream stream(*bytes);
    QPicture picture;
    RenderTopicPreviewPicture(&store, stream, picture);
    // The bounding rectangle need not start at the origin. Drawing at minus its top-left moves the
    // content to the image corner: bounds at (10,20) with size 300x400 give a 300x400 image filled
    // from (0,0).
    const QRect bounds = picture.boundingRect();
    QImage image(bounds.size(), QImage::Format_RGB32);
    // The RGB32 image starts uninitialized, so it is filled white before drawing.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawPicture(-bounds.topLeft(), picture);
    painter.end();
    // The file is always written as PNG, whatever its extension.
    if (!image.save(arguments[2], "PNG")) {
        err << "qzsession: cannot write " << arguments[2] << '\n';
        return 1;
    }
    out << arguments[2] << ' ' << image.width() << 'x' << image.height() << '\n';
    return 0;
}

int AddFiles(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    TQZXmlDAL store;
    // Empty open flags, unlike the read-only commands, because this command saves the project.
    if (!Open(store, arguments[0], {}, err))
        return 1;
    QStringList files;
    // Every argument after the project becomes an absolute path; they are joined with CRLF into
    // one string for EnsureFilesInSearchPath.
    for (const QString& file : arguments.mid(1))
        files << QFileInfo(file).absoluteFilePath();
    QString result;
    EnsureFilesInSearchPath(store, files.join(QStringLiteral("\r\n")), false, result, false);
    // A failed save exits 1 with the store's LastError, and the result text is not printed.
    if (store.ProjectSave(false) != qzrcOk) {
        err << "qzsession: " << store.LastError() << '\n';
        return 1;
    }
    // Prints the result text, then the SEARCHPATH key stored under PROJECT after the save.
    out << result << '\n'
        << "SEARCHPATH="
        << store.Project().GetAdminKey(QStringLiteral("PROJECT"), QStringLiteral("SEARCHPATH"), {}) << '\n';
    return 0;
}

// The maximum of 64 arguments allows the project plus up to 63 files.
const Command kProjectFileCommands[] = {
    {"find-file", "<project> <name> [<default>]   the file a topic names, and the picture it loads", 2, 3,
     FindFile},
    {"verify-links", "<project> <topic-id>   each object's kind, target and validity", 2, 2, VerifyLinks},
    {"preview", "<project> <topic-id> <out.png>   the topic drawn as a page picture", 3, 3, Preview},
    {"add-files", "<project> <file>...   the files' folder joins the search path (no question)", 2, 64,
     AddFiles},
};

} // namespace

std::span<const Command> ProjectFileCommands()
{
    return kProjectFileCommands;
}
