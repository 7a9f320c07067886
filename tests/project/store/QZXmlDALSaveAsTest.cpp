/*
 * Checks that a save-as failing at any of its steps returns qzrcError, gives its reason in both
 * LastError and the ErrorHandler, and leaves the store on its source project, still dirty. Each
 * table row chooses how the fault comes. It can be set on a path right away, or set by FaultAtCopy
 * when the store reports "copying files". With no path, it is thrown from the template stream hook
 * after the built-in templates are installed.
 */
#include "tests/support/StoreFixture.h"

#include "core/QZStrUtils.h"
#include "core/delphi/Exceptions.h"
#include "core/delphi/MemoryStream.h"
#include "formats/TFileContainer.h"
#include "platform/fs/FileSystem.h"
#include "project/store/QZProjectTemplates.h"
#include "project/store/QZXmlDAL.h"
#include "shell/builtin/BuiltInFiles.h"

#include <gtest/gtest.h>

namespace {

// One failing step of a save-as: the file system's fault seam refuses the operation on
// the path (below the source project or the run's folder), from the start of the run or
// from the start of the copy; without a path the template hook raises.
struct TSaveAsFault
{
    const char* Step;
    const char* Target;
    bool InSource;
    const char* Path;
    platform::fs::Operation Operation;
    bool AtCopy;
    // A substring that LastError must contain for the step.
    const char* Reason;
};

// Injects the fault when the store starts copying files, after the target was made.
class FaultAtCopy
{
public:
    FaultAtCopy(TQZXmlDAL& AStore, const QString& APath, platform::fs::Operation AOperation)
        : FPath(APath), FOperation(AOperation)
    {
        AStore.RegisterNotification(this, TQZNotificationEvent::bind(this, &FaultAtCopy::Notify),
                                    {qzntProgress});
    }

private:
    void Notify(TQZDataAbstractionLayer*, TQZNotificationType, const TQZNotificationParams& AParams,
                TQZNotificationResult&)
    {
        // Only a progress message with exactly this text sets the fault, so the target has already
        // been made.
        if (AParams.MessageText == QStringLiteral("copying files"))
            platform::fs::injectFault(FPath, FOperation);
    }

    QString FPath;
    platform::fs::Operation FOperation;
};

} // namespace

TEST_F(StoreFixture, ASaveAsWithAFailedStepFailsWithItsReasonAndStaysWhereItIs)
{
    using platform::fs::Operation;
    const TSaveAsFault faults[] = {
        {"target archive", "moved.qzxz", false, "moved.qzxz", Operation::Create, false, "moved.qzxz"},
        {"templates", "moved/project.qzxp", false, nullptr, Operation::Create, false, "templates unreadable"},
        {"unreadable topic", "moved/project.qzxp", true, "topics/setup.xml", Operation::Read, false,
         "setup.xml"},
        {"topic into folder", "moved/project.qzxp", false, "moved/topics/intro.xml", Operation::Create, false,
         "intro.xml"},
        {"project XML", "moved/project.qzxp", false, "moved/project.qzxp", Operation::Create, false,
         "project.qzxp"},
        {"archive at batch end", "moved.qzxz", false, "moved.qzxz", Operation::Write, true, "aborted"},
    };
    for (const TSaveAsFault& fault : faults) {
        SCOPED_TRACE(fault.Step);
        const QString project = FolderProject();
        TQZXmlDAL store;
        ASSERT_EQ(store.ProjectOpen(project, {}, QString()), qzrcOk);
        ASSERT_EQ(WriteTopic(store, "topics/intro.xml", "<topic>unsaved</topic>"), qzrcOk);
        // Each step gets its own folder under Root(), so rows do not meet each other's files.
        const QString runFolder = Root() + "/" + fault.Step + "/";
        const QString path =
            (fault.InSource ? ExtractFilePathEx(project) : runFolder) + QString::fromUtf8(fault.Path);
        std::unique_ptr<FaultAtCopy> atCopy;
        TFileContainer templates;
        if (!fault.Path) {
            // The built-in templates are installed so that the save-as reaches the template hook,
            // which then throws.
            LoadBuiltInContainer(templates, QStringLiteral("templates"));
            InstallContainerTemplates(templates);
            TemplateStreamHook =
                [](const QString&, const TQZTemplateReplacements&) -> std::unique_ptr<delphi::TMemoryStream> {
                throw EQZException("templates unreadable");
            };
        } else if (fault.AtCopy) {
            atCopy = std::make_unique<FaultAtCopy>(store, path, fault.Operation);
        } else {
            platform::fs::injectFault(path, fault.Operation);
        }

        const TQZResultCode result = store.ProjectSaveAs(runFolder + fault.Target, false, qzpftUnknown);
        // Faults and both template hooks are cleared right after the call, before the checks and
        // the next row.
        platform::fs::clearFaults();
        TemplateStreamHook = nullptr;
        TemplateDateHook = nullptr;

        EXPECT_EQ(result, qzrcError);
        EXPECT_TRUE(store.LastError().contains(QString::fromUtf8(fault.Reason)))
            << store.LastError().toStdString();
        EXPECT_FALSE(store.ErrorHandler().IsOk());
        // The handler's exception text must appear inside LastError, so both report the same
        // failure.
        EXPECT_TRUE(store.LastError().contains(store.ErrorHandler().ExceptionText));
        // The store still names the source project, not the target it failed to save to.
        EXPECT_EQ(store.ProjectName(), project);
        EXPECT_TRUE(store.ProjectDirty());
    }
}
