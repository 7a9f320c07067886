// MD5 and CRC-32 of a 512 MB file beside md5sum and rhash --crc32, the file read from the page
// cache by all of them.
#include "PeerProcess.h"
#include "core/QZCRC32.h"
#include "core/QZFileHash.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <random>

namespace {

// Owns the temporary folder and the path of the single data file inside it.
struct HashInput
{
    QTemporaryDir folder{QDir::tempPath() + QStringLiteral("/lingrove_hash_bench_XXXXXX")};
    QString fileName;
};

const HashInput& input()
{
    // Writes 512 blocks of 1 MiB each, 536,870,912 bytes in all. The generator has the fixed seed
    // 64, so the content is the same on every run. char() keeps the low byte of each 32-bit value.
    static const std::unique_ptr<HashInput> made = [] {
        auto result = std::make_unique<HashInput>();
        result->fileName = result->folder.path() + QStringLiteral("/data.bin");
        QFile file(result->fileName);
        file.open(QIODevice::WriteOnly);
        std::mt19937 random(64);
        // Qt::Uninitialized skips zero-filling the block, since every byte is overwritten before
        // each write.
        QByteArray block(1 << 20, Qt::Uninitialized);
        for (int megabyte = 0; megabyte < 512; ++megabyte) {
            for (char& byte : block)
                byte = char(random());
            file.write(block);
        }
        return result;
    }();
    return *made;
}

// Passing the hash to DoNotOptimize keeps the call from being dropped as unused.
void BM_MD5FileBytes(benchmark::State& AState)
{
    for (auto _ : AState)
        benchmark::DoNotOptimize(MD5FileBytes(input().fileName));
}
void BM_Md5sum(benchmark::State& AState)
{
    for (auto _ : AState)
        RunPeer(QStringLiteral("md5sum"), {input().fileName});
}
void BM_CRC32FileAsHex(benchmark::State& AState)
{
    for (auto _ : AState)
        benchmark::DoNotOptimize(CRC32FileAsHex(input().fileName));
}
void BM_RhashCrc32(benchmark::State& AState)
{
    for (auto _ : AState)
        RunPeer(QStringLiteral("rhash"), {QStringLiteral("--crc32"), input().fileName});
}

} // namespace

// Iterations(1) makes each run hash the whole file exactly once. Repetitions(3) then repeats that
// three times.
BENCHMARK(BM_MD5FileBytes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_Md5sum)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_CRC32FileAsHex)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_RhashCrc32)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
