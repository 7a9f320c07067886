#pragma once

#include "core/QZSystemEnums.h"
#include "project/styles/QZStyleTypes.h"

#include <QtGlobal>

// The kind of an object item; the number is what documents and packed tags store.
enum TQZObjectType : quint8
{
    otTopicLink = 0,
    otInternetLink = 1,
    otFileLink = 2,
    otFigureLink = 3,
    otHTMLScript = 4,
    otWinhelpMacro = 5,
    otPicture = 6,
    otVideo = 7,
    otVariable = 8,
    otAnchor = 9,
    otIfdef = 10,
    otHtmlCode = 11,
    otHtmlCodeInline = 12,
    otComment = 13,
    otEmbeddedTopic = 14,
    otPageReferrer = 15,
    otToggle = 16,
    otBarcode = 17,
    otSVGPath = 18,
    otOLE = 19,
    otLinklist = 20,
    otFigureLabel = 21,
    otCommand = 22,
    otPrintCommand = 23,
    otMathObject = 24
};

// How an object shows: links as text, button or picture; the other kinds by their own
// drawing or as a picture.
enum TQZObjectDisplay : quint8
{
    odText = 0,
    odPlainText = 1,
    odButton = 2,
    odPicture = 3,
    odCustomDraw = 4
};

// How the editor that holds a document shows it.
enum TQZEditorDisplayMode
{
    dmEdit,
    dmPrint,
    dmPrintPDF
};

// Where a caption stands under its picture; the numbers are the stored ones.
enum TAlignment
{
    taLeftJustify = 0,
    taRightJustify = 1,
    taCenter = 2
};
