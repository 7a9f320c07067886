#pragma once

#include <QString>

// A generated master and translation of equal shape, made once per size in a temporary
// folder: topics in one folder, a table of contents with a quarter as many items, a tenth as
// many baggage files and a fortieth as many variables. The translation's topics carry other
// text; every tenth was edited in the master after translation.
struct SessionBenchProjects
{
    QString Root;
    QString Master;      // the master's ".qzxp" file
    QString Translation; // the translation's ".qzxp" file

    static const SessionBenchProjects& Get(int ATopicCount);
};
