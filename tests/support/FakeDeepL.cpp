/*
 * Serves a fake of version 2 of the DeepL API through FakeHttpServer routes registered in the
 * constructor: translation, glossary language pairs, and listing, creating and deleting
 * glossaries. Form fields must arrive in a fixed order. The key is read from the first form field
 * for translation and from the Authorization header for the other routes. The glossary vector is
 * guarded by m_storeMutex for both the handlers and glossaries(). scriptNext queues canned replies
 * on the server so tests can reach error paths.
 */
#include "tests/support/FakeDeepL.h"

#include "core/json/JSONArray.h"
#include "core/json/JSONObject.h"

#include <QRegularExpression>

namespace {

using FakeReply = FakeHttpServer::Reply;
using FakeRequest = FakeHttpServer::Request;

// Error replies share the shape {"message": ...}, sent with the given status.
FakeReply fakeDeepLMessage(int status, const QString& message)
{
    IJSONObject body = NewJSONObject();
    body->PutS(QStringLiteral("message"), message);
    return FakeReply::json(status, body->AsJSON().toUtf8());
}

// The form as name/value pairs in the order sent; the body carries a byte-order mark and a
// closing line break.
std::vector<std::pair<QByteArray, QByteArray>> fakeDeepLForm(QByteArray body)
{
    // A UTF-8 byte-order mark and any trailing CR or LF are removed before splitting, so
    // "a=1&b=2\r\n" gives (a,1),(b,2). Values stay percent-encoded. A field without "=" becomes a
    // name with an empty value, and an empty body gives a single field with an empty name.
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    while (body.endsWith('\n') || body.endsWith('\r'))
        body.chop(1);
    std::vector<std::pair<QByteArray, QByteArray>> fields;
    for (const QByteArray& field : body.split('&')) {
        const qsizetype equals = field.indexOf('=');
        if (equals < 0)
            fields.emplace_back(field, QByteArray());
        else
            fields.emplace_back(field.left(equals), field.mid(equals + 1));
    }
    return fields;
}

QString fakeDeepLDecoded(const QByteArray& value)
{
    // Only %XX sequences are decoded, with no '+'-to-space step, and the bytes are then read as
    // UTF-8.
    return QString::fromUtf8(QByteArray::fromPercentEncoding(value));
}

// True when the names come in the given order, every required one present.
bool fakeDeepLFieldOrderHolds(const std::vector<std::pair<QByteArray, QByteArray>>& fields,
                              const std::vector<std::pair<QByteArray, bool>>& order)
{
    // Walks the expected names once, with a cursor into the fields. A match advances the cursor,
    // an optional name may be skipped, and a required name not at the cursor fails. Fields left
    // over at the end also fail. For example, auth_key,text,target_lang passes; text,auth_key
    // fails; a second "text" is left over and fails.
    size_t at = 0;
    for (const auto& [name, required] : order) {
        if (at < fields.size() && fields[at].first == name)
            ++at;
        else if (required)
            return false;
    }
    return at == fields.size();
}

QByteArray fakeDeepLAuthorizedKey(const FakeRequest& request)
{
    const QByteArray prefix = "DeepL-Auth-Key ";
    const QByteArray value = request.header("Authorization");
    // Anything without the exact "DeepL-Auth-Key " prefix yields an empty key, which acceptsKey
    // refuses.
    return value.startsWith(prefix) ? value.mid(prefix.size()) : QByteArray();
}

bool fakeDeepLKnownPair(const QString& source, const QString& target)
{
    const QString pair = source.toLower() + u'/' + target.toLower();
    // Both codes are lower-cased, so "DE" and "en" give "de/en". Only German and English, in
    // either direction, are accepted.
    return pair == QStringLiteral("de/en") || pair == QStringLiteral("en/de");
}

IJSONObject fakeDeepLDescription(const FakeDeepL::Glossary& glossary)
{
    IJSONObject item = NewJSONObject();
    item->PutS(QStringLiteral("glossary_id"), glossary.id);
    item->PutS(QStringLiteral("name"), glossary.name);
    item->PutB(QStringLiteral("ready"), glossary.ready);
    item->PutS(QStringLiteral("source_lang"), glossary.sourceLang);
    item->PutS(QStringLiteral("target_lang"), glossary.targetLang);
    item->PutS(QStringLiteral("creation_time"), glossary.creationTime);
    item->PutI(QStringLiteral("entry_count"), glossary.entryCount);
    return item;
}

int fakeDeepLEntryCount(const QByteArray& entries)
{
    int count = 0;
    for (const QByteArray& line : entries.split('\n')) {
        // A line counts only when a tab follows at least one character. Blank lines, the empty
        // piece after a final line break, and lines starting with a tab are not counted, and a
        // trailing CR does not matter.
        if (line.indexOf('\t') > 0)
            ++count;
    }
    return count;
}

QString fakeDeepLGlossaryId(int number)
{
    // The number is zero-padded to twelve digits, so 3 gives an id ending in "000000000003".
    return QStringLiteral("6a1f0c2e-0000-4000-8000-%1").arg(number, 12, 10, QLatin1Char('0'));
}

// "/v2/glossaries/<id>[/entries]" split into the id and what follows it.
std::pair<QString, QByteArray> fakeDeepLGlossaryPath(const QByteArray& path)
{
    // A path outside the prefix gives an empty id. "/v2/glossaries/abc/entries" gives ("abc",
    // "/entries"), and "/v2/glossaries/abc" gives ("abc", "").
    const QByteArray prefix = "/v2/glossaries/";
    if (!path.startsWith(prefix))
        return {};
    const QByteArray rest = path.mid(prefix.size());
    const qsizetype slash = rest.indexOf('/');
    if (slash < 0)
        return {QString::fromUtf8(rest), QByteArray()};
    return {QString::fromUtf8(rest.left(slash)), rest.mid(slash)};
}

} // namespace

FakeDeepL::FakeDeepL()
{
    // The two seeds take numbers 1 and 2, which is why m_nextId starts at 3.
    m_glossaries.push_back({fakeDeepLGlossaryId(1), QStringLiteral("Fachbegriffe"), true,
                            QStringLiteral("de"), QStringLiteral("en"),
                            QStringLiteral("2026-01-05T10:00:00.000000Z"), "Hallo\tHello\r\nWelt\tWorld\r\n",
                            2});
    m_glossaries.push_back({fakeDeepLGlossaryId(2), QStringLiteral("Terms"), false, QStringLiteral("en"),
                            QStringLiteral("de"), QStringLiteral("2026-01-06T11:30:00.000000Z"),
                            "Screen\tBildschirm\r\n", 1});

    // These handlers capture this, so the object must outlive the running server.
    m_server.route("POST", "/v2/translate",
                   [this](const FakeRequest& request) { return translate(request); });
    // This route uses only the static acceptsKey and a fixed reply, so it captures nothing.
    m_server.route("GET", "/v2/glossary-language-pairs", [](const FakeRequest& request) {
        if (!acceptsKey(fakeDeepLAuthorizedKey(request)))
            return fakeDeepLMessage(403, QStringLiteral("Wrong key"));
        return FakeReply::json(200, R"({"supported_languages":[{"source_lang":"de","target_lang":"en"},)"
                                    R"({"source_lang":"en","target_lang":"de"}]})");
    });
    m_server.route("GET", "/v2/glossaries",
                   [this](const FakeRequest& request) { return listGlossaries(request); });
    m_server.route("POST", "/v2/glossaries",
                   [this](const FakeRequest& request) { return createGlossary(request); });
    m_server.route("DELETE", "/v2/glossaries/",
                   [this](const FakeRequest& request) { return deleteGlossary(request); });
}

void FakeDeepL::scriptNext(Next reply)
{
    switch (reply) {
    case Next::TooLargeEmpty:
        m_server.scriptReply(FakeReply::text(413, "text/plain", {}));
        return;
    case Next::QuotaExceeded:
        m_server.scriptReply(FakeReply::json(456, R"({"message":"Quota exceeded"})"));
        return;
    case Next::ArrayReply:
        m_server.scriptReply(FakeReply::json(200, "[1,2]"));
        return;
    case Next::BrokenJson:
        m_server.scriptReply(FakeReply::json(200, "{bad"));
        return;
    case Next::BadGatewayPage:
        m_server.scriptReply(FakeReply::text(
            502, "text/html",
            "<html><head><title>502 Bad Gateway</title></head><body>Bad Gateway</body></html>"));
        return;
    case Next::TwoTranslations:
        m_server.scriptReply(FakeReply::json(200, R"({"translations":[{"detected_source_language":"DE",)"
                                                  R"("text":"Hallo"},{"detected_source_language":"DE",)"
                                                  R"("text":"Welt"}]})"));
        return;
    }
}

std::vector<FakeDeepL::Glossary> FakeDeepL::glossaries() const
{
    // Returns a copy taken under the lock, so callers can inspect it while handlers change the
    // store.
    std::lock_guard lock(m_storeMutex);
    return m_glossaries;
}

bool FakeDeepL::acceptsKey(const QByteArray& key)
{
    // Accepts "k" exactly, or any key longer than three bytes that ends in ":fx"; ":fx" on its own
    // is refused.
    return key == "k" || (key.size() > 3 && key.endsWith(":fx"));
}

QString FakeDeepL::fakeTranslate(const QString& text, const QStringList& ignoredElements)
{
    QString out;
    out.reserve(text.size());
    qsizetype at = 0;
    while (at < text.size()) {
        const QChar ch = text[at];
        // Tags are copied as they stand, and an unclosed "<" copies the rest of the text
        // unchanged.
        if (ch == u'<') {
            const qsizetype close = text.indexOf(u'>', at);
            if (close < 0) {
                out += text.mid(at);
                break;
            }
            const QString tag = text.mid(at, close - at + 1);
            out += tag;
            at = close + 1;
            // An ignored element is copied whole, nested elements of the same name included.
            static const QRegularExpression openName(QStringLiteral("^<([A-Za-z_][\\w.:-]*)"));
            const QRegularExpressionMatch match = openName.match(tag);
            // Closing tags, self-closing tags and names not in ignoredElements simply continue.
            // Only an opening tag of an ignored element starts the raw copy below.
            if (!match.hasMatch() || tag.endsWith(QStringLiteral("/>")) ||
                !ignoredElements.contains(match.captured(1)))
                continue;
            const QString name = match.captured(1);
            // Depth counting skips nested elements of the same name together. With x ignored,
            // "<x>a<x>b</x>c</x>d" keeps everything up to the last "</x>" as it is and gives "D".
            // The character after the name must not be a letter or digit, so "<xy>" is not counted
            // as "<x>". If no matching close tag comes, the rest of the text is copied.
            int depth = 1;
            qsizetype scan = at;
            while (depth > 0 && scan < text.size()) {
                const qsizetype next = text.indexOf(u'<', scan);
                if (next < 0) {
                    scan = text.size();
                    break;
                }
                const qsizetype end = text.indexOf(u'>', next);
                if (end < 0) {
                    scan = text.size();
                    break;
                }
                const QString inner = text.mid(next, end - next + 1);
                if (inner.startsWith(QStringLiteral("</") + name) &&
                    (inner.size() == name.size() + 3 || !inner[name.size() + 2].isLetterOrNumber()))
                    --depth;
                else if (inner.startsWith(u'<' + name) && !inner.endsWith(QStringLiteral("/>")) &&
                         !inner[name.size() + 1].isLetterOrNumber())
                    ++depth;
                scan = end + 1;
            }
            out += text.mid(at, scan - at);
            at = scan;
        } else if (ch == u'&') {
            static const QRegularExpression entity(QStringLiteral("&#?[A-Za-z0-9]+;"));
            // The match is anchored at the current offset, so "&amp;" is copied whole while a bare
            // "&" is copied alone.
            const QRegularExpressionMatch match = entity.match(text, at, QRegularExpression::NormalMatch,
                                                               QRegularExpression::AnchorAtOffsetMatchOption);
            const qsizetype length = match.hasMatch() ? match.capturedLength() : 1;
            out += text.mid(at, length);
            at += length;
        } else {
            // Each UTF-16 unit is upper-cased on its own, so "Hallo" becomes "HALLO".
            out += ch.toUpper();
            ++at;
        }
    }
    return out;
}

FakeHttpServer::Reply FakeDeepL::translate(const FakeRequest& request) const
{
    const auto fields = fakeDeepLForm(request.body);
    // auth_key is required first, which guarantees that fields[0] holds the key read below.
    if (!fakeDeepLFieldOrderHolds(fields, {{"auth_key", true},
                                           {"text", true},
                                           {"source_lang", false},
                                           {"target_lang", true},
                                           {"tag_handling", false},
                                           {"ignore_tags", false},
                                           {"non_splitting_tags", false},
                                           {"glossary_id", false}}))
        return fakeDeepLMessage(400, QStringLiteral("Fields out of order"));
    if (!acceptsKey(fields[0].second))
        return fakeDeepLMessage(403, QStringLiteral("Wrong key"));
    QStringList ignored;
    QString text;
    for (const auto& [name, value] : fields) {
        // The order check admits each name at most once. ignore_tags "a,,b" gives the elements a
        // and b.
        if (name == "ignore_tags")
            ignored = fakeDeepLDecoded(value).split(u',', Qt::SkipEmptyParts);
        else if (name == "text")
            text = fakeDeepLDecoded(value);
    }
    IJSONObject translation = NewJSONObject();
    // The detected language is always "DE", whatever source_lang says, and any glossary_id is not
    // looked up.
    translation->PutS(QStringLiteral("detected_source_language"), QStringLiteral("DE"));
    translation->PutS(QStringLiteral("text"), fakeTranslate(text, ignored));
    IJSONObject reply = NewJSONObject();
    IJSONObject list = NewJSONArray();
    list->AsArray()->Add(translation);
    reply->PutO(QStringLiteral("translations"), list);
    return FakeReply::json(200, reply->AsJSON().toUtf8());
}

FakeHttpServer::Reply FakeDeepL::listGlossaries(const FakeRequest& request) const
{
    if (!acceptsKey(fakeDeepLAuthorizedKey(request)))
        return fakeDeepLMessage(403, QStringLiteral("Wrong key"));
    std::lock_guard lock(m_storeMutex);
    const auto [id, rest] = fakeDeepLGlossaryPath(request.path());
    // An empty id covers both the exact list path and unusable paths. For example,
    // "/v2/glossaries/" gives an empty id but differs from "/v2/glossaries", so it gets a 404.
    if (id.isEmpty()) {
        if (request.path() != "/v2/glossaries")
            return fakeDeepLMessage(404, QStringLiteral("Not found"));
        IJSONObject list = NewJSONArray();
        for (const Glossary& glossary : m_glossaries)
            list->AsArray()->Add(fakeDeepLDescription(glossary));
        IJSONObject reply = NewJSONObject();
        reply->PutO(QStringLiteral("glossaries"), list);
        return FakeReply::json(200, reply->AsJSON().toUtf8());
    }
    for (const Glossary& glossary : m_glossaries) {
        if (glossary.id != id)
            continue;
        // The entries are returned exactly as stored, CRLF line ends included. Any other suffix
        // after a known id falls through to the 404.
        if (rest == "/entries")
            return FakeReply::text(200, "text/tab-separated-values", glossary.entries);
        if (rest.isEmpty())
            return FakeReply::json(200, fakeDeepLDescription(glossary)->AsJSON().toUtf8());
    }
    return fakeDeepLMessage(404, QStringLiteral("Glossary not found"));
}

FakeHttpServer::Reply FakeDeepL::createGlossary(const FakeRequest& request)
{
    if (!acceptsKey(fakeDeepLAuthorizedKey(request)))
        return fakeDeepLMessage(403, QStringLiteral("Wrong key"));
    const auto fields = fakeDeepLForm(request.body);
    // All five fields are required in this order, so indexes 0 to 4 below always exist;
    // entries_format at index 3 is not read.
    if (!fakeDeepLFieldOrderHolds(fields, {{"name", true},
                                           {"source_lang", true},
                                           {"target_lang", true},
                                           {"entries_format", true},
                                           {"entries", true}}))
        return fakeDeepLMessage(400, QStringLiteral("Fields out of order"));
    Glossary glossary;
    glossary.name = fakeDeepLDecoded(fields[0].second);
    // Languages are lower-cased before the pair check and stored that way.
    glossary.sourceLang = fakeDeepLDecoded(fields[1].second).toLower();
    glossary.targetLang = fakeDeepLDecoded(fields[2].second).toLower();
    if (!fakeDeepLKnownPair(glossary.sourceLang, glossary.targetLang)) {
        IJSONObject body = NewJSONObject();
        body->PutS(QStringLiteral("message"), QStringLiteral("Unsupported glossary language pair"));
        body->PutS(QStringLiteral("detail"), QStringLiteral("Glossaries are offered for de and en only"));
        return FakeReply::json(400, body->AsJSON().toUtf8());
    }
    // Entries are percent-decoded and stored as bytes, and their count comes from the
    // tab-containing lines. The creation time is a fixed value.
    glossary.entries = QByteArray::fromPercentEncoding(fields[4].second);
    glossary.entryCount = fakeDeepLEntryCount(glossary.entries);
    glossary.creationTime = QStringLiteral("2026-02-01T09:00:00.000000Z");
    // The lock covers only taking the id and storing the glossary; the parsing above uses no
    // shared state.
    std::lock_guard lock(m_storeMutex);
    // Post-increment, so the first created glossary gets number 3 and the next one 4.
    glossary.id = fakeDeepLGlossaryId(m_nextId++);
    m_glossaries.push_back(glossary);
    return FakeReply::json(201, fakeDeepLDescription(glossary)->AsJSON().toUtf8());
}

FakeHttpServer::Reply FakeDeepL::deleteGlossary(const FakeRequest& request)
{
    if (!acceptsKey(fakeDeepLAuthorizedKey(request)))
        return fakeDeepLMessage(403, QStringLiteral("Wrong key"));
    const auto [id, rest] = fakeDeepLGlossaryPath(request.path());
    std::lock_guard lock(m_storeMutex);
    for (auto glossary = m_glossaries.begin(); glossary != m_glossaries.end(); ++glossary) {
        // Only a bare "/v2/glossaries/<id>" path deletes. Returning right after erase means the
        // invalidated iterator is never used again.
        if (rest.isEmpty() && glossary->id == id) {
            m_glossaries.erase(glossary);
            return FakeReply::text(204, "text/plain", {});
        }
    }
    return fakeDeepLMessage(404, QStringLiteral("Glossary not found"));
}
