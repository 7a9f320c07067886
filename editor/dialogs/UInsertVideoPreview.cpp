/*
 * A modal window that plays the given address in an ActiveX player sized to the video and returns
 * one still frame. The constructor only builds the layout. The player is made on the first show,
 * guarded by FSetUp, and the dialog is then centred on the screen. "Take Snapshot" asks the player
 * for a frame, or grabs the panel if it gives none. The frame is scaled to exactly VideoWidth x
 * VideoHeight, kept in bmp, and the dialog accepts. If the player cannot be made, a message is
 * shown and the grab fallback stays in use.
 */
#include "editor/dialogs/UInsertVideoPreview.h"

#include "controls/TActiveXHost.h"
#include "core/QZHooks.h"
#include "core/delphi/Exceptions.h"
#include "shell/QZWindowConventions.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QUuid>
#include <QVBoxLayout>

namespace {

// Class id strings parsed with QUuid::fromString in SetUpPlayer: foQuickTime picks the second one,
// and every other format picks the first.
const char* const kMediaPlayerClassID = "{22d6f312-b0f6-11d0-94ab-0080c74c7e95}";
const char* const kQuickTimeClassID = "{24BA3CAF-4BE8-4AEC-A7C8-6F47D5684602}";

} // namespace

// Both sizes are raised to at least 1, so the fixed panel size and the final scaling never get a
// zero.
TFrmInsertVideoPreview::TFrmInsertVideoPreview(const QString& AAddress, int AVideoWidth, int AVideoHeight,
                                               QWidget* AParent)
    : QDialog(AParent), FAddress(AAddress), VideoWidth(std::max(AVideoWidth, 1)),
      VideoHeight(std::max(AVideoHeight, 1))
{
    setObjectName(QStringLiteral("FrmInsertVideoPreview"));
    setFont(ProgramUIFont());
    setWindowTitle(AAddress);
    // An unrecognised format falls back to foMediaPlayer, so a player is still tried.
    VideoFormat = GetVideoFormat(AAddress, true);
    if (VideoFormat == foUnknown)
        VideoFormat = foMediaPlayer;
    auto* layout = new QVBoxLayout(this);
    PanelPreview = new QWidget(this);
    PanelPreview->setObjectName(QStringLiteral("PanelPreview"));
    // The panel is fixed at the video's size, and the fixed-size constraint below makes the dialog
    // wrap around it without being resizable.
    PanelPreview->setFixedSize(VideoWidth, VideoHeight);
    layout->addWidget(PanelPreview, 0, Qt::AlignCenter);
    auto* row = new QHBoxLayout;
    BtnOK = new QPushButton(QStringLiteral("Take Snapshot"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    row->addStretch(1);
    row->addWidget(BtnOK);
    row->addWidget(BtnCancel);
    layout->addLayout(row);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFrmInsertVideoPreview::~TFrmInsertVideoPreview() = default;

void TFrmInsertVideoPreview::showEvent(QShowEvent* AEvent)
{
    QDialog::showEvent(AEvent);
    // showEvent can come again, for example after the window is restored, and the player must be
    // made only once.
    if (FSetUp)
        return;
    FSetUp = true;
    SetUpPlayer();
    // Centred on the primary screen's free area once the player has been set up and the size is
    // final.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFrmInsertVideoPreview::SetUpPlayer()
{
    const QUuid classID = QUuid::fromString(
        QLatin1String(VideoFormat == foQuickTime ? kQuickTimeClassID : kMediaPlayerClassID));
    // Any std::exception raised while the host is made or set up is turned into a message. If the
    // constructor throws, FRTHost stays null; if a later setter throws, the host already exists.
    try {
        // The host is a child of PanelPreview, so Qt deletes it along with the dialog.
        FRTHost = new TActiveXHost(PanelPreview, classID);
        FRTHost->setGeometry(PanelPreview->rect());
        if (VideoFormat == foQuickTime) {
            FRTHost->SetPropertyValue(QStringLiteral("AutoPlay"), true);
        } else {
            FRTHost->SetPropertyValue(QStringLiteral("showcontrols"), false);
            // The desktop's media player starts by itself; ours is told to.
            FRTHost->SetPropertyValue(QStringLiteral("AutoPlay"), true);
        }
        FRTHost->SetPropertyValue(QStringLiteral("FileName"), FAddress);
        FRTHost->show();
    } catch (const std::exception& error) {
        DoShowMessage(this, QZKindError,
                      QStringLiteral("Initialization of Video preview failed with error message\r\n\"%1\"\r\n"
                                     "(Active-X ID: %2)!\r\nThe viewer for this Video format is not or not "
                                     "properly installed.\r\nIt is recommended to install a newer version of "
                                     "this Video viewer.")
                          .arg(QString::fromUtf8(error.what()), classID.toString()));
    }
}

void TFrmInsertVideoPreview::BtnOKClick()
{
    QImage frame;
    // The player's own Snapshot is used only if the host exists and exposes it. A thrown error, or
    // a result that is not a QImage, leaves the frame null.
    if (FRTHost && FRTHost->FindFunction(QStringLiteral("Snapshot"))) {
        try {
            frame = FRTHost->InvokeMethod(QStringLiteral("Snapshot")).value<QImage>();
        } catch (const std::exception&) {
            frame = QImage();
        }
    }
    // Without a frame of its own the picture is what the panel shows.
    if (frame.isNull())
        frame = PanelPreview->grab().toImage();
    // Aspect is ignored so that the result is always exactly the video size; for example, an
    // 800x450 grab becomes 640x480 for a 640x480 video. RGB888 drops any alpha.
    bmp = frame.scaled(VideoWidth, VideoHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
              .convertToFormat(QImage::Format_RGB888);
    accept();
}
