#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <cstddef>

// Random cases that are the same on every run and every machine: a small linear
// congruential generator.
class SeededRandom
{
public:
    explicit SeededRandom(quint32 seed) : FState(seed) {}
    quint32 next()
    {
        FState = FState * 1103515245u + 12345u;
        return FState >> 16;
    }
    // An index below count.
    std::size_t index(std::size_t count) { return std::size_t(next()) % count; }
    QByteArray bytes(qsizetype size)
    {
        QByteArray result;
        for (qsizetype at = 0; at < size; ++at)
            result += char(next());
        return result;
    }

private:
    quint32 FState;
};
