/*
 * Shows a compiled help file's pages in a window. HelpBrowser owns the open ChmFile, serves every
 * "chm:" URL from it through loadResource and sends other links to the desktop shell. HelpViewer
 * reopens the file only when another one is asked for, then points the browser at the page.
 */
#include "platform/help/HelpViewer.h"

#include "platform/shell/Shell.h"

#include <QFileInfo>
#include <QVBoxLayout>

namespace platform::help {
namespace {

const QString kPageScheme = QStringLiteral("chm");

// Builds the in-file URL the browser navigates by: "intro.htm" becomes "chm:/intro.htm", and the
// page's resources then resolve against it.
QUrl pageUrl(const QString& page)
{
    QUrl url;
    url.setScheme(kPageScheme);
    url.setPath(page.startsWith(u'/') ? page : u'/' + page);
    return url;
}

} // namespace

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent)
{
    // With this off, clicks reach followLink instead of QTextBrowser's own navigation.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::followLink);
}

QVariant HelpBrowser::loadResource(int, const QUrl& name)
{
    // Any other scheme gets no data, so nothing outside the help file is loaded.
    if (name.scheme() != kPageScheme)
        return QVariant();
    const std::optional<QByteArray> data = m_file.read(name.path());
    return data ? QVariant(*data) : QVariant();
}

void HelpBrowser::followLink(const QUrl& link)
{
    // Resolving against the shown page keeps relative links such as "b.htm" in the chm scheme.
    const QUrl target = source().resolved(link);
    if (target.scheme() == kPageScheme) {
        setSource(target);
        return;
    }
    platform::shell::openUrl(link.toString());
}

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpViewer"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_browser = new HelpBrowser(this);
    layout->addWidget(m_browser);
    resize(900, 640);
}

bool HelpViewer::showPage(const QString& helpFile, const QString& page)
{
    HelpBrowser& browser = *m_browser;
    // The file is reopened only when none is open or the request names a different file.
    if (browser.file().fileName().isEmpty() || QFileInfo(browser.file().fileName()) != QFileInfo(helpFile)) {
        if (!browser.file().open(helpFile)) {
            setWindowTitle(QFileInfo(helpFile).fileName());
            browser.setHtml(
                tr("<p>The help file \"%1\" could not be opened.</p>").arg(helpFile.toHtmlEscaped()));
            return false;
        }
    }
    setWindowTitle(QFileInfo(browser.file().fileName()).fileName());
    browser.setSource(pageUrl(page.isEmpty() ? browser.file().defaultTopic() : page));
    return true;
}

QString HelpViewer::currentPage() const
{
    return m_browser->source().path();
}

} // namespace platform::help
