#pragma once

#include "editor/core/QZCodeHighlighter.h"

#include <QPointer>
#include <QWidget>
#include <array>

class HtmlPanel;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TQZDataAbstractionLayer;
class TQZPictureView;

// One side of the generic editor: an information panel, a single edit, a pair of edits, a
// code editor and a picture, each on a panel of its own that the editor form puts on its
// pages beside the other sides' panels.
class TframeGenericEdit : public QWidget
{
    Q_OBJECT

public:
    explicit TframeGenericEdit(QWidget* AOwner);
    ~TframeGenericEdit() override;

    bool Readonly() const { return FReadOnly; }
    // The edits follow; the code editor stays read-only.
    void SetReadonly(bool Value);
    // The five panels in page order.
    std::array<QWidget*, 5> Panels() const;
    // Whether the control is one of this side's panels or inside one.
    bool Owns(const QObject* AControl) const;
    // The highlighter of the code editor; null while the text has none.
    TQZCodeHighlighter* Highlighter() const { return FHighlighter; }
    void SetHighlighter(TQZCodeLanguage ALanguage);

    // The side this frame shows and its store (null for a missing side).
    int Column = 0;
    TQZDataAbstractionLayer* DAL = nullptr;
    bool Modified = false;

    QWidget* pnlInfo;
    HtmlPanel* lbInfo;
    QWidget* pnlSingleEdit;
    QLabel* lbSingleEditCaption;
    QLineEdit* edSingleEditCaption;
    HtmlPanel* lbSingleEditInfo;
    QWidget* pnlDoubleEdit;
    QLabel* lbDoubleEditCaptionA;
    QLineEdit* EdDoubleEditCaptionA;
    QLabel* lbDoubleEditCaptionB;
    QLineEdit* edDoubleEditCaptionB;
    HtmlPanel* lbDoubleEditInfo;
    QWidget* pnlXMLEdit;
    QPlainTextEdit* edXMLEdit;
    QWidget* pnlPictureEdit;
    TQZPictureView* imgPIctureEdit;

private:
    bool FReadOnly = false;
    // Owned by the code editor's document.
    QPointer<TQZCodeHighlighter> FHighlighter;
};
