/*
 * Maps the names of the project XML vocabulary's elements and attributes to numbers and back. A
 * name's number is its position in its list plus 2001. The list order therefore fixes the numbers
 * used elsewhere, and inserting a name mid-list renumbers every name after it. Elements and
 * attributes share one number range and are told apart only by which table is asked. Lookups
 * ignore ASCII case. An unknown name, or a wide name with a character above 0x7F, yields 0; a
 * number outside a list yields an empty name.
 */
#include "project/xml/QZXmlVocabulary.h"

#include "project/xml/XmlByteScan.h"

#include <QString>
#include <QVarLengthArray>
#include <array>
#include <vector>

namespace {

// Numbering starts above 0, so 0 never belongs to a listed name and can mean not found.
constexpr quint32 kFirstID = 2001;

// helpproject is 2001, config 2002, config-group 2003, and so on; adding names at the end keeps
// every existing number.
const char* const kElementNames[] = {
    "helpproject",
    "config",
    "config-group",
    "helpwindows",
    "helpwindow",
    "caption",
    "window-options-chm",
    "user-button",
    "window-options-hlp",
    "styleclasses",
    "styleclass",
    "style-set",
    "map",
    "navref",
    "topicref",
    "topics",
    "topic",
    "include",
    "xi:include",
    "baggage",
    "baggage-file",
    "keywords",
    "para",
    "list",
    "header",
    "config-value",
    "imagemap",
    "area",
    "title",
    "keyword",
    "li",
    "ol",
    "ul",
    "text",
    "table",
    "link",
    "linklist",
    "anchor",
    "br",
    "line",
    "tab",
    "var",
    "conditional-text",
    "draft-comment",
    "embedded-image",
    "image",
    "html-code",
    "embedded-olecontrol",
    "video",
    "snippet",
    "toggle",
    "thead",
    "td",
    "tr",
    "hidden-text",
    "a-keywords",
    "a-keyword",
    "body",
    "project-files",
    "file",
    "file-mod",
    "topic-variables",
    "topic-variable",
    "variable",
    "variables",
    "build-event",
    "build-events",
    "helpcontext-numbers",
    "helpcontext-number",
    "namespaces",
    "namespace",
    "tablestyleclass",
    "imagestyleclass",
    "topic-data",
    "html",
    "head",
    "meta",
    "repository",
    "export-task-groups",
    "export-task-group",
    "export-tasks",
    "export-task",
    "comments",
    "task-variable",
    "task-variables",
    "task-build-event",
    "task-build-events",
    "task-config-group",
    "task-config-value",
    "barcode",
    "xsl:param",
    "tfs-localfilecache",
    "tfs-fileitems",
    "tfs-fileitem",
    "printcommand",
    "workspace",
    "workspace-item",
    "workspace-project",
    "equation",
    "focused",
    "bookmark",
    "plugins",
    "plugin",
    "figurelabel",
};

// Numbered the same way as the elements: isskin is 2001 and name is 2014.
const char* const kAttributeNames[] = {
    "isskin",
    "isrepository",
    "navigation",
    "index",
    "search",
    "favorite",
    "saveregistry",
    "buttons",
    "navigationwidth",
    "autosize",
    "maximize",
    "keepontop",
    "posabsolute",
    "name",
    "headercolor",
    "textcolor",
    "left",
    "top",
    "width",
    "height",
    "media",
    "parentclass",
    "shortcut",
    "id",
    "href",
    "parse",
    "encoding",
    "src",
    "styleclass",
    "style",
    "shape",
    "coords",
    "lang",
    "translate",
    "state",
    "type",
    "class",
    "value",
    "modified",
    "spacing",
    "objectclass",
    "scale",
    "align",
    "padding",
    "anchor",
    "target",
    "domain",
    "params",
    "displaytype",
    "defaultstyle",
    "listtype",
    "formatstring",
    "format-font",
    "format-charset",
    "levelreset",
    "legalstyle",
    "startfrom",
    "build",
    "status",
    "colcount",
    "rowcount",
    "colspan",
    "rowspan",
    "help-expanded",
    "print-expanded",
    "src-collapsed",
    "src-expanded",
    "src-print",
    "icon",
    "autostart",
    "loop",
    "showcontrols",
    "playbutton",
    "flashversion",
    "text-align",
    "text-indent",
    "margin-top",
    "margin-right",
    "margin-bottom",
    "margin-left",
    "margin-vertical",
    "margin-horizontal",
    "line-height",
    "background-color",
    "background-image",
    "background-position",
    "white-space",
    "page-break-before",
    "page-break-inside",
    "page-break-after",
    "border",
    "border-color",
    "border-style",
    "border-width",
    "border-spacing",
    "border-top",
    "border-right",
    "border-bottom",
    "border-left",
    "border-radius",
    "tabstops",
    "style-set",
    "font-family",
    "font-size",
    "font-weight",
    "font-style",
    "text-decoration",
    "text-transform",
    "vertical-align",
    "color",
    "letter-spacing",
    "letter-scaling",
    "cell-padding",
    "cell-spacing",
    "cell-border-width",
    "border-collapse",
    "head-row-background-color",
    "alt-row-background-color",
    "para",
    "text",
    "filetype",
    "usertag",
    "template",
    "previewimage",
    "merge",
    "version",
    "lasteditedby",
    "xmlns:xsi",
    "xsi:noNamespaceSchemaLocation",
    "xmlns:xi",
    "level",
    "file",
    "project",
    "location",
    "mode",
    "format",
    "nextclass",
    "inline",
    "select",
    "category",
    "event-kind",
    "command",
    "home-directory",
    "title",
    "FileName",
    "FileItemType",
    "ItemID",
    "ServerLocalItem",
    "TargetLocalItem",
    "VersionLocal",
    "VersionRevertTo",
    "VersionServer",
    "VersionServerDate",
    "DeletionId",
    "Change",
    "ChangeEx",
    "ChangeType",
    "LockLevel",
    "IsLatest",
    "LockOwner",
    "LockOwnerDisplay",
    "PendingChangeId",
    "HasConflict",
    "ConflictingChangeType",
    "ConflictingChangeTypeEx",
    "ConflictingItemId",
    "IsNamespaceConflict",
    "DownloadUrl",
    "HashValue",
    "HasOtherPendingChange",
    "TargetServerItem",
    "SourceServerItem",
    "CheckInDate",
    "ChangeDate",
    "ChangeRequest",
    "IsDeleted",
    "RelativeFileName",
    "NeedsLocalVersionUpdate",
    "LocalChangedDate",
    "GlobalWindowName",
    "defaulttopic",
    "Rotation",
    "Lightbox",
    "Orientation",
    "playafter",
    "printcolumns",
    "printurl",
    "value_from",
    "value_to",
    "dateformat",
    "excludeself",
    "timestamp",
    "figurelistinclude",
    "imagestyleclass",
    "addinfo",
    "pagerange",
};

constexpr std::array<char, 256> makeLowerTable()
{
    std::array<char, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[size_t(c)] = char((c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c);
    return table;
}

constexpr std::array<char, 256> kLower = makeLowerTable();

inline char asciiLower(char c)
{
    return kLower[quint8(c)];
}

// Open addressing over the ASCII-folded name. Every name of the vocabulary is
// ASCII, so a name with other characters can never match and is not folded.
class NameTable
{
public:
    template <size_t N> explicit NameTable(const char* const (&names)[N])
    {
        // Keeps the table under half full, which keeps probe runs short and leaves free slots, so
        // every probe loop in find ends.
        static_assert(N * 2 < kSize);
        for (size_t i = 0; i < N; ++i) {
            FNames.push_back(QByteArrayView(names[i]));
            // FNames is filled in list order, so name() indexes it by id minus 2001; the views
            // point at string literals, which last for the whole program.
            insert(FNames.back(), quint32(kFirstID + i));
        }
    }

    QByteArrayView name(quint32 id) const
    {
        // Both ends are checked, so 0 or a number past the last name gives an empty view; loops
        // that count upward from the first number stop on that empty result.
        if (id < kFirstID || id >= kFirstID + FNames.size())
            return {};
        return FNames[id - kFirstID];
    }

    quint32 find(QByteArrayView name) const
    {
        // Linear probing from the hash slot; masking wraps around because the size is a power of
        // two.
        for (size_t slot = hash(name) & kMask;; slot = (slot + 1) & kMask) {
            const Entry& entry = FEntries[slot];
            // An empty slot ends the run, which means the name was never inserted.
            if (entry.id == 0)
                return 0;
            if (sameFolded(entry.name, name))
                return entry.id;
        }
    }

private:
    static constexpr size_t kSize = 1024;
    static constexpr size_t kMask = kSize - 1;

    struct Entry
    {
        QByteArrayView name;
        quint32 id = 0;
    };

    static size_t hash(QByteArrayView name)
    {
        // Length and three letters spread the vocabulary well enough, and the
        // tokenizer looks up every tag. Setting bit 5 folds ASCII letters.
        if (name.isEmpty())
            return 0;
        const auto at = [&](qsizetype i) {
            // Setting bit 5 also merges a few non-letter pairs, such as @ and the backquote; that
            // only adds collisions, since sameFolded decides the match.
            return quint32(quint8(name[i]) | 0x20u);
        };
        const qsizetype last = name.size() - 1;
        // Uses the length and the first, second and last bytes, all folded, so spellings that
        // differ only in case start at the same slot, which find relies on; for a one-byte name
        // the second index clamps to 0.
        return quint32(name.size()) * 2654435761u ^ at(0) * 40503u ^ at(std::min<qsizetype>(1, last)) * 131u ^
               at(last) * 7u;
    }

    static bool sameFolded(QByteArrayView listed, QByteArrayView name)
    {
        // Different lengths never match, which also keeps the byte comparison within both views.
        if (listed.size() != name.size())
            return false;
        // Files nearly always spell a name as listed: fold only where the bytes differ.
        if (xml::bytescan::sameBytes(listed.data(), name.data(), name.size()))
            return true;
        for (qsizetype i = 0; i < name.size(); ++i) {
            // Only differing positions are folded; for example, HREF against href folds all four
            // bytes, Href only the first.
            if (listed[i] != name[i] && asciiLower(listed[i]) != asciiLower(name[i]))
                return false;
        }
        return true;
    }

    void insert(QByteArrayView view, quint32 id)
    {
        for (size_t slot = hash(view) & kMask;; slot = (slot + 1) & kMask) {
            Entry& entry = FEntries[slot];
            // A name listed twice in the same table, in any case, keeps one slot, and find returns
            // the later number, while name() still returns the name for both numbers.
            if (entry.id == 0 || sameFolded(entry.name, view)) {
                entry = {view, id};
                return;
            }
        }
    }

    std::array<Entry, kSize> FEntries{};
    std::vector<QByteArrayView> FNames;
};

// Filled once at start-up, before any XML is read; the tokenizer looks up every tag.
const NameTable kElementTable(kElementNames);
// Each table is built from its own list, so an element and an attribute with the same spelling,
// such as para, get unrelated numbers.
const NameTable kAttributeTable(kAttributeNames);

// Names are short: their bytes are gathered on the stack.
quint32 findWide(const NameTable& table, QStringView name)
{
    // Sized to the name; up to 64 bytes stay on the stack, and longer names use the heap.
    QVarLengthArray<char, 64> latin(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        // A character above 0x7F cannot occur in the ASCII vocabulary, so the lookup returns 0
        // without converting the rest.
        if (c > 0x7F)
            return 0;
        latin[i] = char(c);
    }
    return table.find(QByteArrayView(latin.data(), latin.size()));
}

} // namespace

quint32 XmlElementID(QByteArrayView name)
{
    return kElementTable.find(name);
}

quint32 XmlElementID(QStringView name)
{
    return findWide(kElementTable, name);
}

quint32 XmlAttributeID(QByteArrayView name)
{
    return kAttributeTable.find(name);
}

quint32 XmlAttributeID(QStringView name)
{
    return findWide(kAttributeTable, name);
}

// The view points into storage that lasts for the whole program, so callers may keep it.
QByteArrayView XmlElementName(quint32 id)
{
    return kElementTable.name(id);
}

QByteArrayView XmlAttributeName(quint32 id)
{
    return kAttributeTable.name(id);
}
