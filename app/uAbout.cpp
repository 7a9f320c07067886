/*
 * Builds the about dialog in code, and Loaded fills it in. The logo is read as PNG from the data
 * module's HTML images, and the HTML text has its version placeholder replaced by the data
 * module's version and build. Without a data module the logo stays empty and the placeholder is
 * shown as written.
 */
#include "app/uAbout.h"

#include "shell/HtmlPanel.h"
#include "shell/QZFormHelpers.h"
#include "shell/uDM.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kAboutHtml = QStringLiteral("<div align=\"center\"><h2>lingrove</h2><p>Keeps translated help "
                                          "projects<br>in step with their master.</p>"
                                          "<p><b>Version %VERSIONINFO%</b></p></div>");

} // namespace

TFrmAbout::TFrmAbout(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("FrmAbout"));
    setWindowTitle(QStringLiteral("About"));
    auto* layout = new QVBoxLayout(this);
    auto* content = new QHBoxLayout;
    imgLogo = new QLabel(this);
    imgLogo->setAlignment(Qt::AlignTop);
    content->addWidget(imgLogo);
    Viewer = new HtmlPanel(this);
    Viewer->setMinimumSize(ScaleSizeToScreen(280), ScaleSizeToScreen(140));
    // Turning off the viewport's background lets the dialog's own background show behind the text.
    Viewer->viewport()->setAutoFillBackground(false);
    content->addWidget(Viewer, 1);
    layout->addLayout(content);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(btnOK, 0, Qt::AlignRight);
    Loaded();
}

void TFrmAbout::Loaded()
{
    QString html = kAboutHtml;
    if (DM) {
        QPixmap logo;
        logo.loadFromData(DM->HTMLImages.GetFile(QStringLiteral("lingrove.png")).Memory(), "PNG");
        // The logo is fitted into a 96 by 96 box, scaled for the screen, keeping its proportions.
        imgLogo->setPixmap(logo.scaled(ScaleSizeToScreen(96), ScaleSizeToScreen(96), Qt::KeepAspectRatio,
                                       Qt::SmoothTransformation));
        // The placeholder becomes Version, a dot and Build; for example, 5 and 12 give 5.12.
        html.replace(QStringLiteral("%VERSIONINFO%"), DM->Version + u'.' + DM->Build);
    }
    Viewer->setHtml(html);
}
