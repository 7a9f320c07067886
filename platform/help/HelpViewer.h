#pragma once

#include "platform/help/ChmFile.h"

#include <QTextBrowser>
#include <QWidget>

namespace platform::help {

// Shows the pages of one compiled help file at a time. Links between its pages, pictures
// and style sheets are read from the file; web and mail links go to the desktop's handler,
// nothing is fetched from the network.
class HelpBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit HelpBrowser(QWidget* parent = nullptr);

    ChmFile& file() { return m_file; }
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void followLink(const QUrl& link);

    ChmFile m_file;
};

// The help window: its title names the help file, its browser shows the page.
class HelpViewer : public QWidget
{
    Q_OBJECT

public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // A page of a compiled help file, the file's contents page for an empty one. When the
    // file cannot be opened the window says so and the answer is false.
    bool showPage(const QString& helpFile, const QString& page);

    HelpBrowser* browser() const { return m_browser; }
    // The path inside the help file of the page shown, such as "/intro.htm".
    QString currentPage() const;

private:
    HelpBrowser* m_browser;
};

} // namespace platform::help
