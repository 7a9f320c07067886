/*
 * Classifies a video source as a service address, another web address, a Vistrel package or a
 * local file, pulls the video identifier out of service addresses, and turns sources into service
 * URLs or HTML player markup. GetMediaFormat and GetVideoFormat pick the case. ExtractVideoID
 * feeds BuildVideoURL, and BuildVideoHTMLCode chooses a markup template by GetVideoFormat. Every
 * template places the player absolutely at the top left, stretched to full width and height, with
 * Width and Height as its nominal size. Host and key matching ignores letter case.
 */
#include "topic/QZVideoReference.h"

#include "core/QZStrUtils.h"
#include "core/delphi/Format.h"
#include "core/uQZCommonFiles.h"

namespace {

// Matched against the lowercased source, so these fragments must stay lowercase.
const QString YoutubeSite = QStringLiteral("youtube.com/");
const QString YoutubeShort = QStringLiteral("youtu.be/");
const QString VimeoSite = QStringLiteral("vimeo.com/");
const QString PreziSite = QStringLiteral("prezi.com/");
// Bases of the addresses BuildVideoURL builds; they have no trailing slash, and each path adds its
// own.
const QString YoutubeHost = QStringLiteral("https://www.youtube.com");
const QString VimeoHost = QStringLiteral("https://vimeo.com");
const QString VimeoPlayerHost = QStringLiteral("https://player.vimeo.com");
const QString PreziHost = QStringLiteral("https://prezi.com");
// Width and height of the style attribute in every template.
const QString Full = QStringLiteral("100%");

bool Contains(const QString& text, const QString& part)
{
    return text.contains(part, Qt::CaseInsensitive);
}

// Drops everything up to and including the first occurrence of part.
QString After(const QString& text, const QString& part)
{
    // Without the part, the text comes back whole: After("id=5", "v=") gives "id=5".
    const qsizetype at = text.indexOf(part, 0, Qt::CaseInsensitive);
    return at < 0 ? text : text.mid(at + part.size());
}

QString CutBefore(const QString& text, QChar c)
{
    // Text before the first c, or all of it when there is none.
    const qsizetype at = text.indexOf(c);
    return at < 0 ? text : text.left(at);
}

// Keeps a final "/" unless DropFinalSlash.
QString LastPart(QString text, bool DropFinalSlash)
{
    for (qsizetype slash = text.indexOf(QLatin1Char('/')); slash >= 0;
         slash = text.indexOf(QLatin1Char('/'))) {
        if (!DropFinalSlash && slash == text.size() - 1)
            break;
        text = text.mid(slash + 1);
    }
    return text;
}

QString CutQuery(QString text)
{
    // Each cut keeps the text before its character, so the result ends before the earliest of the
    // three, whatever the order: "xyz&t=1#a" gives "xyz".
    for (const QChar c : {QLatin1Char('&'), QLatin1Char('?'), QLatin1Char('#')})
        text = CutBefore(text, c);
    return text;
}

// The spelled-out form, used by Flash and object params.
QString Word(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The 0/1 form, used by embed attributes and Prezi URL switches.
QString Digit(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// Title and source go into double-quoted attributes; "&" stays, as service addresses
// already carry "&amp;".
QString AttributeText(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    escaped.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    escaped.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return escaped;
}

bool IsWebPlayerAddress(const QString& source)
{
    // A leading "//" is a scheme-relative address and is accepted as it is.
    return source.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           source.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ||
           source.startsWith(QLatin1String("//"));
}

// delphi::Format fills the placeholders in order, so the list must match the template one for one:
// data, size, the two style extents and the title attribute, then movie and loop, then the embed's
// repeat of source, size and loop.
QString FlashCode(const QString& F, const QString& T, const QString& L, int W, int H)
{
    return delphi::Format(
        QStringLiteral(
            "<object type=\"application/x-shockwave-flash\" data=\"%s\" width=\"%d\" height=\"%d\" "
            "style=\"top:0;left:0;width:%s;height:%s;position:absolute\"%s>\r\n"
            "  <param name=\"clsid\" value=\"D27CDB6E-AE6D-11cf-96B8-444553540000\" />\r\n"
            "  <param name=\"movie\" value=\"%s\" />\r\n"
            "  <param name=\"quality\" value=\"high\" />\r\n"
            "  <param name=\"bgcolor\" value=\"#FFFFFF\" />\r\n"
            "  <param name=\"loop\" value=\"%s\" />\r\n"
            "  <embed src=\"%s\" quality=\"high\" bgcolor=\"#FFFFFF\" width=\"%d\" height=\"%d\" "
            "loop=\"%s\" type=\"application/x-shockwave-flash\" />\r\n"
            "</object>"),
        {F, W, H, Full, Full, T, F, L, F, W, H, L});
}

QString MP4Code(const QString& F, const QString& M, int W, int H, bool Autoplay, bool ShowControls, bool Loop)
{
    // Bare HTML boolean words. They are trimmed below so the last one leaves no trailing blank;
    // with none set, the tag gets only a blank before ">".
    QString attributes;
    if (ShowControls)
        attributes += QLatin1String("controls ");
    if (Autoplay)
        attributes += QLatin1String("autoplay ");
    if (Loop)
        attributes += QLatin1String("loop ");
    return delphi::Format(QStringLiteral("<video width=\"%d\" height=\"%d\" "
                                         "style=\"top:0;left:0;width:%s;height:%s;position:absolute\" %s>\r\n"
                                         "    <source src=\"%s\" type=\"%s\">\r\n"
                                         "</video>"),
                          {W, H, Full, Full, attributes.trimmed(), F, M});
}

QString PlayerCode(const QString& F, const QString& T, const QString& M, int W, int H, bool Autoplay,
                   bool ShowControls, bool Loop)
{
    // The object's params take "true"/"false", and the embed's attributes take "1"/"0". The inner
    // video element always shows controls, whatever ShowControls says.
    const QString A = Word(Autoplay), S = Word(ShowControls), L = Word(Loop);
    const QString a = Digit(Autoplay), s = Digit(ShowControls), l = Digit(Loop);
    return delphi::Format(
        QStringLiteral(
            "<object width=\"%d\" height=\"%d\" style=\"top:0;left:0;width:%s;height:%s;position:absolute\" "
            "type=\"%s\" data=\"%s\"%s>\r\n"
            "        <param name=\"src\" value=\"%s\" />\r\n"
            "        <param name=\"filename\" value=\"%s\" />\r\n"
            "        <param name=\"autostart\" value=\"%s\" />\r\n"
            "        <param name=\"autoplay\" value=\"%s\" />\r\n"
            "        <param name=\"showcontrols\" value=\"%s\" />\r\n"
            "        <param name=\"controller\" value=\"%s\" />\r\n"
            "        <param name=\"loop\" value=\"%s\" />\r\n"
            "    <video style=\"width:%s;height:%s\" controls>\r\n"
            "        <source src=\"%s\" type=\"%s\">\r\n"
            "        <embed type=\"%s\" width=\"%d\" height=\"%d\" src=\"%s\" autostart=\"%s\" "
            "autoplay=\"%s\" "
            "showcontrols=\"%s\" controller=\"%s\" loop=\"%s\" />\r\n"
            "    </video>\r\n"
            "</object>"),
        {W, H, Full, Full, M, F, T, F, F, A, A, S, S, L, Full, Full, F, M, M, W, H, F, a, a, s, s, l});
}

} // namespace

TQZMediaFormat GetMediaFormat(const QString& Source)
{
    // A "//" or a "?" anywhere makes the source a web address, and only then are service hosts
    // looked for. So "youtu.be/x?t=1" is mfYoutube, while "youtu.be/x" falls through to the
    // extension test.
    if (Source.contains(QLatin1String("//")) || Source.contains(QLatin1Char('?'))) {
        const QString lower = Source.toLower();
        if (lower.contains(YoutubeSite) || lower.contains(YoutubeShort))
            return mfYoutube;
        if (lower.contains(VimeoSite))
            return mfVimeo;
        if (lower.contains(PreziSite))
            return mfPrezi;
        return mfWebCustom;
    }
    // Compared with its dot and without regard to case; any other extension, or none, gives
    // mfLocal.
    return ExtractFileExtEx(Source).toLower() == QLatin1String(".vistrel") ? mfVistrel : mfLocal;
}

TQZRVVideoFormat GetVideoFormat(const QString& Source, bool AsMediaPlayer)
{
    // Only "//" marks web video here; unlike GetMediaFormat, a "?" alone does not.
    if (Source.contains(QLatin1String("//")))
        return foWebVideo;
    const QString ext = ExtractFileExtEx(Source).toLower();
    if (ext.isEmpty())
        return foUnknown;
    // The lists are tried in this order and the first substring hit wins, so ".mp" lands in the
    // media player list through "*.mpg". MP4 files go to the MP4 template unless AsMediaPlayer
    // sends them to the generic player.
    const struct
    {
        const char* list;
        TQZRVVideoFormat format;
    } players[] = {
        {"*.wmv;*.avi;*.mpg;*.mpeg", foMediaPlayer},
        {"*.swf;*.flv", foFlash},
        {"*.mov", foQuickTime},
        {"*.rm;*.ram", foRealPlayer},
        {"*.vistrel", foVistrel},
        {"*.m4v;*.mp4", AsMediaPlayer ? foMediaPlayer : foMP4},
    };
    for (const auto& player : players)
        if (QString::fromLatin1(player.list).contains(ext))
            return player.format;
    return foUnknown;
}

QString ExtractVideoID(const QString& Source, TQZMediaFormat Format)
{
    switch (Format) {
    case mfYoutube: {
        // A source without the host is taken as an identifier already and returned as it is.
        if (!Contains(Source, QStringLiteral("youtu")))
            return Source;
        QString id = LastPart(Source, false);
        if (Contains(id, QStringLiteral("v=")))
            id = After(id, QStringLiteral("v="));
        return CutQuery(id);
    }
    case mfVimeo:
        return Contains(Source, QStringLiteral("vimeo")) ? CutQuery(LastPart(Source, false)) : Source;
    case mfPrezi: {
        if (!Contains(Source, QStringLiteral("prezi")))
            return Source;
        QString id = Source;
        if (Contains(id, QStringLiteral("embed/")))
            id = After(id, QStringLiteral("embed/"));
        else if (Contains(id, PreziSite))
            id = After(id, PreziSite);
        return CutBefore(id, QLatin1Char('/'));
    }
    case mfWebCustom: {
        const QString id = LastPart(Source, true);
        return id.isEmpty() ? QString(Source).replace(QLatin1Char('/'), QLatin1Char('-')) : id;
    }
    default:
        return Source;
    }
}

QString BuildVideoURL(const QString& Source, TQZMediaFormat Format, bool WatchForm, bool Embed, bool Autoplay,
                      bool ShowControls)
{
    const QString id = ExtractVideoID(Source, Format);
    switch (Format) {
    case mfYoutube:
        if (Embed)
            return YoutubeHost + QLatin1String("/embed/") + id + QLatin1String("?showinfo=0") +
                   (Autoplay ? QLatin1String("&autoplay=1") : QLatin1String()) +
                   (ShowControls ? QLatin1String() : QLatin1String("&controls=0")) + QLatin1String("&rel=0");
        if (WatchForm)
            return YoutubeHost + QLatin1String("/watch?v=") + id + QLatin1String("&rel=0");
        return YoutubeHost + QLatin1String("/v/") + id + QLatin1String("?rel=0");
    case mfVimeo:
        // Only autoplay reaches a Vimeo player address; the page address takes no option.
        if (Embed)
            return VimeoPlayerHost + QLatin1String("/video/") + id +
                   (Autoplay ? QLatin1String("?autoplay=1") : QLatin1String());
        return VimeoHost + QLatin1Char('/') + id;
    case mfPrezi:
        // The switches are 0/1 and joined with "&amp;", already escaped for an HTML attribute.
        // autohide_ctrls is the inverse of ShowControls.
        if (Embed)
            return PreziHost + QLatin1String("/embed/") + id + QLatin1String("/?bgcolor=ffffff") +
                   QLatin1String("&amp;autoplay=") + Digit(Autoplay) + QLatin1String("&amp;autohide_ctrls=") +
                   Digit(!ShowControls) + QLatin1Char('#');
        return PreziHost + QLatin1Char('/') + id + QLatin1Char('/');
    default:
        return Source;
    }
}

QString BuildVideoHTMLCode(const QString& Source, const QString& Title, bool AsMediaPlayer, bool, int Width,
                           int Height, bool Autoplay, bool ShowControls, bool Loop)
{
    // Only "//" counts as web, matching GetVideoFormat. Web sources keep their full address, while
    // local ones are reduced to the file name, so the markup names the file alone.
    const bool web = Source.contains(QLatin1String("//"));
    const QString F = AttributeText(web ? Source : ExtractFileNameEx(Source));
    // Carries its own leading blank, or is empty, so templates can place T directly after another
    // attribute.
    const QString T =
        Title.isEmpty() ? QString() : QLatin1String(" title=\"") + AttributeText(Title) + QLatin1Char('"');
    const QString M = GetMimeType(F);
    switch (GetVideoFormat(Source, AsMediaPlayer)) {
    case foFlash:
        return FlashCode(F, T, Word(Loop), Width, Height);
    case foMP4:
        return MP4Code(F, M, Width, Height, Autoplay, ShowControls, Loop);
    case foWebVideo:
        if (!IsWebPlayerAddress(Source))
            return QString();
        return delphi::Format(QStringLiteral("<iframe width=\"%d\" height=\"%d\" "
                                             "style=\"top:0;left:0;width:%s;height:%s;position:absolute\" "
                                             "src=\"%s\" frameborder=\"0\" allowfullscreen></iframe>"),
                              {Width, Height, Full, Full, F});
    case foVistrel:
        return QString();
    default:
        // Media Player, QuickTime, RealPlayer and unknown formats all share the combined object,
        // video and embed markup.
        return PlayerCode(F, T, M, Width, Height, Autoplay, ShowControls, Loop);
    }
}
