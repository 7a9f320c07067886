#pragma once

#include <QByteArray>
#include <benchmark/benchmark.h>

// Times a JavaScript peer in node: one node run per iteration, with AInput on its standard
// input. The script prints the median of its own ARuns timed runs in milliseconds first on
// its output line; that is the iteration's time (the benchmark uses manual time).
void RunNodePeer(benchmark::State& AState, const char* AScript, const QByteArray& AInput, int ARuns = 5);
