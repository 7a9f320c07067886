#pragma once

namespace rv {
class TCustomRVData;
class TRVStyle;
} // namespace rv

// The demo's built-in document: styled text, a list, a table with a merged cell and a picture.
void BuildSampleDocument(rv::TCustomRVData& data, rv::TRVStyle& style);

// Text style numbers of the sample, for the demo's commands.
namespace SampleStyles {
constexpr int Normal = 0;
constexpr int Heading = 1;
constexpr int Bold = 2;
constexpr int Italic = 3;
constexpr int Link = 4;
} // namespace SampleStyles
