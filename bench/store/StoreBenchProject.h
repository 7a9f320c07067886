#pragma once

#include <QString>

// A generated folder project of 5,000 topics (about 60 MB) and the same project
// compressed, made once per run in a temporary folder.
struct StoreBenchProject
{
    static constexpr int kTopicCount = 5000;
    static constexpr int kChangedTopics = 100;

    QString Root;
    QString FolderProject;     // the ".qzxp" file
    QString CompressedProject; // the ".qzxz" file

    static const StoreBenchProject& Get();
    static QString TopicName(int AIndex);
};
