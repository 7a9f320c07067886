#pragma once

#include "core/delphi/StringList.h"

class TQZMemoText;

// The memo's text as lines without their line breaks; an empty text has no lines.
class TQZMemoStrings : public delphi::TStrings
{
public:
    explicit TQZMemoStrings(TQZMemoText& AMemo) : Memo(AMemo) {}

    QString ClassName() const override { return QStringLiteral("TQZMemoStrings"); }

    QString Get(int Index) const override;
    int GetCount() const override;
    void Put(int Index, const QString& S) override;
    void Insert(int Index, const QString& S) override;
    void Delete(int Index) override;
    void Clear() override;

protected:
    QString GetTextStr() const override;
    void SetTextStr(const QString& Value) override;

private:
    TQZMemoText& Memo;
};
