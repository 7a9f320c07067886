/*
 * Builders that turn rule sizes, align points and letters into owned atoms, collect them with
 * ContentAtoms and wrap them in a list with ContentList; ContentInk measures what a drawn bitmap
 * covers.
 */
#pragma once

#include "equation/atoms/AtomList.h"
#include "equation/atoms/CharacterAtoms.h"
#include "equation/atoms/RuleAtom.h"
#include "equation/atoms/SpaceAtoms.h"

#include <QImage>
#include <memory>
#include <vector>

// Small atom lists for the equation and content suites: rules give exact boxes in pixels.

inline TMathAtomPtr ContentRule(int AWidth, int AHeight, int ADepth = 0, TSizeDimension AUnit = sdPixel)
{
    // The rule is AHeight + ADepth tall and lowered by ADepth, so ContentRule(20, 10, 2) stands 10
    // above the baseline and 2 below it.
    auto rule = std::make_unique<TMathRuleAtom>();
    rule->SetWidth(TTeXSize::GetSize(AWidth, AUnit));
    rule->SetHeight(TTeXSize::GetSize(AHeight + ADepth, AUnit));
    rule->SetRaiseH(TTeXSize::GetSize(-ADepth, AUnit));
    return rule;
}

inline TMathAtomPtr ContentAlignPoint()
{
    return std::make_unique<TMathSpaceAtom>(nullptr, mstAlignPoint, 0, true);
}

inline std::unique_ptr<TMathAtomList> ContentList(std::vector<TMathAtomPtr> AAtoms)
{
    auto list = std::make_unique<TMathAtomList>();
    list->AddAtoms(std::move(AAtoms));
    return list;
}

template <class... T> std::vector<TMathAtomPtr> ContentAtoms(T... AAtoms)
{
    std::vector<TMathAtomPtr> atoms;
    (atoms.push_back(std::move(AAtoms)), ...);
    return atoms;
}

inline std::unique_ptr<TMathAtomList> ContentLetters(const char* ALetters)
{
    auto list = std::make_unique<TMathAtomList>();
    // One alpha atom per char up to the terminating zero, so an empty string gives an empty list.
    for (const char* c = ALetters; *c; ++c)
        list->AddAtom(std::make_unique<TMathAlphaAtom>(nullptr, char32_t(*c)));
    return list;
}

// The smallest rectangle around the pixels with any alpha; empty for a clear image.
inline QRect ContentInk(const QImage& AImage)
{
    // Uniting a null QRect with a pixel gives that pixel, so the first inked pixel starts the
    // rectangle.
    QRect ink;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            if (qAlpha(AImage.pixel(x, y)) > 0)
                ink |= QRect(x, y, 1, 1);
    return ink;
}
