#pragma once

#include <QDir>

// "memo-html": the HTML editor with the script boxes' rules on a script with a comment,
// strings, a conditional, numbers and nested brackets, three rows of it selected.
bool SaveMemoShots(const QDir& AOut);
