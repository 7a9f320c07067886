#include "formats/CHMSitemaps.h"

#include "core/QZStrUtils.h"
#include "core/uQZCommonFiles.h"
#include "core/uQZCommonHtml.h"
#include "formats/HTMLByteSearch.h"
#include "formats/HTMLMiniParser.h"
#include "platform/codepage/CodePage.h"

namespace formats {
namespace {

bool chmSameName(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() && sameTextIgnoringCase(a, b);
}

bool chmStartsWithHttp(const QByteArray& link)
{
    return link.size() >= 4 && sameTextIgnoringCase(QByteArrayView(link).first(4), "http");
}

// Entities decoded and line breaks made blanks; the sitemap's bytes stand in the program's
// 8-bit code page. Most captions and links hold neither, and keep their bytes.
QByteArray chmEntitiesDecoded(const QByteArray& text)
{
    if (!text.contains('&') && !text.contains('\r') && !text.contains('\n'))
        return text;
    return platform::codepage::fromUnicode(HTMLToText(platform::codepage::toUnicode(text, 0)), 0);
}

QByteArray chmUrlDecoded(const QByteArray& text)
{
    return text.contains('%') ? URLDecodeA(text) : text;
}

// Tags of a sitemap with the declaration check off: the bytes need not be a whole page.
template <class Visit> void forEachChmTag(const QByteArray& sitemap, Visit&& visit)
{
    THTMLParser parser;
    parser.Memory = sitemap;
    parser.SetCheckDeclaration(false);
    parser.Execute();
    for (const auto& item : parser.parsed) {
        if (const auto* tag = dynamic_cast<const THTMLTag*>(item.get()))
            visit(*tag);
    }
}

// The name and value of a PARAM tag whose first attribute is NAME.
bool chmParam(const THTMLTag& tag, const QByteArray& tagName, QByteArray& name, QByteArray& value)
{
    if (!chmSameName(tagName, "PARAM") || tag.Params.size() < 2 ||
        !chmSameName(tag.Params[0].GetKey(), "NAME"))
        return false;
    name = tag.Params[0].GetValue();
    value = tag.Params[1].GetValue();
    return true;
}

struct ChmContentsEntry
{
    QByteArray caption;
    QByteArray link;
    QByteArray image;
    QByteArray merge;
    QByteArray window;
};

// A merged file's sitemap is read with the merge entry's list level as its base level.
void addChmMergeLine(const ChmContentsEntry& entry, const ChmContentsContext& context, int level,
                     const QByteArray& indent, TAnsiStringList& lines)
{
    const qsizetype separator = entry.merge.indexOf("::");
    if (separator < 0)
        return;
    const QString sitemap =
        platform::codepage::toUnicode(entry.merge.mid(separator + 3), 0).replace(u'/', u'\\');
    const QString named = platform::codepage::toUnicode(entry.merge.left(separator), 0);
    const QString helpFile = ExpandRelativePath(context.helpFile, named);
    if (context.includeMerged && context.includeMerged(helpFile, sitemap, level))
        return;
    QByteArray caption = entry.caption;
    if (caption.isEmpty())
        caption = platform::codepage::fromUnicode(ExtractFileNameEx(named), 0);
    if (caption.isEmpty())
        caption = "unknown";
    lines.Add(indent + caption + '\t' + platform::codepage::fromUnicode(helpFile, 0) + "\t0\t9");
}

void addChmTopicLine(const ChmContentsEntry& entry, const ChmContentsContext& context,
                     const QByteArray& indent, TAnsiStringList& lines)
{
    QByteArray link = entry.link;
    const bool web = chmStartsWithHttp(link);
    if (!web)
        link = chmUrlDecoded(link.replace('/', '\\'));
    const char* kind = link.contains("::\\") ? "2" : web ? "4" : link.isEmpty() ? "0" : "1";
    QByteArray line = indent + chmEntitiesDecoded(entry.caption) + '\t';
    if (kind[0] == '1' && !context.mergePrefix.isEmpty())
        line += context.mergePrefix + "::\\";
    line += chmEntitiesDecoded(link);
    if (!entry.window.isEmpty())
        line += '>' + entry.window;
    lines.Add(line + '\t' + entry.image + '\t' + kind);
}

} // namespace

void parseChmContentsSitemap(const QByteArray& sitemap, const ChmContentsContext& context,
                             TAnsiStringList& lines)
{
    int level = 0;
    ChmContentsEntry entry;
    forEachChmTag(sitemap, [&](const THTMLTag& tag) {
        const QByteArray name = tag.GetName();
        QByteArray param;
        QByteArray value;
        if (chmSameName(name, "UL")) {
            ++level;
        } else if (chmSameName(name, "/UL")) {
            --level;
        } else if (chmParam(tag, name, param, value)) {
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
            entry = ChmContentsEntry();
        } else if (chmSameName(name, "/OBJECT")) {
            const QByteArray indent(qMax(0, context.baseLevel + level - 1), '\t');
            if (!entry.merge.isEmpty())
                addChmMergeLine(entry, context, level, indent, lines);
            else if (!entry.caption.isEmpty())
                addChmTopicLine(entry, context, indent, lines);
        }
    });
}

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
        if (level > 1 && !keyword.contains('\t') && platform::codepage::compareText(topKeyword, keyword) != 0)
            keyword = topKeyword + '\t' + keyword;
        if (keywords.IndexOf(keyword) < 0)
            keywords.Add(keyword);
    };
    forEachChmTag(sitemap, [&](const THTMLTag& tag) {
        const QByteArray name = tag.GetName();
        QByteArray param;
        QByteArray value;
        if (chmSameName(name, "UL")) {
            ++level;
        } else if (chmSameName(name, "/UL")) {
            --level;
        } else if (chmParam(tag, name, param, value)) {
            if (chmSameName(param, "Name") && keyword.isEmpty()) {
                keyword = value;
                if (level <= 1)
                    topKeyword = value;
            } else if (chmSameName(param, "Local")) {
                link = value;
                addEntry();
                link.clear();
            }
        } else if (chmSameName(name, "OBJECT")) {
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
