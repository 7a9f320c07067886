#!/usr/bin/env python3
"""Writes the hand-made atom records beside this script; run it again after a change and
write the .expected files of a new record with eqtool, checking each by eye."""
import pathlib

from atomrecords import alpha, atom_list, kern, number, ordinary, placeholder, space

MV_DEFAULT_BOLD, MV_BOLD, MV_BOLD_ITALIC, MV_DOUBLE_STRUCK = 1, 3, 5, 6
MST_NORMAL, MST_FIGURE, MST_PUNCT, MST_ALIGN, MST_BREAK, MST_DISPLAY_BREAK, MST_SOFT_BREAK, MST_CUSTOM = range(8)
MS_TEXT_STYLE = 2
SD_POINT = 0

RECORDS = {
    # x₁²
    "letter_scripts.bin": alpha("x", sub=number("1"), sup=number("2")),
    # ₁²x: pre-scripts only.
    "prescripts.bin": alpha("x", presub=number("1"), presup=number("2")),
    # ℂ, a bold 2, a default-bold 2024, a bold italic x, and "<" as an ordinary symbol.
    "variants.bin": atom_list([
        alpha("C", MV_DOUBLE_STRUCK), number("2", MV_BOLD), number("2024", MV_DEFAULT_BOLD),
        alpha("x", MV_BOLD_ITALIC), ordinary("<"),
    ]),
    # Every space kind, mu spaces of 3, 4, 5, 18 and -3, and a kern of 2 pt, between a and b.
    "spaces.bin": atom_list(
        [alpha("a")]
        + [space(kind) for kind in (MST_NORMAL, MST_FIGURE, MST_PUNCT, MST_ALIGN, MST_BREAK,
                                    MST_DISPLAY_BREAK, MST_SOFT_BREAK)]
        + [space(MST_CUSTOM, mu) for mu in (3, 4, 5, 18, -3)]
        + [kern(2.0, SD_POINT), alpha("b")]),
    # A plain, a hidden and a forced-visible placeholder beside y.
    "placeholders.bin": atom_list([placeholder(), placeholder(1), alpha("y"), placeholder(4)]),
    # Lists inside lists: one with transparent spacing, one with a superscript, one in text style.
    "nested.bin": atom_list([
        alpha("a"),
        atom_list([alpha("b"), number("3")], transparent=True),
        atom_list([alpha("c"), alpha("d")], sup=number("2")),
        atom_list([alpha("e")], style=MS_TEXT_STYLE, color=0x0000FF),
    ]),
    # A link with markup in its address, a tooltip, a tooltip equation and a status line.
    "link_tooltip.bin": atom_list([
        alpha("a", hyperlink="https://example.org/?a=1&b=<2>", status="Go"),
        number("42", tooltip="Answer & more", tooltip_math=number("7")),
    ]),
}

if __name__ == "__main__":
    folder = pathlib.Path(__file__).resolve().parent
    for name, data in RECORDS.items():
        (folder / name).write_bytes(data)
