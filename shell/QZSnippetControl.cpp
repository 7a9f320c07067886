/*
 * Finds the content an embedded item points to and gives it a display. FindSnippet picks where to
 * read by the source and returns the bytes with a file name; LoadSnippet chooses the display by
 * that name's extension. A PDF becomes a rendered page in the item's temporary picture; other
 * content is read into an off-screen topic control set up like the host's, which the item then
 * owns.
 */
#include "shell/QZSnippetControl.h"

#include "core/QZStrUtils.h"
#include "core/delphi/MemoryStream.h"
#include "core/uQZCommonFiles.h"
#include "core/uQZCommonText.h"
#include "gfx/TBitmapGraphic.h"
#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZRepositoryManager.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "richtext/model/RVLayout.h"
#include "richtext/model/RVStyle.h"
#include "shell/QZAppUtils.h"
#include "shell/QZPdfSnippet.h"
#include "shell/QZProjectFileLookup.h"
#include "shell/QZTopicReading.h"
#include "topic/QZLink.h"
#include "topic/QZRVImporter.h"
#include "topic/view/QZRichView.h"
#include "topic/view/QZRichViewLinkControl.h"

#include <optional>

namespace {

struct TSnippetContent
{
    // Read from a file, a baggage file or a topic stream; HTML content is read again from FileName
    // instead.
    QByteArray Data;
    // The file read, or the topic's file name in its project.
    QString FileName;
};

bool HasExtension(const QString& AFileName, std::initializer_list<const char*> AExtensions)
{
    // The candidates carry their dot, as the lowered extension is compared whole: "Page.HTM"
    // matches ".htm".
    const QString extension = ExtractFileExtEx(AFileName).toLower();
    for (const char* candidate : AExtensions) {
        if (extension == QLatin1String(candidate))
            return true;
    }
    return false;
}

std::optional<TSnippetContent> ReadBaggageSnippet(TQZDataAbstractionLayer& ADAL, const QString& ATarget)
{
    std::unique_ptr<delphi::TStream> stream;
    if (ADAL.ReadBaggageFileStream(ATarget, stream) != qzrcOk || !stream)
        return std::nullopt;
    // Rewinds first, so the whole stream is returned.
    stream->SetPosition(0);
    return TSnippetContent{stream->ReadAll(), ATarget};
}

// A bare name may be one of the project's own files, as pictures are.
std::optional<TSnippetContent> ReadFileSnippet(TQZDataAbstractionLayer& ADAL, const QString& ATarget)
{
    // A registered baggage name is read from the project first; if that fails, the search path is
    // tried as for any bare name.
    if (ExtractFilePathEx(ATarget).isEmpty() && ADAL.Project().IsBaggageFile(ATarget)) {
        if (auto content = ReadBaggageSnippet(ADAL, ATarget))
            return content;
    }
    const QString path = ExtractFilePathEx(ATarget).isEmpty()
                             ? FindFileInSearchPath(ADAL, ATarget, QString())
                             : ExpandRelativePath(ADAL.Project().ProjectFileName(), ATarget);
    if (path.isEmpty() || !FileExistsSafe(path, false))
        return std::nullopt;
    const std::optional<QByteArray> data = platform::fs::readFile(path);
    if (!data)
        return std::nullopt;
    // The found path, so the HTML importer can load the file from it.
    return TSnippetContent{*data, path};
}

std::optional<TSnippetContent> ReadTopicSnippet(TQZDataAbstractionLayer& ADAL, const QString& ATopicID)
{
    IQZFile* file = ADAL.Project().GetTopicFile(ATopicID);
    if (!file || !file->GetFileExists())
        return std::nullopt;
    std::unique_ptr<delphi::TStream> stream;
    // A file that another user is just writing may fail once.
    if (file->GetDataStream(stream, qzrmVirtualized) != qzrcOk || !stream) {
        if (file->GetDataStream(stream, qzrmVirtualized) != qzrcOk || !stream)
            return std::nullopt;
    }
    stream->SetPosition(0);
    // The topic's file name lets LoadSnippet decide the display by its extension.
    return TSnippetContent{stream->ReadAll(), ADAL.Project().TopicIDToFileName(ATopicID)};
}

TQZDataAbstractionLayer* SnippetRepository(TQZDataAbstractionLayer& ADAL, const QString& ASource)
{
    // No source means the repository of this project; a named source is looked up by name, and
    // null comes back when it is unknown or has no store.
    if (ASource.isEmpty())
        return RepositoryDAL(ADAL);
    TQZRepositoryItem* item = RepositoryManager().FindItem(ASource);
    IQZProjectStore* store = item ? item->Repository() : nullptr;
    return store ? store->DAL() : nullptr;
}

std::optional<TSnippetContent> FindSnippet(TQZDataAbstractionLayer& ADAL, const QString& ASource,
                                           const QString& ATarget)
{
    // File sources never fall back to topics.
    const bool fromFile = ASource.compare(QLatin1String("file"), Qt::CaseInsensitive) == 0;
    if (fromFile)
        return ReadFileSnippet(ADAL, ATarget);
    // Without a source the project's own topic wins; only when it cannot be read is the repository
    // asked.
    if (ASource.isEmpty()) {
        if (auto content = ReadTopicSnippet(ADAL, ATarget))
            return content;
    }
    TQZDataAbstractionLayer* repository = SnippetRepository(ADAL, ASource);
    return repository ? ReadTopicSnippet(*repository, ATarget) : std::nullopt;
}

void ShowPdfPage(TQZLink& ALink, const QByteArray& AData)
{
    QList<qint32> pages;
    ParsePageRanges(ALink.DataValue(QStringLiteral("PAGERANGE")), pages);
    // Only the first number PAGERANGE gives is shown, or page 1 when it gives none.
    const QImage page = RenderPdfSnippetPage(AData, pages.isEmpty() ? 1 : pages.first());
    if (page.isNull())
        return;
    ALink.CheckPictureNeeded();
    // The item's pictures are replaced by one "*TMP" entry with no file, whose graphic then
    // becomes the rendered page.
    ALink.ClearPictures();
    ALink.SetPictureFile(QStringLiteral("*TMP"), QString());
    if (TPicture* picture = ALink.Picture(QStringLiteral("*TMP")))
        picture->SetGraphic(std::make_unique<TBitmapGraphic>(page));
}

// A control set up like the one that shows the host document.
std::unique_ptr<TQZRichView> MakeSnippetView(TQZTopicDocument& AHost)
{
    auto view = std::make_unique<TQZRichView>();
    view->setAttribute(Qt::WA_DontShowOnScreen);
    TQZTopicDocument& document = view->Document();
    document.StyleMode = AHost.StyleMode;
    document.DisplayMode = AHost.DisplayMode;
    // Modes and handlers come from the host, so the embedded topic draws, loads pictures and
    // checks links as the host does.
    document.IsExporting = AHost.IsExporting;
    document.OnLinkPictureRequest = AHost.OnLinkPictureRequest;
    document.OnVerifyLink = AHost.OnVerifyLink;
    view->Style().OnDrawStyleText = AHost.Style().OnDrawStyleText;
    if (auto* host = qobject_cast<TQZRichView*>(AHost.parent())) {
        view->UpdateDPI(host->DocumentPixelsPerInch());
        // Only a host control gives the DPI and the width; the height of 10 is only a start.
        view->resize(host->Layout().Width(), 10);
    }
    view->SetMargins(QMargins());
    view->SetNoScrollBars(true);
    return view;
}

void ReadInto(TQZDataAbstractionLayer& ADAL, TQZRichView& AView, const TSnippetContent& AContent)
{
    TQZTopicDocument& document = AView.Document();
    if (HasExtension(AContent.FileName, {".html", ".htm", ".xhtml"})) {
        TQZRVImporter importer(&ADAL);
        importer.LoadStyles(ADAL.Project().Styles(), false);
        importer.HTML().LoadFromFile(AContent.FileName);
        // HTML is converted with the project's styles loaded into the importer; a topic is read
        // from the bytes, then styled and checked.
        importer.HTMLtoRVF(document);
        document.ReloadPictures();
    } else {
        delphi::TMemoryStream stream(AContent.Data);
        ReadTopicTitleAndKeywords(stream, AView);
        ApplyProjectStyles(ADAL, document);
        document.VerifyLinks();
    }
    // Layout comes last, after content and styles are in place.
    AView.Format();
}

} // namespace

bool LoadSnippet(TQZDataAbstractionLayer& ADAL, TQZTopicDocument& ADocument, TQZLink& ALink,
                 const QString& ASource, const QString& ATarget)
{
    const std::optional<TSnippetContent> content = FindSnippet(ADAL, ASource, ATarget);
    if (!content)
        return false;
    if (HasExtension(content->FileName, {".pdf"})) {
        ShowPdfPage(ALink, content->Data);
    } else {
        std::unique_ptr<TQZRichView> view = MakeSnippetView(ADocument);
        ReadInto(ADAL, *view, *content);
        // The view moves into the item's control, replacing whatever control it had.
        ALink.Control = std::make_unique<TQZRichViewLinkControl>(std::move(view));
    }
    ALink.UpdateDisplay();
    return true;
}
