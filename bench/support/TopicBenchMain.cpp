#include "topic/QZTopicStartup.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

// The main of the benchmarks over topic documents: objects measure their captions with
// fonts, so a GUI application runs, without a screen.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    InitializeTopicUnit();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
