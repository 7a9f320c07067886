/*
 * Turns the contents and index sitemaps of a compiled help file into line lists. A tag scan feeds
 * each tag to one handler. UL and /UL move a nesting level up and down, OBJECT starts an entry,
 * PARAM tags fill it, and /OBJECT ends it. For contents, each finished entry becomes a topic line,
 * or a merge line unless the includeMerged callback reads the merged sitemap in its place. For the
 * index, each Local parameter files the current keyword under its topic in a ChmIndexList, which
 * owns the per-topic keyword lists. Entries keep views into the sitemap bytes, so those bytes must
 * stay alive through the parse.
 */
#include "formats/CHMSitemaps.h"

#include "core/QZStrUtils.h"
#include "core/uQZCommonFiles.h"
#include "core/uQZCommonHtml.h"
#include "formats/HTMLByteSearch.h"
#include "formats/HTMLMiniParser.h"
#include "platform/codepage/CodePage.h"

#include <algorithm>

namespace formats {
namespace {

// Lengths must match as well, so "UL" never matches a longer name such as "ULX".
bool chmSameName(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() && sameTextIgnoringCase(a, b);
}

// The case-insensitive four-byte prefix also covers "https" and "HTTP".
bool chmStartsWithHttp(QByteArrayView link)
{
    return link.size() >= 4 && sameTextIgnoringCase(link.first(4), "http");
}

// Only text with an entity marker or a line break goes through the costly Unicode round trip.
bool chmNeedsDecoding(QByteArrayView text)
{
    return text.contains('&') || text.contains('\r') || text.contains('\n');
}

// Entities decoded and line breaks made blanks; the sitemap's bytes stand in the program's
// 8-bit code page. Most captions and links hold neither, and keep their bytes.
QByteArray chmEntitiesDecoded(const QByteArray& text)
{
    if (!chmNeedsDecoding(text))
        return text;
    // HTMLToText works on QString, so the bytes go to Unicode and come back in the same code page.
    return platform::codepage::fromUnicode(HTMLToText(platform::codepage::toUnicode(text, 0)), 0);
}

void appendChmEntitiesDecoded(QByteArray& line, QByteArrayView text)
{
    // Plain text is appended straight from the view, without an intermediate QByteArray.
    if (chmNeedsDecoding(text))
        line += chmEntitiesDecoded(text.toByteArray());
    else
        line += text;
}

QByteArray chmUrlDecoded(const QByteArray& text)
{
    // Only text that holds a '%' goes through URLDecodeA; any other text is returned as it is.
    return text.contains('%') ? URLDecodeA(text) : text;
}

// The tags of a sitemap, each with its name, as runs of the bytes; with the declaration check
// off, as the bytes need not be a whole page.
template <class Visit> void forEachChmTag(const QByteArray& sitemap, Visit&& visit)
{
    THTMLParser parser;
    parser.Memory = sitemap;
    parser.SetCheckDeclaration(false);
    // Text, comments and other non-tag items never reach visit.
    parser.Scan([&visit](const THTMLItemView& AItem) {
        if (AItem.Kind == THTMLItemView::Tag)
            visit(AItem);
    });
}

// The name and value of a PARAM tag whose first parameter is NAME; they stay runs of the tag.
bool chmParam(const THTMLItemView& tag, QByteArrayView& name, QByteArrayView& value)
{
    // A tag whose bytes end with its name has no parameters to read.
    if (!chmSameName(tag.Name, "PARAM") || tag.Name.size() == tag.Bytes.size())
        return false;
    // Parameters with an empty key are skipped and not counted. The first counted one must be NAME
    // and gives the name. The second gives the value whatever its key, and any later ones are
    // ignored. For example, <param name="Local" value="a.htm"> gives "Local" and "a.htm".
    int count = 0;
    bool named = false;
    formats::forEachHtmlParam(tag.Bytes, tag.Name.size(), [&](const HtmlParamRuns& AParam) {
        if (AParam.key.isEmpty())
            return;
        if (count == 0) {
            named = chmSameName(AParam.key, "NAME");
            name = AParam.value;
        } else if (count == 1) {
            value = AParam.value;
        }
        ++count;
    });
    return count >= 2 && named;
}

// Runs of the sitemap, which outlives the entry.
struct ChmContentsEntry
{
    QByteArrayView caption;
    QByteArrayView link;
    QByteArrayView image;
    QByteArrayView merge;
    QByteArrayView window;
};

// A merged file's sitemap is read with the merge entry's list level as its base level.
void addChmMergeLine(const ChmContentsEntry& entry, const ChmContentsContext& context, int level,
                     const QByteArray& indent, TAnsiStringList& lines)
{
    // Given "b.chm::/c.hhc", separator is 5 and sliced(8) skips "::" and the delimiter, leaving
    // "c.hhc". qMin keeps the slice in range when the value ends right after "::".
    const qsizetype separator = entry.merge.indexOf("::");
    if (separator < 0)
        return;
    const QString sitemap =
        platform::codepage::toUnicode(entry.merge.sliced(qMin(separator + 3, entry.merge.size())), 0)
            .replace(u'/', u'\\');
    const QString named = platform::codepage::toUnicode(entry.merge.first(separator), 0);
    // The merged file is named relative to the help file being read.
    const QString helpFile = ExpandRelativePath(context.helpFile, named);
    // When the callback has read the merged sitemap into the lines, no placeholder line is left.
    if (context.includeMerged && context.includeMerged(helpFile, sitemap, level))
        return;
    // The caption falls back to the merged file's name, then to "unknown", so the line never
    // starts with an empty caption.
    QByteArray caption = entry.caption.toByteArray();
    if (caption.isEmpty())
        caption = platform::codepage::fromUnicode(ExtractFileNameEx(named), 0);
    if (caption.isEmpty())
        caption = "unknown";
    // Fields are caption, help file path, image "0" and kind "9".
    lines.Add(indent + caption + '\t' + platform::codepage::fromUnicode(helpFile, 0) + "\t0\t9");
}

// The link with "\" between levels and its escapes decoded, unless it is a web address.
QByteArray chmTopicLink(QByteArrayView link, bool web)
{
    QByteArray result = link.toByteArray();
    if (web)
        return result;
    // Slashes are turned into "\" before decoding, so an escaped "%2F" stays a "/".
    return chmUrlDecoded(result.replace('/', '\\'));
}

void addChmTopicLine(const ChmContentsEntry& entry, const ChmContentsContext& context, QByteArrayView indent,
                     TAnsiStringList& lines)
{
    const bool web = chmStartsWithHttp(entry.link);
    // Most links hold neither escapes nor entities: their bytes go into the line as they stand.
    const bool plain = !entry.link.contains('%') && !chmNeedsDecoding(entry.link);
    const QByteArray decoded = plain ? QByteArray() : chmTopicLink(entry.link, web);
    // A plain link has not had its slashes replaced yet, so "::/" also marks another help file
    // unless the link is a web address. A decoded local link already uses "\".
    const bool elsewhere = plain ? entry.link.contains("::\\") || (!web && entry.link.contains("::/"))
                                 : decoded.contains("::\\");
    const bool empty = plain ? entry.link.isEmpty() : decoded.isEmpty();
    const char kind = elsewhere ? '2' : web ? '4' : empty ? '0' : '1';
    // Only topics of this help file get "prefix::\", so inside merged contents they still name
    // their own file.
    const bool prefixed = kind == '1' && !context.mergePrefix.isEmpty();
    QByteArray line;
    // The reserve is an estimate covering every part appended below. For a plain link, decoded is
    // empty and adds nothing.
    line.reserve(indent.size() + entry.caption.size() + entry.link.size() + decoded.size() +
                 entry.window.size() + entry.image.size() + (prefixed ? context.mergePrefix.size() + 3 : 0) +
                 6);
    line += indent;
    appendChmEntitiesDecoded(line, entry.caption);
    line += '\t';
    if (prefixed)
        line += context.mergePrefix + "::\\";
    if (plain) {
        // The slash replacement starts at start, so it touches only the link just appended, not
        // the caption or prefix.
        const qsizetype start = line.size();
        line += entry.link;
        if (!web)
            std::replace(line.begin() + start, line.end(), '/', '\\');
    } else {
        appendChmEntitiesDecoded(line, decoded);
    }
    // The window name rides in the link field after '>'.
    if (!entry.window.isEmpty()) {
        line += '>';
        line += entry.window;
    }
    line += '\t';
    line += entry.image;
    line += '\t';
    line += kind;
    lines.Add(line);
}

} // namespace

void parseChmContentsSitemap(const QByteArray& sitemap, const ChmContentsContext& context,
                             TAnsiStringList& lines)
{
    int level = 0;
    ChmContentsEntry entry;
    QByteArray indent;
    forEachChmTag(sitemap, [&](const THTMLItemView& tag) {
        const QByteArrayView name = tag.Name;
        QByteArrayView param;
        QByteArrayView value;
        if (chmSameName(name, "UL")) {
            ++level;
        } else if (chmSameName(name, "/UL")) {
            --level;
        } else if (chmParam(tag, param, value)) {
            if (chmSameName(param, "Name"))
                entry.caption = value;
            else if (chmSameName(param, "Local"))
                entry.link = value;
            else if (chmSameName(param, "ImageNumber"))
                entry.image = value;
            else if (chmSameName(param, "Merge"))
                entry.merge = value;
            else if (chmSameName(param, "WindowName"))
                entry.window = value;
        } else if (chmSameName(name, "OBJECT")) {
            // The reset keeps parameters of an earlier OBJECT from leaking into this one.
            entry = ChmContentsEntry();
        } else if (chmSameName(name, "/OBJECT")) {
            // There are baseLevel + level - 1 tabs, never fewer than zero. With base 0, an entry
            // inside one UL gets none and one inside two gets one. A merged sitemap read with base
            // 2 puts its top entries at two tabs.
            indent.fill('\t', qMax(0, context.baseLevel + level - 1));
            // Merge takes priority over caption. An entry with neither adds no line.
            if (!entry.merge.isEmpty())
                addChmMergeLine(entry, context, level, indent, lines);
            else if (!entry.caption.isEmpty())
                addChmTopicLine(entry, context, indent, lines);
        }
    });
}

// Returns the existing line of the path when found. Otherwise it adds the path with a new keyword
// list, which FKeywordLists owns and the line's object points to.
int ChmIndexList::TopicIndex(const QByteArray& APath)
{
    const int found = IndexOf(APath);
    if (found >= 0)
        return found;
    FKeywordLists.push_back(std::make_unique<TAnsiStringList>());
    return AddObject(APath, FKeywordLists.back().get());
}

void parseChmIndexSitemap(const QByteArray& sitemap, ChmIndexList& index)
{
    int level = 0;
    QByteArray topKeyword;
    QByteArray keyword;
    QByteArray link;
    // "./sub/a%20b.htm" becomes ".\sub\a b.htm", then "sub\a b.htm". The return on an empty
    // keyword comes before TopicIndex, so no topic line is added without a keyword.
    const auto addEntry = [&] {
        if (link.isEmpty())
            return;
        QByteArray path = chmUrlDecoded(link.replace('/', '\\'));
        if (path.startsWith(".\\"))
            path.remove(0, 2);
        if (path.startsWith('\\'))
            path.remove(0, 1);
        if (keyword.isEmpty())
            return;
        TAnsiStringList& keywords = index.Keywords(index.TopicIndex(path));
        topKeyword = chmEntitiesDecoded(topKeyword);
        keyword = chmEntitiesDecoded(keyword);
        // A keyword at level 2 or deeper becomes "top<tab>sub", such as "Files<tab>open". This is
        // skipped when the keyword already holds a tab or equals its top keyword ignoring case.
        if (level > 1 && !keyword.contains('\t') && platform::codepage::compareText(topKeyword, keyword) != 0)
            keyword = topKeyword + '\t' + keyword;
        // A topic lists each keyword once.
        if (keywords.IndexOf(keyword) < 0)
            keywords.Add(keyword);
    };
    forEachChmTag(sitemap, [&](const THTMLItemView& tag) {
        const QByteArrayView name = tag.Name;
        QByteArrayView param;
        QByteArrayView value;
        if (chmSameName(name, "UL")) {
            ++level;
        } else if (chmSameName(name, "/UL")) {
            --level;
        } else if (chmParam(tag, param, value)) {
            // Only the first Name of an object is taken. At the top level it also becomes the top
            // keyword for nested objects.
            if (chmSameName(param, "Name") && keyword.isEmpty()) {
                keyword = value.toByteArray();
                if (level <= 1)
                    topKeyword = keyword;
            } else if (chmSameName(param, "Local")) {
                link = value.toByteArray();
                addEntry();
                // Every Local parameter is filed at once, so an object with several links files
                // its keyword under each topic.
                link.clear();
            }
        } else if (chmSameName(name, "OBJECT")) {
            // Nested objects leave topKeyword alone, so their keywords keep their parent's top
            // keyword.
            if (level <= 1)
                topKeyword.clear();
            keyword.clear();
            link.clear();
        } else if (chmSameName(name, "/OBJECT")) {
            addEntry();
            keyword.clear();
            link.clear();
        }
    });
}

} // namespace formats
