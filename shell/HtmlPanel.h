#pragma once

#include <QTextBrowser>

// The HTML panels of the windows (start page, about box, report). A click on a link hands
// on its href as the page wrote it; pictures come from the data module's built-in
// pictures by their exact name, and nothing is fetched from anywhere else.
class HtmlPanel : public QTextBrowser
{
    Q_OBJECT

public:
    explicit HtmlPanel(QWidget* AParent = nullptr);

    QVariant loadResource(int AType, const QUrl& AName) override;

Q_SIGNALS:
    void LinkClicked(const QString& AHref);

protected:
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
};
