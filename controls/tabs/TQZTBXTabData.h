#pragma once

#include "controls/tabs/TQZTBXTabTypes.h"
#include "core/delphi/Persistent.h"
#include "gfx/TRect.h"

#include <QString>
#include <memory>
#include <vector>

// One tab: what it shows and where the layout put it.
class TQZTBXTabData : public delphi::TPersistent
{
public:
    QString ClassName() const override { return QStringLiteral("TQZTBXTabData"); }
    // Copies what the tab shows, not where it lies.
    void Assign(const delphi::TPersistent& Source) override;

    // May hold CR LF line breaks and one "&" before the accelerator character.
    QString Caption;
    rv::TColor Color = clBtnFace;
    int DisabledIndex = -1;
    bool Enabled = true;
    QString Hint;
    int ImageIndex = -1;
    // The tab's rectangle in the layout's own space, where tabs always run along the top.
    TRect RawRect;
    bool Visible = true;
    // 0 is the row next to the card.
    int Row = 0;
};

// The tabs of a control, owned by the list.
class TQZTBXTabDataList : public delphi::TPersistent
{
public:
    QString ClassName() const override { return QStringLiteral("TQZTBXTabDataList"); }
    void Assign(const delphi::TPersistent& Source) override;

    // Answers the new index.
    int Add(std::unique_ptr<TQZTBXTabData> Item);
    void Insert(int Index, std::unique_ptr<TQZTBXTabData> Item);
    void Delete(int Index);
    // The item's former index, or -1 when it is not in the list.
    int Remove(TQZTBXTabData* Item);
    void Clear();
    void Move(int CurIndex, int NewIndex);
    TQZTBXTabData* First() const;
    TQZTBXTabData* Last() const;
    int IndexOf(const TQZTBXTabData* Item) const;

    virtual int Count() const { return int(FItems.size()); }
    virtual TQZTBXTabData* GetItem(int Index) const;
    // Frees the item that was at the index.
    virtual void SetItem(int Index, std::unique_ptr<TQZTBXTabData> Item);
    TQZTBXTabData& operator[](int Index) const { return *GetItem(Index); }

private:
    void CheckIndex(int Index) const;

    std::vector<std::unique_ptr<TQZTBXTabData>> FItems;
};
