#pragma once

#include "core/QZSet.h"
#include "core/QZSystemEnums.h"

// How a style class relates to a style repository.
enum TQZRepositoryStyleClassItemMode
{
    qzscmNormal,
    qzscmRepository,
    qzscmOverwritten
};

// The border of a picture; inherited takes the one of the picture's style class.
enum TQZImageBorderStyle
{
    ibsInherited,
    ibsNone,
    ibsSolid,
    ibsDashed,
    ibsDotted
};

enum TQZStyleImportOption
{
    qzioStyleLocked,
    qzioUseThisStyle
};
using TQZStyleImportOptions = TQZSet<TQZStyleImportOption, 2>;
