#include "topic/QZTopicStartup.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <malloc.h>

// The main of the benchmarks over topic documents: objects measure their captions with
// fonts, so a GUI application runs, without a screen.
int main(int argc, char** argv)
{
    // Freed memory stays with the process. Otherwise whether a large block comes back from
    // the heap or as fresh pages depends on what ran before, and on a virtual machine the
    // faults on fresh pages can cost more than the work measured, for us and the peers alike.
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, -1);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    InitializeTopicUnit();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
