#pragma once

#include <functional>

// The screen's cursor as the platform numbers it. Headless code only keeps the
// number; a GUI layer installs a hook that shows the matching shape.
using TCursor = int;

constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSize = -5;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;

using TScreenCursorGetter = std::function<TCursor()>;
using TScreenCursorSetter = std::function<void(TCursor)>;

// Empty functions put back the plain variable that starts as crDefault.
void SetScreenCursorHook(TScreenCursorGetter getCursor, TScreenCursorSetter setCursor);

TCursor GetScreenCursor();
void SetScreenCursor(TCursor cursor);
