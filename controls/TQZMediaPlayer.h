#pragma once

#include <QImage>
#include <QVideoFrame>
#include <QWidget>

class QMediaPlayer;
class QSlider;
class QToolButton;
class QVideoSink;

// The player of local video files for the video players' class ids: it decodes into a
// video sink and paints the frames itself, so it needs no native window and its current
// frame can be taken as a picture even offscreen. It answers the same properties and
// methods as the placeholder player. Only local files play; an address with a scheme
// (http, ...) is not opened.
class TQZMediaPlayer : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Movie READ Address WRITE SetAddress)
    Q_PROPERTY(QString Video READ Address WRITE SetAddress)
    Q_PROPERTY(QString FileName READ Address WRITE SetAddress)
    Q_PROPERTY(QString Source READ Address WRITE SetAddress)
    Q_PROPERTY(bool AutoPlay READ AutoPlay WRITE SetAutoPlay)
    Q_PROPERTY(bool showcontrols READ ShowControls WRITE SetShowControls)

public:
    explicit TQZMediaPlayer(QWidget* AOwner = nullptr);
    ~TQZMediaPlayer() override;

    // Makes the host create this player for the media-player and QuickTime class ids.
    static void Register();

    QString Address() const { return FAddress; }
    void SetAddress(const QString& Value);
    // Starts playing as soon as there is a file, as the desktop players do by default.
    bool AutoPlay() const { return FAutoPlay; }
    void SetAutoPlay(bool Value);
    bool ShowControls() const { return FShowControls; }
    void SetShowControls(bool Value);
    bool Playing() const;
    void Pause();
    // In milliseconds; the position of the frame shown and the length of the file.
    qint64 FramePosition() const;
    qint64 Duration() const;
    void SetPosition(qint64 AMilliseconds);
    // The decoder's error text; empty while there is none.
    QString ErrorString() const;

    Q_INVOKABLE void DoPlay();
    Q_INVOKABLE void Play();
    Q_INVOKABLE void Stop();
    Q_INVOKABLE void SetCenter(const QString& Center);
    // The decoded frame's size, before the first frame the size in the video's header; 0
    // when neither is known.
    Q_INVOKABLE int GetClipWidth() const;
    Q_INVOKABLE int GetClipHeight() const;
    // The frame the player shows; a null image before the first frame.
    Q_INVOKABLE QImage Snapshot() const;

Q_SIGNALS:
    void PlayStateChange(int NewState);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QSize ClipSize() const;
    QRect VideoRect() const;
    void FrameArrived(const QVideoFrame& Frame);
    void PlaybackStateChanged();
    void LayoutControls();

    QMediaPlayer* FPlayer;
    QVideoSink* FSink;
    QToolButton* FPlayButton;
    QSlider* FPositionSlider;
    QVideoFrame FFrame;
    QString FAddress;
    bool FAutoPlay = true;
    bool FShowControls = true;
};
