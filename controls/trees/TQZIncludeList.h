#pragma once

#include "controls/QZButtonTypes.h"

#include <QListWidget>

// A check list of include options. Each item is a line "name=value": the name is the
// option's key, the value the text shown. Selected and Grayed read and write the checked
// and the greyed names as comma lists.
class TQZIncludeList : public QListWidget
{
public:
    explicit TQZIncludeList(QWidget* AOwner = nullptr);

    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }

    // The names of the checked items in item order, joined by ",".
    QString Selected() const;
    // Checks the items named in the comma list, letter case aside, and unchecks the others.
    void SetSelected(const QString& Value);
    // As Selected while AllowGrayed is off.
    QString Grayed() const;
    void SetGrayed(const QString& Value);

    // The items as "name=value" lines, each followed by CR LF.
    QString ItemsText() const;
    // The non-blank lines become the items, unless they already are.
    void SetItems(const QString& Values);
    QString ItemName(int Index) const;

    void SetOnClickCheck(TNotifyEvent Value) { FOnClickCheck = std::move(Value); }

private:
    QString NamesIn(Qt::CheckState State) const;
    void SetNamesTo(const QString& Value, Qt::CheckState Listed);

    bool FAllowGrayed = false;
    bool FUpdating = false;
    TNotifyEvent FOnClickCheck;
};
