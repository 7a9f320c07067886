#pragma once

#include <QStringList>

class QTextStream;

// objedit snapshot VIDEO SECONDS OUT.png: plays the video offscreen in the media player
// from SECONDS on, saves the first frame it shows there (the last one when the video is
// shorter) and prints "frame <w>x<h> centre #rrggbb".
int RunVideoSnapshot(const QStringList& AArguments, QTextStream& AOut, QTextStream& AErr);
