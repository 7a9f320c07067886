#pragma once

#include "tests/support/FakeHttpServer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <mutex>
#include <vector>

// A stand-in for version 2 of the DeepL API on a FakeHttpServer. It accepts the key "k" or
// any key ending in ":fx", "translates" by upper-casing every letter outside tags, entities
// and ignored elements, and keeps glossaries in memory (seeded with two, the second not
// ready). Test hooks script the next reply.
class FakeDeepL
{
public:
    struct Glossary
    {
        QString id;
        QString name;
        bool ready = true;
        QString sourceLang;
        QString targetLang;
        QString creationTime;
        // Tab-separated lines as the service hands them out.
        QByteArray entries;
        int entryCount = 0;
    };

    enum class Next
    {
        TooLargeEmpty,   // 413 with an empty body
        QuotaExceeded,   // 456 {"message":"Quota exceeded"}
        ArrayReply,      // 200 [1,2]
        BrokenJson,      // 200 {bad
        BadGatewayPage,  // 502 with an HTML page
        TwoTranslations, // 200 with the translations "Hallo" and "Welt"
    };

    FakeDeepL();

    bool start() { return m_server.start(); }
    void stop() { m_server.stop(); }
    QByteArray baseUrl() const { return m_server.baseUrl(); }
    FakeHttpServer& server() { return m_server; }
    const FakeHttpServer& server() const { return m_server; }

    void scriptNext(Next reply);
    std::vector<Glossary> glossaries() const;

    static bool acceptsKey(const QByteArray& key);
    // Upper-cases every letter outside tags, entities and the named elements.
    static QString fakeTranslate(const QString& text, const QStringList& ignoredElements);

private:
    FakeHttpServer::Reply translate(const FakeHttpServer::Request& request) const;
    FakeHttpServer::Reply listGlossaries(const FakeHttpServer::Request& request) const;
    FakeHttpServer::Reply createGlossary(const FakeHttpServer::Request& request);
    FakeHttpServer::Reply deleteGlossary(const FakeHttpServer::Request& request);

    FakeHttpServer m_server;
    mutable std::mutex m_storeMutex;
    std::vector<Glossary> m_glossaries;
    int m_nextId = 3;
};
