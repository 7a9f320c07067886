#pragma once

#include <QString>

// A master and its translation of one shape, for runs over many entries. The translation
// holds Captions table-of-contents items (IDs 1 on, linking the topics in turn), Variables
// variables and Topics topic files "t0.xml" on of about TopicBytes each, whose index words,
// description, a-keyword and variable stand beside plain paragraphs; its texts are lower-case
// German. The master has the same entries in English and one more caption (ID 999999) and
// topic ("master_only") that the translation lacks.
struct TGeneratedTranslation
{
    int Captions = 0;
    int Variables = 0;
    int Topics = 0;
    int TopicBytes = 1024;

    // Writes "master/project.qzxp" and "translation/project.qzxp" with their files below
    // AFolder; false when a file cannot be written.
    bool WriteTo(const QString& AFolder) const;
};
