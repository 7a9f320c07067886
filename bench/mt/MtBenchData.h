#pragma once

#include "mt/QZLocalGlossary.h"

#include <QString>

// Generated, always the same: a word list of 5,000 protected words and phrases, 100 KB of
// plain text that uses some of them, and a 50 KB topic with captions in CDATA sections and
// text that must not be translated.
struct MtBenchData
{
    QByteArray WordList; // one source a line, as grep -F -f reads it
    TLocalGlossary Glossary;
    QString Text;
    QString Topic;

    static const MtBenchData& Get();
};
