/*
 * Tests TQZFileAccess, a hub that passes file operations and notifications on to handlers set from
 * outside. When no handler is bound, each operation throws EQZXMLSourceException with a message
 * naming the missing handler, while a notification leaves the caller's result unchanged. Assign
 * copies the handlers, so a copied hub reaches the same in-memory store, but the XML source is not
 * copied.
 */
#include "tests/support/InMemoryStore.h"

#include "core/QZStringList.h"
#include "core/delphi/MemoryStream.h"
#include "project/xml/QZFileAccess.h"
#include "project/xml/QZXmlExceptions.h"

#include <functional>
#include <gtest/gtest.h>

TEST(QZFileAccess, AnUnboundHubNamesTheMissingEvent)
{
    TQZFileAccess hub;
    std::unique_ptr<delphi::TStream> stream;
    quint32 checkSum = 0;
    delphi::TMemoryStream content;
    TQZFileProperties properties;
    TQZStringList names;
    struct Case
    {
        const char* message;
        std::function<void()> call;
    };
    // The messages are checked word for word; some name an On...-event and others an Access...
    // method, as each operation reports it.
    const Case cases[] = {
        {"OnFileAccessRead is not defined.",
         [&] {
             hub.AccessRead("a", nullptr, {}, stream, checkSum, qzrmVirtualized);
         }},
        {"OnFileAccessWrite is not defined.",
         [&] {
             hub.AccessWrite(nullptr, content, 0);
         }},
        {"OnFileAccessExists is not defined.",
         [&] {
             hub.AccessExists("a");
         }},
        {"OnFileAccessFileInfo is not defined.",
         [&] {
             hub.AccessFileInfo(nullptr, qzitCanWrite);
         }},
        {"AccessDelete is not defined.",
         [&] {
             hub.AccessDelete(nullptr);
         }},
        {"OnFileAccessCommit is not defined.",
         [&] {
             hub.AccessCommit(nullptr, {qzcoWriteToMedia});
         }},
        {"AccessRevert is not defined.",
         [&] {
             hub.AccessRevert(nullptr);
         }},
        {"AccessRename is not defined.",
         [&] {
             hub.AccessRename("a", "b");
         }},
        {"AccessProperties is not defined.",
         [&] {
             hub.AccessProperties("a", properties);
         }},
        {"AccessReadList is not defined.",
         [&] {
             hub.AccessReadList("*.xml", names);
         }},
        {"AccessSetLockState is not defined.",
         [&] {
             hub.AccessSetLockState("a", qzlsLocked);
         }},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            // Reached only when the call returned without throwing.
            ADD_FAILURE() << "no exception for " << c.message;
        } catch (const EQZXMLSourceException& e) {
            // Any other exception type is not caught here and fails the test.
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.message));
        }
    }
}

TEST(QZFileAccess, NotificationWithoutHandlerKeepsTheCallersResult)
{
    TQZFileAccess hub;
    TQZNotificationResult result;
    result.ResultCode = qzrcAlreadyExists;
    result.Value = "kept";
    // With no handler bound, the result keeps the code and value the caller put in.
    hub.DoNotification(qzntModifyChanged, TQZNotificationParams(), result);
    EXPECT_EQ(result.ResultCode, qzrcAlreadyExists);
    EXPECT_EQ(result.Value, "kept");
}

TEST(QZFileAccess, ACopiedHubReachesTheSameHandlers)
{
    InMemoryStore store;
    store.Files.insert("a.xml", "<a/>");
    TQZFileAccess original;
    store.ApplyAccessMethods(original);
    TQZFileAccess copy;
    copy.Assign(original);
    // The handlers are copied but the XML source is not, so the copy has none.
    EXPECT_EQ(copy.XMLSource(), nullptr);

    std::unique_ptr<delphi::TStream> stream;
    quint32 checkSum = 0;
    EXPECT_EQ(copy.AccessRead("a.xml", nullptr, {qzofReadOnly}, stream, checkSum, qzrmVirtualized), qzrcOk);
    EXPECT_EQ(stream->ReadAll(), "<a/>");
    EXPECT_TRUE(copy.AccessExists("a.xml"));
    EXPECT_EQ(copy.AccessRename("a.xml", "b.xml"), qzrcOk);
    TQZNotificationResult result;
    copy.DoNotification(qzntXMLSourceChanged, TQZNotificationParams(), result);
    // Handled is set by the store's notification handler, reached through the copy.
    EXPECT_TRUE(result.Handled);
    // The store records the read, the existence check and the rename in call order; the
    // notification adds no entry.
    EXPECT_EQ(store.Log, QStringList({"read a.xml", "exists a.xml", "rename a.xml b.xml"}));
}
