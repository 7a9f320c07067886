#pragma once

#include "topic/QZVideoReference.h"

#include <QDialog>
#include <QImage>

class QPushButton;
class TActiveXHost;

// The window that plays a local video so that the user can take a snapshot of a scene
// as its poster picture. The player is made by class id through the ActiveX host: the
// media player for media-player and MP4 videos, QuickTime for QuickTime videos.
class TFrmInsertVideoPreview : public QDialog
{
public:
    TFrmInsertVideoPreview(const QString& AAddress, int AVideoWidth, int AVideoHeight,
                           QWidget* AParent = nullptr);
    ~TFrmInsertVideoPreview() override;

    // The snapshot, VideoWidth x VideoHeight; null until "Take Snapshot".
    const QImage& SnapshotBmp() const { return bmp; }
    // Null when the player could not be made.
    TActiveXHost* Player() const { return FRTHost; }
    // Takes the player's current frame (or what it shows) and closes with OK.
    void BtnOKClick();

    QWidget* PanelPreview;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;

protected:
    void showEvent(QShowEvent* AEvent) override;

private:
    void SetUpPlayer();

    QString FAddress;
    TQZRVVideoFormat VideoFormat;
    int VideoWidth;
    int VideoHeight;
    TActiveXHost* FRTHost = nullptr;
    bool FSetUp = false;
    QImage bmp;
};
