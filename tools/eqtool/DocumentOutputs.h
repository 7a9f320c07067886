#pragma once

#include "equation/atoms/MathDocument.h"

#include <QStringList>
#include <QTextStream>

// How --text and the document forms of --demo and --atoms write a document.
struct TDocumentOutputOptions
{
    // Inline LaTeX and MathML, and a text-style layout.
    bool Inline = false;
    // Pixels at which the top row breaks; 0 for no limit.
    int MaxWidth = 0;
    // Pixels around the picture of svg and png.
    int Gap = 2;
};

QStringList DocumentOutputForms();

// Writes PNG bytes as they are to the stream's device; for none, a note on standard error.
// The exit code.
int WritePngBytes(const QByteArray& APng, QTextStream& out, QTextStream& err);

// Prints ADocument in AForm (one of DocumentOutputForms), png as its bytes or as nothing
// for an empty or oversized picture; the exit code.
int WriteDocumentOutput(TMathDocument& ADocument, const QString& AForm,
                        const TDocumentOutputOptions& AOptions, QTextStream& out, QTextStream& err);
