#pragma once

#include "controls/TQZComboBox.h"

#include <QImage>

class IQZFontSource;

// The installed fonts, each marked as scalable or printer font. A name that is not in the
// list shows in red while the field has no focus.
class TQZFontComboBox : public TQZComboBox
{
public:
    explicit TQZFontComboBox(QWidget* AOwner = nullptr, IQZFontSource* ASource = nullptr);

    QString FontName() const { return FFontName; }
    void SetFontName(const QString& Value);
    // The character set stored with the face, or -1 for an unknown face.
    int FontCharsets(const QString& Value) const;
    // Fills the list once: each face once, sorted.
    void BuildList();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Change();

    IQZFontSource* FSource;
    QString FFontName;
    QImage TrueTypeBMP;
    QImage DeviceBMP;
};
