/*
 * Wraps a QMediaPlayer that decodes into a QVideoSink. The widget keeps the last valid frame in
 * FFrame and paints it itself, above an optional strip holding a play/pause button and a position
 * slider. Player signals set the slider range and position, the button icon and PlayStateChange;
 * slider actions seek back into the player. SetAddress opens only existing local files and may
 * start playing at once. Before the first frame, ClipSize reads the frame size from the file's
 * header.
 */
#include "controls/TQZMediaPlayer.h"

#include "controls/TActiveXHost.h"
#include "platform/fs/FileSystem.h"
#include "platform/media/Mp4FrameSize.h"
#include "platform/media/WebmFrameSize.h"

#include <QFileInfo>
#include <QMediaPlayer>
#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVideoSink>

namespace {

// The states the players report through PlayStateChange.
constexpr int kStopped = 1;
constexpr int kPaused = 2;
constexpr int kPlaying = 3;

} // namespace

TQZMediaPlayer::TQZMediaPlayer(QWidget* AOwner)
    : QWidget(AOwner), FPlayer(new QMediaPlayer(this)), FSink(new QVideoSink(this)),
      FPlayButton(new QToolButton(this)), FPositionSlider(new QSlider(Qt::Horizontal, this))
{
    FPlayer->setVideoOutput(FSink);
    connect(FSink, &QVideoSink::videoFrameChanged, this, &TQZMediaPlayer::FrameArrived);
    connect(FPlayer, &QMediaPlayer::playbackStateChanged, this, &TQZMediaPlayer::PlaybackStateChanged);
    // An error triggers a repaint so that paintEvent can show ErrorString.
    connect(FPlayer, &QMediaPlayer::errorOccurred, this, qOverload<>(&QWidget::update));
    connect(FPlayer, &QMediaPlayer::durationChanged, this, [this](qint64 duration) {
        FPositionSlider->setRange(0, int(duration));
        // The page step is a tenth of the duration, at least 1; 45000 ms gives 4500, and 5 ms
        // gives 1.
        FPositionSlider->setPageStep(std::max(1, int(duration / 10)));
    });
    connect(FPlayer, &QMediaPlayer::positionChanged, this, [this](qint64 position) {
        // The position is not updated while the handle is held, so the handle is not pulled from
        // under the user's drag.
        if (!FPositionSlider->isSliderDown())
            FPositionSlider->setValue(int(position));
    });
    // Dragging, clicking beside the handle and the keys all seek.
    connect(FPositionSlider, &QSlider::actionTriggered, this,
            [this] { FPlayer->setPosition(FPositionSlider->sliderPosition()); });
    connect(FPlayButton, &QToolButton::clicked, this, [this] { Playing() ? Pause() : Play(); });
    FPlayButton->setAutoRaise(true);
    FPlayButton->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    LayoutControls();
}

TQZMediaPlayer::~TQZMediaPlayer()
{
    // The decoder stops as QWidget deletes it and reports that; by then this is no player.
    FPlayer->disconnect(this);
    // Only connections whose receiver is this widget are cut.
    FSink->disconnect(this);
}

void TQZMediaPlayer::Register()
{
    const TActiveXFactory factory = [](QWidget* parent) {
        return new TQZMediaPlayer(parent);
    };
    // The same factory is registered under both class ids; each call creates a new player as a
    // child of the given parent.
    for (const char* id :
         {"{22d6f312-b0f6-11d0-94ab-0080c74c7e95}", "{24BA3CAF-4BE8-4AEC-A7C8-6F47D5684602}"})
        RegisterActiveXClass(QUuid::fromString(QLatin1String(id)), factory);
}

void TQZMediaPlayer::SetAddress(const QString& Value)
{
    FAddress = Value;
    // Drops the previous clip's frame so that it neither shows nor sets ClipSize for the new
    // address.
    FFrame = QVideoFrame();
    // Anything but an existing local file (an address on the network, a missing file) stays
    // unopened, so the decoder never fetches from the network.
    FPlayer->setSource(
        platform::fs::isFile(Value)
            ? QUrl::fromLocalFile(QFileInfo(platform::fs::resolvePath(Value)).absoluteFilePath())
            : QUrl());
    // Autoplay starts only when a source was actually set.
    if (FAutoPlay && !FPlayer->source().isEmpty())
        FPlayer->play();
    update();
}

void TQZMediaPlayer::SetAutoPlay(bool Value)
{
    FAutoPlay = Value;
}

void TQZMediaPlayer::SetShowControls(bool Value)
{
    FShowControls = Value;
    LayoutControls();
    update();
}

bool TQZMediaPlayer::Playing() const
{
    return FPlayer->playbackState() == QMediaPlayer::PlayingState;
}

void TQZMediaPlayer::Pause()
{
    FPlayer->pause();
}

qint64 TQZMediaPlayer::FramePosition() const
{
    // The frame's start time is in microseconds; 2,500,000 becomes 2500 ms. Without a frame the
    // result is -1.
    return FFrame.isValid() ? FFrame.startTime() / 1000 : -1;
}

qint64 TQZMediaPlayer::Duration() const
{
    return FPlayer->duration();
}

void TQZMediaPlayer::SetPosition(qint64 AMilliseconds)
{
    FPlayer->setPosition(AMilliseconds);
}

QString TQZMediaPlayer::ErrorString() const
{
    return FPlayer->error() == QMediaPlayer::NoError ? QString() : FPlayer->errorString();
}

void TQZMediaPlayer::DoPlay()
{
    Play();
}

void TQZMediaPlayer::Play()
{
    // Does nothing when no file is open.
    if (!FPlayer->source().isEmpty())
        FPlayer->play();
}

void TQZMediaPlayer::Stop()
{
    FPlayer->stop();
}

void TQZMediaPlayer::SetCenter(const QString& Center)
{
    // The frame is always drawn centred.
    Q_UNUSED(Center);
}

QSize TQZMediaPlayer::ClipSize() const
{
    if (FFrame.isValid())
        return FFrame.size();
    // Without a frame, the size is read from the file: first as MP4, then as WebM. An unopenable
    // or unreadable file gives 0 x 0.
    const std::unique_ptr<QFile> file = platform::fs::openFile(FAddress, QIODevice::ReadOnly);
    if (!file)
        return QSize(0, 0);
    std::optional<QSize> frame = platform::media::ReadMp4FrameSize(*file);
    if (!frame)
        frame = platform::media::ReadWebmFrameSize(*file);
    return frame.value_or(QSize(0, 0));
}

int TQZMediaPlayer::GetClipWidth() const
{
    return ClipSize().width();
}

int TQZMediaPlayer::GetClipHeight() const
{
    return ClipSize().height();
}

QImage TQZMediaPlayer::Snapshot() const
{
    return FFrame.isValid() ? FFrame.toImage().convertToFormat(QImage::Format_RGB32) : QImage();
}

void TQZMediaPlayer::FrameArrived(const QVideoFrame& Frame)
{
    // The decoder clears its frame when a file ends or stops; the last picture stays.
    if (!Frame.isValid())
        return;
    FFrame = Frame;
    update(VideoRect());
}

void TQZMediaPlayer::PlaybackStateChanged()
{
    // The icon shows what the next click will do.
    FPlayButton->setIcon(style()->standardIcon(Playing() ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    switch (FPlayer->playbackState()) {
    case QMediaPlayer::StoppedState:
        Q_EMIT PlayStateChange(kStopped);
        break;
    case QMediaPlayer::PausedState:
        Q_EMIT PlayStateChange(kPaused);
        break;
    case QMediaPlayer::PlayingState:
        Q_EMIT PlayStateChange(kPlaying);
        break;
    }
}

QRect TQZMediaPlayer::VideoRect() const
{
    // The strip is as tall as the button's size hint.
    return FShowControls ? rect().adjusted(0, 0, 0, -FPlayButton->sizeHint().height()) : rect();
}

void TQZMediaPlayer::LayoutControls()
{
    FPlayButton->setVisible(FShowControls);
    FPositionSlider->setVisible(FShowControls);
    const QSize button = FPlayButton->sizeHint();
    // The controls are positioned even while hidden, so they are already in place when shown. At
    // width 300 with a 24-wide button, the slider starts at x 28 and is 268 wide.
    const int top = height() - button.height();
    FPlayButton->setGeometry(0, top, button.width(), button.height());
    // max keeps the width from going negative on very narrow widgets.
    FPositionSlider->setGeometry(button.width() + 4, top, std::max(0, width() - button.width() - 8),
                                 button.height());
}

void TQZMediaPlayer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutControls();
}

void TQZMediaPlayer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = VideoRect();
    // The black fill covers the bars left where the frame's aspect ratio does not match the area.
    painter.fillRect(area, Qt::black);
    if (FFrame.isValid()) {
        QVideoFrame::PaintOptions options;
        options.backgroundColor = Qt::black;
        FFrame.paint(&painter, area, options);
    } else if (!ErrorString().isEmpty()) {
        painter.setPen(QColor(220, 220, 220));
        painter.drawText(area.adjusted(6, 6, -6, -6), Qt::AlignCenter | Qt::TextWordWrap, ErrorString());
    }
}
