/*
 * Opens one project read-only through an XML store and shows it in three data views side by side:
 * a table-of-contents tree, a card view of the project files, and a list bound to those cards. The
 * constructor builds and lays out the views before opening the project, so a failed open still
 * leaves a window, with the views empty and the store's error kept for OpenError. The destructor
 * deletes the views in its body, so they go before the store member is released.
 */
#include "DataViewsDemo.h"

#include "controls/data/QZProjectFilesInfo.h"
#include "controls/data/QZTOCInfo.h"
#include "controls/dataviews/TQZDataSystemGroupTreeView.h"
#include "controls/dataviews/TQZDataSystemListView.h"
#include "gfx/ScreenDPI.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZXmlDAL.h"

#include <QFileInfo>
#include <QHBoxLayout>

namespace {

// The column of project files that groups by build option.
constexpr int kBuildOptionColumn = 4;
// A light grey frame, so that the cards of the project files show.
constexpr rv::TColor kCardBorder = 0xC8C8C8;

template <class View> View* NewView(QWidget* AParent, int AWidth)
{
    auto* view = new View(AParent);
    // Each view gets a scaled minimum width and a scaled minimum height of 320.
    view->setMinimumSize(ScaleToScreenDPI(AWidth), ScaleToScreenDPI(320));
    return view;
}

} // namespace

DataViewsDemo::DataViewsDemo(const QString& AProjectFile) : m_store(std::make_unique<TQZXmlDAL>())
{
    setWindowTitle(QStringLiteral("Data views"));
    auto* layout = new QHBoxLayout(this);
    auto* toc = NewView<TQZDataSystemTreeView>(this, 220);
    auto* files = NewView<TQZDataSystemGroupTreeView>(this, 200);
    auto* list = NewView<TQZDataSystemListView>(this, 560);
    layout->addWidget(toc);
    layout->addWidget(files);
    layout->addWidget(list, 1);
    // On failure the store's error is recorded and no data info is set, so the views stay empty.
    if (m_store->ProjectOpen(QFileInfo(AProjectFile).absoluteFilePath(), {qzofReadOnly}, QString()) !=
        qzrcOk) {
        m_openError = m_store->LastError();
        return;
    }

    // The guard makes front() safe: with no entries no table of contents is built and the tree
    // stays empty.
    if (!m_store->Project().TOCList().empty()) {
        auto main = TQZProjectBaseInfo::CreateEx<TQZTOCInfo>(m_store.get(), dmData);
        main->SetMainEntry(true);
        main->SetTopicRef(m_store->Project().TOCList().front().get());
        toc->SetNewDataInfo(std::move(main));
        toc->ExpandAll();
    }

    auto root = TQZProjectBaseInfo::CreateEx<TQZProjectFilesInfo>(m_store.get(), dmStructure);
    root->SetProjectFileFilter(pffTopicFiles);
    files->SetHideFirstStructure(true);
    files->SetBorderColor(kCardBorder);
    TQZDataInfo* shown = files->SetNewDataInfo(std::move(root));
    files->SetBoundTreeView(list);
    // The focused card is found by its name, which drives what the bound list shows.
    files->SetFocusedDataInfo(shown->DataInfoByName(QStringLiteral("topics (*.xml)")));
    list->SetGroupIndex(kBuildOptionColumn);
}

DataViewsDemo::~DataViewsDemo()
{
    // The views let go of their data infos while the project is still open.
    qDeleteAll(findChildren<TQZCustomDataSystemTreeView*>(Qt::FindDirectChildrenOnly));
}
