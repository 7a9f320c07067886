#pragma once

#include "equation/atoms/BaseViewInfo.h"

class TMathPhantomAtom;
class TMathSmashAtom;
class TMathVCenterAtom;
class TMathOverlapAtom;
class TMathRaiseLowerAtom;
class TMathMoveCommandAtom;
class TMathResizeBoxAtom;

// The layouts of the box adjusters. Those that change the visible box offer no corner kern:
// the base's kerns belong to a box that is no longer the atom's.
class TMathPhantomViewInfo : public TMathBaseViewInfo
{
public:
    explicit TMathPhantomViewInfo(TMathPhantomAtom* AAtom);

    TRect GetRect() const override;
    TLayoutData GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo, const TWidthLimit& ALimit) override;
    QString BodyToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo, QStringList& ADefs) override;
    void DrawBody(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground, bool AColor,
                  const TRect& AClip, bool AClipFlag) override;
};

class TMathSmashViewInfo : public TMathBaseViewInfo
{
public:
    explicit TMathSmashViewInfo(TMathSmashAtom* AAtom);

    int GetCornerKern(int AHeight, TMathKernArea AArea, const TEquationLayoutInfo& ALayoutInfo) override;
    TLayoutData GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo, const TWidthLimit& ALimit) override;
};

class TMathVCenterViewInfo : public TMathBaseViewInfo
{
public:
    explicit TMathVCenterViewInfo(TMathVCenterAtom* AAtom);

    int GetCornerKern(int AHeight, TMathKernArea AArea, const TEquationLayoutInfo& ALayoutInfo) override;
    TLayoutData GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo, const TWidthLimit& ALimit) override;
};

class TMathOverlapViewInfo : public TMathBaseViewInfo
{
public:
    explicit TMathOverlapViewInfo(TMathOverlapAtom* AAtom);

    int GetCornerKern(int AHeight, TMathKernArea AArea, const TEquationLayoutInfo& ALayoutInfo) override;
    TLayoutData GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo, const TWidthLimit& ALimit) override;
};

class TMathRaiseLowerViewInfo : public TMathBaseViewInfo
{
public:
    explicit TMathRaiseLowerViewInfo(TMathRaiseLowerAtom* AAtom);

    int GetCornerKern(int AHeight, TMathKernArea AArea, const TEquationLayoutInfo& ALayoutInfo) override;
    TLayoutData GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo, const TWidthLimit& ALimit) override;
};

// The move and the resize box shift the base after the whole equation is placed, so the
// shift never reaches the surrounding layout. The shift applied is remembered: a second
// pass over the same placement moves the base by the difference only.
class TMathShiftedBaseViewInfo : public TMathBaseViewInfo
{
public:
    using TMathBaseViewInfo::TMathBaseViewInfo;

    void ResetOffsets() override;
    int GetCornerKern(int AHeight, TMathKernArea AArea, const TEquationLayoutInfo& ALayoutInfo) override;
    void Clear() override;

protected:
    // The base's box with its scripts, as the last layout gave it.
    const TLayoutData& BaseSize() const { return FBaseSize; }
    TLayoutData LayOutBase(const TEquationLayoutInfo& ALayoutInfo, const TWidthLimit& ALimit);
    void ShiftBaseTo(int ADX, int ADY);

private:
    TLayoutData FBaseSize;
    int FShiftX = 0;
    int FShiftY = 0;
};

class TMathMoveViewInfo : public TMathShiftedBaseViewInfo
{
public:
    explicit TMathMoveViewInfo(TMathMoveCommandAtom* AAtom);

    void PrepareLayout(const TEquationLayoutInfo& ALayoutInfo) override;
    TLayoutData GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo, const TWidthLimit& ALimit) override;
};

class TMathResizeViewInfo : public TMathShiftedBaseViewInfo
{
public:
    explicit TMathResizeViewInfo(TMathResizeBoxAtom* AAtom);

    void PrepareLayout(const TEquationLayoutInfo& ALayoutInfo) override;
    TLayoutData GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo, const TWidthLimit& ALimit) override;
};
