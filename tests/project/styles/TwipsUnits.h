#pragma once

#include "richtext/model/RVUnits.h"

// Switches documents to twips for one test and back to pixels afterwards.
class TwipsUnits
{
public:
    TwipsUnits() { rv::SetGlobalUnits(rv::rvuTwips); }
    ~TwipsUnits() { rv::SetGlobalUnits(rv::rvuPixels); }
    TwipsUnits(const TwipsUnits&) = delete;
    TwipsUnits& operator=(const TwipsUnits&) = delete;
};
