#pragma once

#include "core/delphi/StringList.h"

class TQZRVStyleTemplate;

// Style class names with copies of their style templates as objects, which the list owns:
// a copy goes when its line is deleted, its object replaced, the list cleared or destroyed.
// Assign keeps the copies that the source holds too (a sorted copy of the list comes back
// that way) and takes the source's others as its own.
class TQZStyleTemplateList : public delphi::TStringList
{
public:
    TQZStyleTemplateList() = default;
    TQZStyleTemplateList(const TQZStyleTemplateList&) = delete;
    TQZStyleTemplateList& operator=(const TQZStyleTemplateList&) = delete;
    ~TQZStyleTemplateList() override;

    void Assign(const delphi::TPersistent& Source) override;
    void Clear() override;
    void Delete(int Index) override;
    void PutObject(int Index, void* AObject) override;

    TQZRVStyleTemplate* StyleTemplate(int Index) const;
};
