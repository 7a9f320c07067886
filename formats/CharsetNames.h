#pragma once

#include <QString>

// The code page of an ISO-8859 or KOI8 charset name such as "ISO-8859-2", "iso8859-15" or
// "KOI8-R", letter case ignored; 0 for any other name.
int IsoCharsetCodepage(const QString& AName);
