/*
 * Copies the three style collections, then the remaining shared settings, from one style object to
 * another.
 */
#include "topic/QZRVStyleSettings.h"

#include "richtext/model/RVStyle.h"

void CopyRVStyleSettings(const rv::TRVStyle& Source, rv::TRVStyle& Target)
{
    Target.TextStyles().Assign(Source.TextStyles());
    Target.ParaStyles().Assign(Source.ParaStyles());
    Target.ListStyles().Assign(Source.ListStyles());
    Target.AssignSettings(Source);
}
