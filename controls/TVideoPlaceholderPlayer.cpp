/*
 * Draws a placeholder for a video and answers the player calls. The address is shown as a file
 * name under a play triangle. Play and Stop only set the playing flag, emit a state code and
 * repaint. The clip size is read again from the file on every call rather than kept.
 */
#include "controls/TVideoPlaceholderPlayer.h"

#include "platform/media/SWFHeader.h"
#include "platform/media/ShellProperties.h"

#include <QFileInfo>
#include <QPainter>

namespace {

constexpr int kTwipsPerPixel = 20;

// Finds the first line of the form name=value and returns its value as an integer, so
// "System.Video.FrameWidth=640" gives 640. A missing name or a value that is not a number gives 0.
int shellValue(const QStringList& lines, const QString& name)
{
    for (const QString& line : lines) {
        if (line.startsWith(name + QLatin1Char('=')))
            return line.mid(name.size() + 1).toInt();
    }
    return 0;
}

} // namespace

TVideoPlaceholderPlayer::TVideoPlaceholderPlayer(QWidget* AOwner) : QWidget(AOwner) {}

void TVideoPlaceholderPlayer::SetAddress(const QString& Value)
{
    FAddress = Value;
    update();
}

void TVideoPlaceholderPlayer::DoPlay()
{
    Play();
}

void TVideoPlaceholderPlayer::Play()
{
    FPlaying = true;
    Q_EMIT PlayStateChange(3);
    update();
}

void TVideoPlaceholderPlayer::Stop()
{
    FPlaying = false;
    Q_EMIT PlayStateChange(1);
    update();
}

void TVideoPlaceholderPlayer::SetCenter(const QString& Center)
{
    Q_UNUSED(Center);
    update();
}

QSize TVideoPlaceholderPlayer::ClipSize() const
{
    platform::media::TSWFHeader header;
    // The Flash header is tried first. Its bounds are in twips, so XMax - XMin = 11000 becomes a
    // width of 550 pixels.
    if (platform::media::ReadSWFHeader(FAddress, header))
        return QSize((header.XMax - header.XMin) / kTwipsPerPixel,
                     (header.YMax - header.YMin) / kTwipsPerPixel);
    QStringList properties;
    // Any other file falls back to the shell's frame width and height; a file that cannot be read
    // gives 0 by 0.
    if (!platform::media::ReadFileShellProperties(FAddress, properties))
        return QSize(0, 0);
    return QSize(shellValue(properties, QStringLiteral("System.Video.FrameWidth")),
                 shellValue(properties, QStringLiteral("System.Video.FrameHeight")));
}

int TVideoPlaceholderPlayer::GetClipWidth() const
{
    return ClipSize().width();
}

int TVideoPlaceholderPlayer::GetClipHeight() const
{
    return ClipSize().height();
}

void TVideoPlaceholderPlayer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(32, 32, 36));
    // A 400 by 300 widget gets a triangle of side 75, drawn green while playing and light grey
    // otherwise.
    const int side = std::min(width(), height()) / 4;
    const QPointF centre = rect().center();
    QPolygonF triangle;
    triangle << centre + QPointF(-side / 2.0, -side / 2.0) << centre + QPointF(side / 2.0, 0)
             << centre + QPointF(-side / 2.0, side / 2.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(FPlaying ? QColor(90, 200, 120) : QColor(220, 220, 220));
    painter.drawPolygon(triangle);
    painter.setPen(QColor(220, 220, 220));
    painter.drawText(rect().adjusted(6, 6, -6, -6), Qt::AlignBottom | Qt::AlignHCenter | Qt::TextWordWrap,
                     QFileInfo(FAddress).fileName());
}
