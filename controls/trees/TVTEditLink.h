#pragma once

#include <QString>
#include <QStringList>
#include <QStyle>
#include <functional>
#include <memory>

class QComboBox;
class QPainter;
class QWidget;

// The in-place editor of a tree cell, made by name. A link makes the editor widget for one
// edit and moves the cell text into it and back; columns keep one link as the prototype
// whose settings every edit copies.
class TCustomEditLink
{
public:
    virtual ~TCustomEditLink() = default;

    // The registered name the link was made by; empty for links made directly.
    const QString& Name() const { return FName; }

    virtual QWidget* CreateEditor(QWidget* Parent) = 0;
    virtual void SetEditorText(QWidget* Editor, const QString& Text) const = 0;
    virtual QString EditorText(QWidget* Editor) const = 0;
    // Copies the settings of a link of the same kind.
    virtual void Assign(const TCustomEditLink& Source);
    // A new link with the same settings.
    virtual std::unique_ptr<TCustomEditLink> Clone() const = 0;

private:
    friend std::unique_ptr<TCustomEditLink> CreateEditLink(const QString& Name);

    QString FName;
};

// A one-line edit with the whole text selected.
class TStringEditLink : public TCustomEditLink
{
public:
    QWidget* CreateEditor(QWidget* Parent) override;
    void SetEditorText(QWidget* Editor, const QString& Text) const override;
    QString EditorText(QWidget* Editor) const override;
    std::unique_ptr<TCustomEditLink> Clone() const override;
};

using TOwnerDrawState = QStyle::State;

// Draws and measures the items of a combo-box editor in its owner's place.
class IComboCustomDraw
{
public:
    virtual ~IComboCustomDraw() = default;
    virtual void ComboDrawItem(QComboBox* Control, QPainter& Canvas, int Index, const QRect& Rect,
                               TOwnerDrawState State) = 0;
    virtual void ComboMeasureItem(QComboBox* Control, int Index, int& Height) = 0;
};

// An editable combo box over a pick list; the custom draw, when set, draws its items.
class TComboEditLink : public TCustomEditLink
{
public:
    QStringList PickList;
    // The owner that draws the items; settings copied from another link leave it.
    IComboCustomDraw* CustomDraw = nullptr;

    QWidget* CreateEditor(QWidget* Parent) override;
    void SetEditorText(QWidget* Editor, const QString& Text) const override;
    QString EditorText(QWidget* Editor) const override;
    void Assign(const TCustomEditLink& Source) override;
    std::unique_ptr<TCustomEditLink> Clone() const override;
};

// A plain-text memo; the cell's CR LF line breaks are its lines.
class TMemoEditLink : public TCustomEditLink
{
public:
    QWidget* CreateEditor(QWidget* Parent) override;
    void SetEditorText(QWidget* Editor, const QString& Text) const override;
    QString EditorText(QWidget* Editor) const override;
    std::unique_ptr<TCustomEditLink> Clone() const override;
};

// The edit links by name, "Combo" and "Memo"; none for another name.
std::unique_ptr<TCustomEditLink> CreateEditLink(const QString& Name);
