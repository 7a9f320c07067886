#pragma once

// Maps the classic desktop font families that forms and documents name ("MS Sans Serif",
// "Tahoma", "Courier New", "Verdana", "Arial Narrow") to families Linux has.
void InstallFontSubstitutes();
