#pragma once

#include <QWidget>
#include <memory>

class TQZDataSystemListView;
class TQZXmlDAL;

// The data views over one project: its table of contents as a tree, its project files as
// cards, and beside them a list bound to the cards that shows the focused folder's files,
// grouped by their build options.
class DataViewsDemo : public QWidget
{
public:
    // The project is opened read-only; an error leaves the views empty.
    explicit DataViewsDemo(const QString& AProjectFile);
    ~DataViewsDemo() override;

    // Why the project did not open; empty when it did.
    const QString& OpenError() const { return m_openError; }

private:
    std::unique_ptr<TQZXmlDAL> m_store;
    QString m_openError;
};
