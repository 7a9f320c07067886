/*
 * Times TQRCode::encode against libqrencode's QRcode_encodeString on the same inputs and
 * correction levels. Each records the QR version it picks in a "version" counter. main registers
 * four input and level pairs, each for both encoders, with a fixed 1,000 iterations, before
 * handing control to the benchmark library.
 */
#include "formats/QRCode.h"

#include <benchmark/benchmark.h>
#include <qrencode.h>

namespace {

// 2,000 bytes of prose: byte segments, version 33 at level L.
const QByteArray& ProseText()
{
    static const QByteArray text = [] {
        QByteArray prose;
        while (prose.size() < 2000)
            prose += "The translated copy keeps its topics in step with the master, one change at a time. ";
        // The sentence is repeated until the text reaches at least 2,000 bytes, then cut to
        // exactly 2,000.
        return prose.left(2000);
    }();
    return text;
}

// 2,000 bytes of numbered lines: numeric and alphanumeric segments, version 38 at level H.
const QByteArray& NumberedText()
{
    static const QByteArray text = [] {
        QByteArray lines;
        for (qint64 line = 1; lines.size() < 2000; ++line)
            lines += "ID " + QByteArray::number(1000000007LL * line * line).rightJustified(36, '0') + ' ';
        return lines.left(2000);
    }();
    return text;
}

QRecLevel PeerLevel(TQRCodeECLevel ALevel)
{
    constexpr QRecLevel levels[] = {QR_ECLEVEL_L, QR_ECLEVEL_M, QR_ECLEVEL_Q, QR_ECLEVEL_H};
    // The lookup relies on TQRCodeECLevel values running 0 to 3 in L, M, Q, H order.
    return levels[ALevel];
}

// One encoding per iteration, with the barcode objects' settings, to the module matrix.
void BM_QRCodeEncode(benchmark::State& state, const QByteArray& AText, TQRCodeECLevel ALevel)
{
    TQRCode code;
    code.processTilde = true;
    code.applicationIndicator = -1;
    code.correctionLevel = ALevel;
    code.code = QString::fromLatin1(AText);
    for (auto _ : state) {
        code.encode();
        benchmark::DoNotOptimize(code.matrix());
    }
    state.counters["version"] = code.selectedVersion;
}

void BM_QRCodePeerLibqrencode(benchmark::State& state, const QByteArray& AText, TQRCodeECLevel ALevel)
{
    int version = 0;
    for (auto _ : state) {
        // Version 0 lets libqrencode pick the smallest version that fits; QR_MODE_8 with case
        // sensitivity on encodes the text as bytes.
        QRcode* symbol = QRcode_encodeString(AText.constData(), 0, PeerLevel(ALevel), QR_MODE_8, 1);
        benchmark::DoNotOptimize(symbol);
        // -1 is recorded when encoding returns null.
        version = symbol ? symbol->version : -1;
        QRcode_free(symbol);
    }
    state.counters["version"] = version;
}

void Register(const char* AName, const QByteArray& AText, TQRCodeECLevel ALevel)
{
    const std::string name = AName;
    // RegisterBenchmark passes AText and ALevel through to the benchmark function; each name gets
    // a "BM_QRCodeEncode/" or "BM_QRCodePeerLibqrencode/" prefix.
    benchmark::RegisterBenchmark(("BM_QRCodeEncode/" + name).c_str(), BM_QRCodeEncode, AText, ALevel)
        ->Iterations(1000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_QRCodePeerLibqrencode/" + name).c_str(), BM_QRCodePeerLibqrencode,
                                 AText, ALevel)
        ->Iterations(1000)
        ->Unit(benchmark::kMicrosecond);
}

} // namespace

int main(int argc, char** argv)
{
    // Static, like the other two texts, so it lives for the whole run.
    static const QByteArray hello = "HELLO";
    Register("Hello_L", hello, LEVEL_L);
    Register("Hello_H", hello, LEVEL_H);
    Register("Prose2000_L", ProseText(), LEVEL_L);
    Register("Numbered2000_H", NumberedText(), LEVEL_H);
    benchmark::Initialize(&argc, argv);
    // Unknown command-line flags end the program with status 1 before anything runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
