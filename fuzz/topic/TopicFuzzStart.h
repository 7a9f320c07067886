#pragma once

#include "topic/QZTopicStartup.h"

#include <QGuiApplication>

// The start of the topic targets: documents need fonts, not a screen.
inline void StartTopicFuzzing(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    InitializeTopicUnit();
}
