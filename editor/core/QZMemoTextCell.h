#pragma once

// A position as row and character column, both 1-based; a tab counts as one column, and
// the column after a row's last character is where its line break stands.
struct TTextCell
{
    int Row = 1;
    int Col = 1;

    friend bool operator==(const TTextCell&, const TTextCell&) = default;
};
