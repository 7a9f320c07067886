#pragma once

// Reading small MathML bodies for the tests of the layout element readers.

#include "equation/atoms/AtomFactory.h"
#include "equation/atoms/AtomList.h"
#include "equation/syntax/MathEquation.h"
#include "equation/syntax/MathMLDocument.h"
#include "equation/syntax/MathMLParser.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

inline QString MathMLDocumentOf(const QString& ABody)
{
    return QStringLiteral("<math xmlns=\"http://www.w3.org/1998/Math/MathML\">") + ABody +
           QStringLiteral("</math>");
}

// The native text an equation reads from <math>ABody</math>, or the reader's error.
inline QString NativeOfMathMLBody(const char* ABody)
{
    TMathEquation equation;
    QString error;
    return equation.FromMathML(MathMLDocumentOf(QString::fromUtf8(ABody)), error) ? equation.Text() : error;
}

// The atoms <math>ABody</math> reads into.
inline std::unique_ptr<TMathAtomList> ParseMathMLBody(const char* ABody, bool AReadFenced = true)
{
    QDomDocument document;
    QString error;
    EXPECT_TRUE(SetMathMLContent(document, MathMLDocumentOf(QString::fromUtf8(ABody)), error))
        << error.toStdString();
    TMathMLParser parser;
    parser.SetReadFenced(AReadFenced);
    parser.SetAllowEmptyMathML(true);
    parser.ParseDocument(document);
    return parser.ExtractList();
}

// The one atom ABody reads into, as AKind; null (and a failure) when it is not one.
template <class AKind> AKind* OnlyAtomAs(const TMathAtomList& AList)
{
    EXPECT_EQ(AList.Count(), 1);
    if (AList.Count() != 1)
        return nullptr;
    auto* atom = dynamic_cast<AKind*>(AList.List().front().get());
    EXPECT_NE(atom, nullptr) << AList.List().front()->GetAtomTag().toStdString();
    return atom;
}

// What an atom made from ACode reports as its code point (letters report their italic form).
inline char32_t CharAtomCodePoint(char32_t ACode)
{
    return CreateCharAtom(ACode)->GetCodePoint();
}

struct TMathMLReadCase
{
    const char* Body;
    const char* Native;
};

// Each body reads as its native text (or its error).
inline void ExpectMathMLBodiesRead(std::initializer_list<TMathMLReadCase> ACases)
{
    for (const TMathMLReadCase& readCase : ACases) {
        SCOPED_TRACE(readCase.Body);
        EXPECT_EQ(NativeOfMathMLBody(readCase.Body).toStdString(), readCase.Native);
    }
}

// Every line of the equation corpora that parses, with the equation it makes.
inline void
ForEachCorpusEquation(const std::function<void(const QString& ALine, TMathEquation& AWritten)>& AVisit)
{
    for (const char* corpus : {"corpus.txt", "gallery.txt"}) {
        QFile file(QStringLiteral(LINGROVE_TEST_DATA "/equation/") + QLatin1String(corpus));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << corpus;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            TMathEquation written;
            QString error;
            int index = 0;
            int position = 0;
            if (!line.trimmed().isEmpty() && written.FromLatex(line, index, error, position))
                AVisit(line, written);
        }
    }
}
