#pragma once

#include <QtGlobal>

class QComboBox;

// Appends every character-set identifier the program knows, each with its number as data.
void FillCharsetList(QComboBox& AList);
// Selects the character set of the locale's code page; ANSI_CHARSET when the list lacks it.
void SelectLanguageCharset(QComboBox& AList, quint32 ALCID);
