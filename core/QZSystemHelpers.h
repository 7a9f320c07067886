#pragma once

#include "core/QZScreenCursor.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <vector>

// A stack of 32-bit integers.
class TIntegerStack
{
public:
    void Push(int value) { FItems.push_back(value); }
    // Pop and Peek raise EQZAssertion on an empty stack.
    int Pop();
    int Peek() const;
    int Count() const { return int(FItems.size()); }

private:
    std::vector<int> FItems;
};

// Shows cursor and keeps the one shown before it for the matching PopCursor.
void PushCursor(TCursor cursor);
// Shows the cursor of the matching PushCursor again; does nothing without one.
void PopCursor();

// Shows the hourglass for as long as it lives, whatever way its scope ends.
class TQZBusyCursor
{
public:
    TQZBusyCursor() { PushCursor(crHourGlass); }
    ~TQZBusyCursor() { PopCursor(); }
    TQZBusyCursor(const TQZBusyCursor&) = delete;
    TQZBusyCursor& operator=(const TQZBusyCursor&) = delete;
};

// Unique enough for IDs of new topics and project items: a GUID hash plus the time.
qint64 NewUniqueInt64();

// Empty when the user name cannot be found.
QString GetWindowsUserName();

// The tag-name hash: stored in topic files, so its values must never change.
qint32 HashTagName(const QString& text);
qint32 HashTagNameBytes(const QByteArray& bytes);
