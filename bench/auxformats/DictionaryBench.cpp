#include "formats/NHunspell.h"
#include "formats/ZipRead.h"
#include "tests/support/DictionaryArchive.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// 100,000 words spelled with en_US packed as ".oxt", beside "hunspell -d en_US -l" on the
// same list; every entry of a 50 MB ".oxt" unpacked, beside "unzip -p".

namespace {

constexpr int kDictionaryBenchWords = 100000;
constexpr qint64 kDictionaryBenchArchiveSize = 50 * 1024 * 1024;
constexpr int kDictionaryBenchEntrySize = 2 * 1024 * 1024;

struct DictionaryBenchData
{
    QTemporaryDir Root;
    QString Oxt;
    QString WordFile;
    QStringList Words;
    QString LargeOxt;

    DictionaryBenchData()
    {
        const ArchiveEntries entries = EnUsOxtEntries();
        Oxt = Root.filePath(QStringLiteral("en_US.oxt"));
        WriteZipArchive(Oxt, entries);
        MakeWordList(entries);
        MakeLargeArchive(entries);
    }

    // Words of the dictionary in turn, every seventh with two letters swapped, so about one
    // in seven is wrong.
    void MakeWordList(const ArchiveEntries& AEntries)
    {
        QList<QByteArray> stems;
        for (const QByteArray& line : AEntries[4].second.split('\n').mid(1)) {
            const QByteArray stem = line.left(line.indexOf('/')).trimmed();
            if (!stem.isEmpty())
                stems.append(stem);
        }
        QByteArray text;
        for (int index = 0; index < kDictionaryBenchWords; ++index) {
            QByteArray word = stems[(index * 7919) % stems.size()];
            if (index % 7 == 0 && word.size() > 3)
                std::swap(word[1], word[2]);
            Words.append(QString::fromUtf8(word));
            text += word + '\n';
        }
        WordFile = Root.filePath(QStringLiteral("words.txt"));
        QFile file(WordFile);
        file.open(QIODevice::WriteOnly);
        file.write(text);
    }

    // The extension with more word lists of shuffled dictionary lines, as many as make the
    // archive about 50 MB; one list written alone tells how much each adds.
    void MakeLargeArchive(ArchiveEntries AEntries)
    {
        const QList<QByteArray> lines = AEntries[4].second.split('\n');
        QRandomGenerator random(45);
        const auto wordList = [&lines, &random] {
            QByteArray text;
            while (text.size() < kDictionaryBenchEntrySize)
                text += lines[random.bounded(qsizetype(lines.size()))] + '\n';
            return text;
        };
        LargeOxt = Root.filePath(QStringLiteral("large.oxt"));
        WriteZipArchive(LargeOxt, {{"probe.dic", wordList()}});
        const qint64 perList = QFileInfo(LargeOxt).size();
        for (qint64 size = QFileInfo(Oxt).size(); size < kDictionaryBenchArchiveSize; size += perList)
            AEntries.append({"dict/extra/list" + QByteArray::number(AEntries.size()) + ".dic", wordList()});
        WriteZipArchive(LargeOxt, AEntries);
    }
};

DictionaryBenchData& Data()
{
    static DictionaryBenchData data;
    return data;
}

// Runs a peer program with its input from a file and its output thrown away.
bool RunPeer(const QString& AProgram, const QStringList& AArguments, const QString& AInput = QString())
{
    QProcess peer;
    if (!AInput.isEmpty())
        peer.setStandardInputFile(AInput);
    peer.setStandardOutputFile(QProcess::nullDevice());
    peer.start(AProgram, AArguments);
    return peer.waitForFinished(-1) && peer.exitStatus() == QProcess::NormalExit;
}

int SpellAll(const TNHSpellDictionary& ADictionary)
{
    int wrong = 0;
    for (const QString& word : Data().Words)
        wrong += ADictionary.Spell(word) ? 0 : 1;
    return wrong;
}

// Registering, unpacking and loading the dictionary, then the words.
void BM_OxtLoadAndSpell100k(benchmark::State& state)
{
    Data();
    for (auto _ : state) {
        TNHunspell hunspell;
        hunspell.ReadOXT(Data().Oxt);
        TNHSpellDictionary* dictionary = hunspell.GetSpellDictionary(0);
        if (!dictionary->Load()) {
            state.SkipWithError("the dictionary did not load");
            break;
        }
        benchmark::DoNotOptimize(SpellAll(*dictionary));
    }
}
BENCHMARK(BM_OxtLoadAndSpell100k)->Unit(benchmark::kMillisecond)->UseRealTime();

// The words alone, with the dictionary loaded once.
void BM_OxtSpell100k(benchmark::State& state)
{
    TNHunspell hunspell;
    hunspell.ReadOXT(Data().Oxt);
    TNHSpellDictionary* dictionary = hunspell.GetSpellDictionary(0);
    if (!dictionary->Load()) {
        state.SkipWithError("the dictionary did not load");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(SpellAll(*dictionary));
}
BENCHMARK(BM_OxtSpell100k)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HunspellList100k(benchmark::State& state)
{
    Data();
    for (auto _ : state) {
        if (!RunPeer(QStringLiteral("hunspell"),
                     {QStringLiteral("-d"), QStringLiteral("en_US"), QStringLiteral("-l")}, Data().WordFile))
            state.SkipWithError("hunspell did not run");
    }
}
BENCHMARK(BM_HunspellList100k)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening the archive and unpacking every entry.
void BM_UnZipEveryEntry50MB(benchmark::State& state)
{
    Data();
    qint64 bytes = 0;
    for (auto _ : state) {
        const TZipRead zip(Data().LargeOxt);
        for (int index = 0; index < zip.Count(); ++index)
            bytes += zip.UnZip(index).size();
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_UnZipEveryEntry50MB)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UnzipPipe50MB(benchmark::State& state)
{
    Data();
    for (auto _ : state) {
        if (!RunPeer(QStringLiteral("unzip"), {QStringLiteral("-p"), Data().LargeOxt}))
            state.SkipWithError("unzip did not run");
    }
}
BENCHMARK(BM_UnzipPipe50MB)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
