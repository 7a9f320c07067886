#pragma once

#include "richtext/model/RVData.h"
#include "topic/QZLink.h"

#include <QString>
#include <memory>

namespace topictest {

// An object item of a kind, look and DATA lines, for the document that will hold it.
inline std::unique_ptr<TQZLink> Object(rv::TCustomRVData& data, TQZObjectType kind,
                                       TQZObjectDisplay look = odText, const QString& lines = QString())
{
    auto object = std::make_unique<TQZLink>(&data);
    object->SetObjectType(kind);
    object->SetObjectDisplay(look);
    object->Data.SetText(lines);
    return object;
}

// Adds the item to the paragraph of the item before it.
inline rv::TCustomRVItemInfo& AddInline(rv::TCustomRVData& data, std::unique_ptr<rv::TCustomRVItemInfo> item)
{
    item->ItemOptions.Include(rv::rvioSameAsPrev);
    rv::TCustomRVItemInfo& added = *item;
    data.AddItem(std::move(item));
    return added;
}

// Tags are written with "|" for ESC to keep the cases readable.
inline QString Tag(const char* text)
{
    return QString::fromUtf8(text).replace(QLatin1Char('|'), QChar(0x1B));
}

} // namespace topictest
