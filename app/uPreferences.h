#pragma once

#include <QDialog>

class QCheckBox;
class QSpinBox;
class TQZUserRegSettings;

// The user preferences the user can change: hints, the compare tree's toggle and the topic
// editor's marks, grid lines and zoom.
class TFrmPreferences : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmPreferences(QWidget* AParent = nullptr);

    void InitSettings(const TQZUserRegSettings& ASettings);
    void ApplySettings(TQZUserRegSettings& ASettings) const;

    QCheckBox* CbShowHint;
    QCheckBox* CbShowHintExplorer;
    QCheckBox* cbProjectTranslateToggleSingleClick;
    QCheckBox* cbShowSymbols;
    QCheckBox* cbShowSpaces;
    QCheckBox* cbTableGridlines;
    QSpinBox* edEditorZoom;
};
