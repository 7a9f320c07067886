// One translation request of 1 MB to the fake DeepL service on this computer, through the
// DeepL connector, beside curl posting the same form body to the same address.
#include "core/json/JSONObject.h"
#include "mt/QZDeepLConnector.h"
#include "tests/support/FakeDeepL.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// About 1 MB of words, so the form body is a little more once encoded.
QString MegabyteOfText()
{
    const QString sentence = QStringLiteral("Die Notizen bleiben an einem Ort, auch wenn die Liste wächst. ");
    QString text;
    while (text.size() < 1024 * 1024)
        text += sentence;
    return text;
}

class PostFixture
{
public:
    PostFixture() : FText(MegabyteOfText())
    {
        FStarted = FFake.start();
        IJSONObject config = NewJSONObject();
        config->PutS(QStringLiteral("apikey"), QStringLiteral("k"));
        config->PutS(QStringLiteral("baseurl"), QString::fromLatin1(FFake.baseUrl()));
        FConnector.Init(config);
    }

    bool Started() const { return FStarted; }
    bool Translate()
    {
        QString debug;
        return FConnector.Translate(FText, {}, QStringLiteral("EN-US"), false, {}, {}, {}, debug)
            ->GetB(QStringLiteral("success"));
    }
    QByteArray LastBody() const { return FFake.server().log().back().body; }
    QByteArray TranslateUrl() const { return FFake.baseUrl() + "/v2/translate"; }

private:
    FakeDeepL FFake;
    bool FStarted = false;
    TQZDeepLConnector FConnector;
    QString FText;
};

void BM_ConnectorTranslatePost(benchmark::State& state)
{
    PostFixture fixture;
    if (!fixture.Started() || !fixture.Translate()) {
        state.SkipWithError("the fake service did not translate");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.Translate());
    state.SetBytesProcessed(int64_t(state.iterations()) * fixture.LastBody().size());
}

void BM_CurlTranslatePost(benchmark::State& state)
{
    PostFixture fixture;
    QTemporaryDir folder;
    if (!fixture.Started() || !fixture.Translate() || !folder.isValid()) {
        state.SkipWithError("the fake service did not translate");
        return;
    }
    const QString bodyFile = folder.filePath(QStringLiteral("body"));
    QFile body(bodyFile);
    if (!body.open(QIODevice::WriteOnly) || body.write(fixture.LastBody()) != fixture.LastBody().size()) {
        state.SkipWithError("the body could not be written");
        return;
    }
    body.close();
    // Without an empty Expect header curl waits a second for a "100 Continue" the server
    // never sends; the connector does not ask for one either.
    const QStringList arguments = {QStringLiteral("-s"),
                                   QStringLiteral("-o"),
                                   QStringLiteral("/dev/null"),
                                   QStringLiteral("-H"),
                                   QStringLiteral("Expect:"),
                                   QStringLiteral("--data-binary"),
                                   u'@' + bodyFile,
                                   QString::fromLatin1(fixture.TranslateUrl())};
    for (auto _ : state) {
        if (QProcess::execute(QStringLiteral("curl"), arguments) != 0) {
            state.SkipWithError("curl failed");
            return;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * fixture.LastBody().size());
}

} // namespace

BENCHMARK(BM_ConnectorTranslatePost)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CurlTranslatePost)->Unit(benchmark::kMillisecond);
