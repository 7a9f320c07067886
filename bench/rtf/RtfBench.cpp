/*
 * Benchmarks reading one generated RTF document of about 5 MB: the project's RTF reader into a
 * bare document, the topic document's editing insert of the same RTF, QTextDocument loading the
 * same content once exported as HTML, and the external unrtf tool converting it to HTML in a child
 * process. Rtf() and Html() build their bytes once, on first use, and every benchmark touches them
 * before its timed loop, so generation and export are never timed. Each benchmark reports bytes
 * processed, which gives throughput next to the time.
 */
#include "richtext/model/RVDocument.h"
#include "richtext/model/RVExport.h"
#include "richtext/model/RVRTFReader.h"
#include "topic/QZTopicDocument.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

// Target size of the whole RTF; text blocks are added until the output reaches it, then any
// pictures still pending are appended, so the result ends somewhat above this size.
constexpr int DocumentBytes = 5 * 1024 * 1024;
constexpr int PictureCount = 50;

// A 64 x 64 picture of noise, about 12 KB as PNG.
QByteArray NoisePng(quint32 seed)
{
    QImage image(64, 64, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    // Each pixel takes its own random value with the top byte set to 0xFF, as RGB32 stores pixels;
    // noise leaves PNG little to compress, so the size stays near the raw pixel bytes.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random.generate() | 0xFF000000u);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Hex doubles the size, and lines of 128 hex characters carry 64 source bytes each; a 12,000-byte
// PNG becomes 24,000 characters in 188 lines, the last one shorter.
QByteArray HexLines(const QByteArray& bytes)
{
    const QByteArray hex = bytes.toHex();
    QByteArray lines;
    for (qsizetype pos = 0; pos < hex.size(); pos += 128)
        lines += hex.mid(pos, 128) + '\n';
    return lines;
}

// A document of about 5 MB as a word processor writes it: formatted paragraphs, bullet
// lists, 3 x 3 tables with a merged cell, links and 50 pictures spread over it.
QByteArray GenerateRtf()
{
    // Header: one font table, a color table whose entries \cf2 and \cf3 pick later, one style, and
    // one bullet list that \ls1 in the list paragraphs refers to.
    QByteArray rtf =
        "{\\rtf1\\ansi\\deff0\\adeflang1025\n"
        "{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Liberation Serif;}"
        "{\\f1\\fswiss\\fprq2\\fcharset0 Liberation Sans;}{\\f2\\fnil\\fprq2\\fcharset0 OpenSymbol;}}\n"
        "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue128;\\red201\\green33\\blue30;}\n"
        "{\\stylesheet{\\s0\\snext0 Normal;}}\n"
        "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23\\levelstartat1{\\leveltext "
        "\\'01\\u8226 ?;}{\\levelnumbers;}\\f2\\fi-360\\li720}\\listid1}}\n"
        "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}\n";
    const QByteArray para = "\\pard\\plain \\s0\\loch\\f0\\fs24 ";
    const QByteArray cell = "\\pard\\plain \\s20\\intbl\\loch\\f0\\fs24 ";
    // Row definition for three bordered cells whose right edges lie at 3212, 6425 and 9638 twips;
    // each cell's border words come before its \cellx.
    const QByteArray row =
        "\\trowd\\trql\\trleft0\\clbrdrl\\brdrs\\brdrw10\\clbrdrt\\brdrs\\brdrw10\\cellx3212"
        "\\clbrdrl\\brdrs\\brdrw10\\clbrdrt\\brdrs\\brdrw10\\cellx6425"
        "\\clbrdrl\\brdrs\\brdrw10\\clbrdrt\\brdrs\\brdrw10\\cellx9638\n";
    // Pictures are built first so their total size is known before any text is written and the
    // text can be given the remaining share.
    std::vector<QByteArray> pictures;
    for (int index = 0; index < PictureCount; ++index)
        pictures.push_back("{\\*\\shppict{\\pict\\picscalex100\\picscaley100\\picw64\\pich64\\picwgoal960"
                           "\\pichgoal960\\pngblip\n" +
                           HexLines(NoisePng(quint32(index + 1))) + "}}");
    qsizetype picturesBytes = 0;
    for (const QByteArray& picture : pictures)
        picturesBytes += picture.size();
    // Blocks until the text reaches its share; pictures go in evenly.
    const qsizetype textBytes = DocumentBytes - picturesBytes;
    QByteArray block;
    std::size_t picture = 0;
    // The test is on the whole output, pictures included, so the loop can stop while some pictures
    // are still pending.
    for (int n = 0; rtf.size() < DocumentBytes; ++n) {
        const QByteArray number = QByteArray::number(n);
        // Assigned, not appended: each block starts fresh with its section heading.
        block =
            "\\pard\\plain \\s1\\qc\\sb240\\sa120\\keepn\\loch\\f1\\fs28{\\b Section " + number + "}\\par\n";
        for (int p = 0; p < 4; ++p)
            block += para + "{Text of paragraph " + number +
                     " with }{\\b bold}{ and }{\\i italic}{ words, "
                     "}{\\cf3 red}{ text, caf\\'e9 and \\u8364\\'80, and }"
                     "{\\field{\\*\\fldinst HYPERLINK \"https://example.com/t" +
                     number + "\" }{\\fldrslt {\\cf2\\ul a link}}}{.}\\par\n";
        for (int item = 0; item < 3; ++item)
            block +=
                "\\pard\\plain \\ilvl0\\ls1 \\li720\\fi-360\\loch\\f0\\fs24{\\listtext\\pard\\plain \\f2 "
                "\\u8226\\'95\\tab}{List item " +
                QByteArray::number(item) + "}\\par\n";
        // Every third block, from n = 0, carries a 3 x 3 table.
        if (n % 3 == 0) {
            block += row + cell + "{a" + number + "}\\cell" + cell + "{b}\\cell" + cell + "{c}\\cell\\row\n";
            // Splitting the row just before \cellx6425 puts the merge flag among the middle cell's
            // properties: \clvmgf here starts a vertical merge, and \clvmrg in the next row
            // continues it, whose middle cell is left empty.
            block += row.left(row.indexOf("\\cellx6425")) + "\\clvmgf" + row.mid(row.indexOf("\\cellx6425")) +
                     cell + "{d}\\cell" + cell + "{merged}\\cell" + cell + "{f}\\cell\\row\n";
            block += row.left(row.indexOf("\\cellx6425")) + "\\clvmrg" + row.mid(row.indexOf("\\cellx6425")) +
                     cell + "{g}\\cell" + cell + "\\cell" + cell + "{i}\\cell\\row\n";
        }
        rtf += block;
        // Text so far is estimated by subtracting the average picture size for each picture
        // already inserted. Picture k goes in once that text reaches (k + 1) / 50 of the text
        // share; if the pictures take 1.2 MB, the share is about 4 MB and a picture follows about
        // every 80 KB of text.
        const qsizetype textSoFar = rtf.size() - qsizetype(picture) * (picturesBytes / PictureCount);
        if (picture < pictures.size() && textSoFar * PictureCount >= textBytes * qsizetype(picture + 1))
            rtf += para + pictures[picture++] + "\\par\n";
    }
    // Pictures whose threshold the loop never reached go at the end, so all 50 are always present.
    while (picture < pictures.size())
        rtf += para + pictures[picture++] + "\\par\n";
    return rtf + "}\n";
}

const QByteArray& Rtf()
{
    // Function-local static: generated on the first call and shared by all benchmarks afterwards.
    static const QByteArray rtf = GenerateRtf();
    return rtf;
}

// The same content as HTML, pictures inline as data addresses.
const QByteArray& Html()
{
    // Reads the RTF with the project's reader and exports it, so the HTML holds the same content
    // the RTF benchmarks parse.
    static const QByteArray html = [] {
        rv::TRVDocument document;
        rv::TRVRTFReaderProperties().ReadRTF(Rtf(), document.Data());
        rv::TRVHTMLSaveOptions options;
        // Each picture's bytes become a base64 data URL carrying its extension, so the HTML bytes
        // alone hold the pictures.
        options.SavePicture = [](const QByteArray& bytes, const QString& extension) {
            return QStringLiteral("data:image/%1;base64,").arg(extension) +
                   QString::fromLatin1(bytes.toBase64());
        };
        return rv::SaveHTMLToBytes(document.Data(), QStringLiteral("Generated"), {}, options);
    }();
    return html;
}

void Rtf_TRVRTFReader(benchmark::State& state)
{
    const QByteArray& rtf = Rtf();
    for (auto _ : state) {
        rv::TRVDocument document;
        rv::TRVRTFReaderProperties properties;
        properties.ReadRTF(rtf, document.Data());
        // Reading the item count keeps the parse from being optimized away.
        benchmark::DoNotOptimize(document.Data().ItemCount());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(Rtf_TRVRTFReader)->Unit(benchmark::kMillisecond);

// The paste of a topic: read apart, then inserted through the document stream as an edit.
void Rtf_TopicInsertRTFEd(benchmark::State& state)
{
    const QByteArray& rtf = Rtf();
    for (auto _ : state) {
        TQZTopicDocument document;
        document.InsertRTFEd(rtf);
        benchmark::DoNotOptimize(document.RVData().ItemCount());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(Rtf_TopicInsertRTFEd)->Unit(benchmark::kMillisecond);

void Html_QTextDocumentSetHtml(benchmark::State& state)
{
    // Conversion to QString is done once outside the loop, so only setHtml is timed; the bytes
    // reported are the UTF-8 HTML size.
    const QString html = QString::fromUtf8(Html());
    for (auto _ : state) {
        QTextDocument document;
        document.setHtml(html);
        benchmark::DoNotOptimize(document.blockCount());
    }
    state.SetBytesProcessed(state.iterations() * Html().size());
}
BENCHMARK(Html_QTextDocumentSetHtml)->Unit(benchmark::kMillisecond);

void Rtf_UnrtfHtmlProcess(benchmark::State& state)
{
    const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    if (unrtf.isEmpty()) {
        state.SkipWithError("unrtf is not installed (scripts/install-deps)");
        return;
    }
    // unrtf writes the pictures into its working folder.
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("document.rtf")));
    // The file stays open, so it is flushed to let the child read every byte; a short write or
    // failed flush skips the benchmark instead of timing a partial document.
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write(Rtf()) != Rtf().size() ||
        !file.flush()) {
        state.SkipWithError("cannot write the RTF file");
        return;
    }
    for (auto _ : state) {
        QProcess process;
        process.setWorkingDirectory(folder.path());
        // unrtf's output is discarded: only the conversion time counts.
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(unrtf, {QStringLiteral("--html"), file.fileName()});
        // A timeout of -1 waits for as long as the child runs; the exit code is read only to keep
        // the call from being optimized away.
        process.waitForFinished(-1);
        benchmark::DoNotOptimize(process.exitCode());
    }
    state.SetBytesProcessed(state.iterations() * Rtf().size());
}
// Its time is the child's, so the clock on the wall counts.
BENCHMARK(Rtf_UnrtfHtmlProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
