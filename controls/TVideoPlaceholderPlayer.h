#pragma once

#include <QWidget>

// The player that stands in for the desktop's video players: it shows which file would
// play and answers the video dialog's calls, taking the clip size from the video's header.
class TVideoPlaceholderPlayer : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Movie READ Address WRITE SetAddress)
    Q_PROPERTY(QString Video READ Address WRITE SetAddress)
    Q_PROPERTY(QString FileName READ Address WRITE SetAddress)
    Q_PROPERTY(QString Source READ Address WRITE SetAddress)
    Q_PROPERTY(bool AutoPlay READ AutoPlay WRITE SetAutoPlay)
    Q_PROPERTY(bool showcontrols READ ShowControls WRITE SetShowControls)

public:
    explicit TVideoPlaceholderPlayer(QWidget* AOwner = nullptr);

    QString Address() const { return FAddress; }
    void SetAddress(const QString& Value);
    bool AutoPlay() const { return FAutoPlay; }
    void SetAutoPlay(bool Value) { FAutoPlay = Value; }
    bool ShowControls() const { return FShowControls; }
    void SetShowControls(bool Value) { FShowControls = Value; }
    bool Playing() const { return FPlaying; }

    Q_INVOKABLE void DoPlay();
    Q_INVOKABLE void Play();
    Q_INVOKABLE void Stop();
    Q_INVOKABLE void SetCenter(const QString& Center);
    // The clip's size from its header (Flash, MP4, WebM); 0 when it cannot be read.
    Q_INVOKABLE int GetClipWidth() const;
    Q_INVOKABLE int GetClipHeight() const;

Q_SIGNALS:
    void PlayStateChange(int NewState);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize ClipSize() const;

    QString FAddress;
    bool FAutoPlay = false;
    bool FShowControls = true;
    bool FPlaying = false;
};
