#pragma once

#include "core/delphi/DateTime.h"

#include <optional>

class TSessionModel;

struct TResetTimestampOptions
{
    // Without a value each entry takes the time of the left column (side 0).
    std::optional<delphi::TDateTime> FixedStamp;
    // Also entries whose time is already older than or equal to the new one.
    bool Always = false;
};

// Gives the TOC items and topics of the translation (the last side) that exist on side 0 too
// the new time stamp, inside a long operation ("Reseting time stamps ... ") that always
// finishes. A topic file that cannot be read or changed keeps its stamp in the tree and the
// topic cache; all of them are named with their reasons in one warning. Afterwards, also when
// an error passes on, the translation is marked modified and the tree compared again.
void ResetTimestamps(TSessionModel& ASession, const TResetTimestampOptions& AOptions);
