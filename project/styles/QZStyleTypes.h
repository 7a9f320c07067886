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

enum TQZStyleImportOption
{
    qzioStyleLocked,
    qzioUseThisStyle
};
using TQZStyleImportOptions = TQZSet<TQZStyleImportOption, 2>;
