#pragma once

namespace rv {
class TCustomRVData;
class TRVStyle;
} // namespace rv

// The demo's built-in document: styled text, a numbered list of three levels, a
// picture, a widget in its line, a bulleted list and a table with a merged cell.
void BuildSampleDocument(rv::TCustomRVData& data, rv::TRVStyle& style);
// The item number of the sample's picture.
int SamplePictureItemNo(const rv::TCustomRVData& data);
// The widget classes the sample's control items show (a QLabel).
void RegisterSampleWidgets();

// Text style numbers of the sample, for the demo's commands.
namespace SampleStyles {
constexpr int Normal = 0;
constexpr int Heading = 1;
constexpr int Bold = 2;
constexpr int Italic = 3;
constexpr int Link = 4;
} // namespace SampleStyles
