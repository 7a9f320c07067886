#pragma once

#include "core/QZHooks.h"

#include <QList>
#include <QStringList>

// Stands in for the user while it lives: every message is recorded, every question recorded
// as its text, "|" and its buttons joined by "/", and answered from Answers (0, no answer,
// once they run out).
class TRecordedDialogs
{
public:
    TRecordedDialogs()
    {
        QZShowMessageHook = [this](void*, int, const QString& AText) {
            Messages << AText;
        };
        QZAskQuestionHook = [this](void*, int, const QString&, const QStringList& AButtons,
                                   const QString& AText) {
            Questions << AText + u'|' + AButtons.join(u'/');
            return Answers.isEmpty() ? 0 : Answers.takeFirst();
        };
    }
    ~TRecordedDialogs()
    {
        QZShowMessageHook = nullptr;
        QZAskQuestionHook = nullptr;
    }
    TRecordedDialogs(const TRecordedDialogs&) = delete;
    TRecordedDialogs& operator=(const TRecordedDialogs&) = delete;

    QStringList Messages;
    QStringList Questions;
    QList<int> Answers;
};
