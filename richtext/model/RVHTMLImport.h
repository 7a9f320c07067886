#pragma once

#include <QString>
#include <functional>

namespace rv {

class TCustomRVData;

// Called for each link read from HTML: it may change the style and tag the link
// item takes (starting as the text style given and the link's target) and its text.
using TRVReadHyperlink =
    std::function<void(const QString& target, int& styleNo, QString& tag, QString& text)>;

// Appends the text of an HTML fragment (another program's clipboard) to a
// document: one paragraph per block in the given paragraph style, text in the
// given text style, links as tagged text items passed through readHyperlink.
// Returns the number of items added.
int ReadHTMLText(const QString& html, TCustomRVData& data, int styleNo, int paraNo,
                 const TRVReadHyperlink& readHyperlink);

} // namespace rv
