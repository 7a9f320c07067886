#pragma once

#include "equation/foundations/MathColors.h"
#include "equation/foundations/MathSizes.h"
#include "equation/foundations/MathTypes.h"

#include <QString>

enum TOMMLSciptType : quint8
{
    ostDefault,
    ostRoman,
    ostScript,
    ostFraktur,
    ostDoubleStruck,
    ostSansSerif,
    ostMonospace,
};

enum TOMMLStyleType : quint8
{
    oltDefault,
    oltNormal,
    oltBold,
    oltItalic,
    oltBoldItalic,
};

// The role of an atom in an OMML delimiter group.
enum TOMMLDelimiter : quint8
{
    odNone,
    odOpen,
    odSeparator,
    odClose,
};

// The role that a \left, \middle or \right setting gives an atom; odNone for none.
TOMMLDelimiter OMMLDelimiterOfClass(TDelimiterClass AClass);

// The properties of one OMML run; the writer starts a new run where they change.
struct TOMMLRunProperties
{
    bool ParentStyle = true;
    TMathStyle Style = msDisplayStyle;
    // The owner's script level minus the own one, for an own style.
    int StyleStep = 0;
    bool ParentColor = true;
    TMathColor Color = 0;
    bool ParentBackground = true;
    TMathColor Background = 0;
    bool DefaultSize = true;
    TMathSize AtomSize = msNormal;
    TMathSizeEx AtomSizeEx;
    bool NormalText = false;
    TOMMLSciptType ScriptType = ostDefault;
    TOMMLStyleType StyleType = oltDefault;
};

// An argument's size step: none for the default.
struct TOMMLArgSize
{
    bool Default = true;
    int Size = 0;
};

void ResetOMMLRunProperties(TOMMLRunProperties& AProps);
// Whether B can continue A's run; a default script or style in A accepts any in B.
bool SameOMMLRunProperties(const TOMMLRunProperties& A, const TOMMLRunProperties& B);
void SetOMMLRunVariant(TOMMLRunProperties& AProps, TMathVariant AVariant, bool AItalic);

QString OMMLArgPr(const TOMMLArgSize& AArgSize);
QString OMMLWordRunPr(const TOMMLRunProperties& AProps, bool AWriteSize, const QString& AFontname,
                      int AFontsizeDouble);
QString OMMLCtrlPr(const TOMMLRunProperties& AProps, bool AWriteSize, const QString& AFontname,
                   int AFontsizeDouble);
QString OMMLMathRunPr(const TOMMLRunProperties& AProps, bool ABreak, int AAlignAt, bool AAlign);
