#pragma once

// While it lives, style names take part when styles are compared and a text style's set
// of modified properties when text styles are compared, so that pasted or inserted
// styles merge only into styles that are truly equal. The switches are put back after.
class TQZStrictStyleComparison
{
public:
    TQZStrictStyleComparison();
    TQZStrictStyleComparison(const TQZStrictStyleComparison&) = delete;
    TQZStrictStyleComparison& operator=(const TQZStrictStyleComparison&) = delete;
    ~TQZStrictStyleComparison();

private:
    bool FStyleNames;
    bool FModifiedProperties;
};
