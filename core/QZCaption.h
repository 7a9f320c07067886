#pragma once

#include "core/QZBoundHandler.h"

#include <QString>

// The change event of a caption.
using TQZChangeNotify = TQZBoundHandler<void()>;

// A caption text with a translate flag that reports real changes.
class TQZCaption
{
public:
    const QString& Value() const { return FValue; }
    void SetValue(const QString& AValue);
    bool Translate() const { return FTranslate; }
    void SetTranslate(bool AValue);

    const TQZChangeNotify& OnChangeNotify() const { return FOnChangeNotify; }
    void SetOnChangeNotify(TQZChangeNotify AValue) { FOnChangeNotify = std::move(AValue); }

    // Copies value, translate flag and change handler without firing it.
    void AssignData(const TQZCaption& ASource);

private:
    void DoChangeNotify() const;

    QString FValue;
    bool FTranslate = true;
    TQZChangeNotify FOnChangeNotify;
};
