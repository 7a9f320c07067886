#pragma once

#include "core/delphi/Format.h"
#include "equation/atoms/AtomList.h"
#include "equation/foundations/MathErrors.h"
#include "equation/syntax/MathMLOperatorDictionary.h"
#include "equation/syntax/MathMLStyleProperties.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

inline constexpr QStringView MathMLNamespace = u"http://www.w3.org/1998/Math/MathML";

// A MathML text the reader refuses: codes 38-45, with the code's text.
class EMathMLException : public EMathException
{
public:
    EMathMLException(TMathErrorId ACode, const QString& AText);

    TMathErrorId Code() const noexcept { return FCode; }

private:
    TMathErrorId FCode;
};

[[noreturn]] void RaiseMathMLError(TMathErrorId ACode, delphi::FormatArgs AArgs = {});

// The element AName: an element of the MathML namespace (any case) or of none, whose
// qualified or local name is AName.
bool IsMathMLElementNamed(const QDomNode& ANode, QStringView AName);
// An attribute in the MathML namespace, else without namespace, normalised, of an element read by
// SetMathMLContent. False when absent.
bool GetMathMLAttribute(const QDomElement& ANode, const QString& AName, QString& AValue);
// The element children only: text, comments and processing instructions are not counted.
QList<QDomElement> MathMLChildElements(const QDomNode& ANode);
// Error 40 with the element's qualified name when AChildren.size() is not ARequired.
void CheckMathMLChildCount(const QDomElement& ANode, const QList<QDomElement>& AChildren, int ARequired);
// A base that already has scripts of the kinds asked about becomes the one item of a new
// list, so that new scripts never replace old ones.
TMathAtomPtr WrapScriptedBase(TMathAtomPtr AAtom, bool APost, bool APre);
void AppendAtoms(std::vector<TMathAtomPtr>& ADest, std::vector<TMathAtomPtr> ASource);
// Appends AAtom unless it is null.
void AppendAtom(std::vector<TMathAtomPtr>& ADest, TMathAtomPtr AAtom);

// Turns a MathML document into one atom list. One reader serves one conversion; the
// element readers of each family share the operations below.
class TMathMLParser
{
public:
    TMathMLParser();

    // Raises EMathMLException on a document it cannot read; the result waits in the main list.
    bool ParseDocument(const QDomDocument& ADocument);
    std::unique_ptr<TMathAtomList> ExtractList();
    std::vector<TMathAtomPtr> ExtractAtoms(bool APrepareForEdit, bool AFindFenced);
    // Named entity references become numeric ones, outside CDATA; the five XML ones stay.
    static void ReplaceEntities(QString& ADocument);

    bool ReadFenced() const { return FReadFenced; }
    void SetReadFenced(bool AValue) { FReadFenced = AValue; }
    bool AllowEmptyMathML() const { return FAllowEmptyMathML; }
    void SetAllowEmptyMathML(bool AValue) { FAllowEmptyMathML = AValue; }
    bool DisplayInline() const { return FDisplayInline; }
    TMathColor ErrorTextColor() const { return FErrorTextColor; }
    void SetErrorTextColor(TMathColor AValue) { FErrorTextColor = AValue; }
    TMathColor ErrorBackground() const { return FErrorBackground; }
    void SetErrorBackground(TMathColor AValue) { FErrorBackground = AValue; }

    // The frame the element readers share.
    static bool IsMathMLElement(const QDomNode& ANode, bool& AIsSpace);
    // Not an element, or an element with a reader: ARecognised. AForm is the node's place in its row.
    void ParseNode(const QDomNode& ANode, const TMStyleProperties& AProperties,
                   std::vector<TMathAtomPtr>& AAtoms, bool& ARecognised, TMathMLOperatorType AForm);
    // One child element as one atom: nothing gives null with AAllowNil, else an empty list;
    // an element without a reader raises error 44.
    TMathAtomPtr ParseElement(const QDomNode& ANode, const TMStyleProperties& AProperties, bool AAllowNil);
    // All children as one atom: null, the single atom, or a new list (ABuiltList).
    TMathAtomPtr ReadChildren(const QDomNode& ANode, const TMStyleProperties& AProperties, bool& ABuiltList);
    // The children of an mstyle as a flat list.
    void ReadStyledChildren(const QDomNode& ANode, const TMStyleProperties& AProperties,
                            std::vector<TMathAtomPtr>& AAtoms);

    // href, mathcolor and mathbackground of the element on its own atom.
    static void ApplyAtomAttributes(const QDomElement& ANode, TMathAtom* AAtom);
    // The same, but only where the atom has no link, colour or background of its own.
    static void ApplyInheritedAtomAttributes(const QDomElement& ANode, TMathAtom* AAtom);
    // mathvariant and mathsize of the element or its nearest ancestor.
    static void ApplyTokenStyle(TMathAtom* AAtom, const TMStyleProperties& AProperties);

    // The attribute readers: each reads its attributes of the element into AProperties and
    // raises error 42 on a value it rejects.
    static void ReadTokenStyle(const QDomElement& ANode, TMStyleProperties& AProperties);
    static void ReadQuotes(const QDomElement& ANode, TMStyleProperties& AProperties);
    static void ReadOperatorAttributes(const QDomElement& ANode, TMStyleProperties& AProperties);
    static void ReadSpaceAttributes(const QDomElement& ANode, TMStyleProperties& AProperties);
    static void ReadInfixLineBreakStyle(const QDomElement& ANode, TMStyleProperties& AProperties);
    static void ReadFenceAttributes(const QDomElement& ANode, TMStyleProperties& AProperties);
    static void ReadAccentAttributes(const QDomElement& ANode, TMStyleProperties& AProperties);
    static void ReadFractionAttributes(const QDomElement& ANode, TMStyleProperties& AProperties);
    static void ReadNotation(const QDomElement& ANode, TMStyleProperties& AProperties);
    static void ReadSelection(const QDomElement& ANode, TMStyleProperties& AProperties);
    static void ReadTableAttributes(const QDomElement& ANode, TMStyleProperties& AProperties);
    // All eleven, in the order math and mstyle read them.
    static void ReadInheritedAttributes(const QDomElement& ANode, TMStyleProperties& AProperties);

    // An mo of exactly one code point: its dictionary entry with the attributes over it.
    static bool ReadOperatorInfo(const QDomNode& ANode, const TMStyleProperties& AProperties,
                                 TMathMLOperatorInfo& AInfo, char32_t& ACodePoint);

private:
    bool FReadFenced = true;
    bool FAllowEmptyMathML = false;
    bool FDisplayInline = false;
    std::unique_ptr<TMathAtomList> FMainAtom;
    TMathColor FErrorTextColor = 0x0000FF;
    TMathColor FErrorBackground = 0x00FFFF;
    int FDepth = 0;
};
