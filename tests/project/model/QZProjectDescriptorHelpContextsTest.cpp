/*
 * Tests the help context numbers that a project descriptor assigns to topics and anchors. The next
 * free number is found from the project's start and step properties, and each topic's numbers are
 * listed, looked up, deleted and hashed. A fresh descriptor is used for each test, and the
 * numbering loop clears the help contexts before each case.
 */
#include "project/model/QZProjectDescriptor.h"
#include "project/xml/QZHashLittle.h"

#include <gtest/gtest.h>

namespace {

class QZProjectDescriptorHelpContexts : public ::testing::Test
{
protected:
    // Start and step are stored as raw text, so the cases can also pass text that is not a number.
    void SetNumbering(const char* AStart, const char* AStep)
    {
        Project.Properties().Add(QStringLiteral("project.autohelpstart"))->SetValue(QLatin1String(AStart));
        Project.Properties().Add(QStringLiteral("project.autohelpincrement"))->SetValue(QLatin1String(AStep));
    }

    TQZProjectDescriptor Project;
};

struct NumberingCase
{
    const char* Start;
    const char* Step;
    std::vector<quint32> InUse;
    quint32 Expected;
};

} // namespace

TEST_F(QZProjectDescriptorHelpContexts, TheNextNumberIsTheFirstFreeOneFromStartByStep)
{
    // Each case gives start, step, the numbers already in use and the expected result: 1000 by 10
    // with 1000 and 1010 taken gives 1020; a zero step, a zero start or a start that is not a
    // number gives 0.
    const NumberingCase cases[] = {
        {"1000", "10", {1000, 1010}, 1020},
        {"1000", "10", {}, 1000},
        {"1000", "0", {}, 0},
        {"0", "10", {}, 0},
        {"many", "10", {}, 0},
        {"4294967295", "1", {4294967295u}, 0},
        {"2147483648", "2147483648", {2147483648u, 0}, 0},
    };
    for (const NumberingCase& c : cases) {
        Project.HelpContexts().Clear();
        SetNumbering(c.Start, c.Step);
        for (quint32 number : c.InUse)
            Project.AddHelpContext(QStringLiteral("t%1").arg(number), number);
        EXPECT_EQ(Project.GetNextHelpContext(), c.Expected) << c.Start << " by " << c.Step;
    }
}

TEST_F(QZProjectDescriptorHelpContexts, ATopicsNumbersListInTheOrderOfAdding)
{
    Project.AddHelpContext(QStringLiteral("t"), QString(), 5);
    // The topic is matched without regard to letter case, so "t" and "T" share a list, and the
    // numbers are joined in the order they were added: "5,7".
    Project.AddHelpContext(QStringLiteral("T"), QString(), 7);
    Project.AddHelpContext(QStringLiteral("t"), QStringLiteral("a"), 9);

    EXPECT_EQ(Project.GetHelpContext(QStringLiteral("t"), QString()), QByteArray("5,7"));
    EXPECT_EQ(Project.GetHelpContext(QStringLiteral("t"), QStringLiteral("A")), QByteArray("9"));
    EXPECT_EQ(Project.GetHelpContext(QStringLiteral("none"), QString()), QByteArray());
    // A number's topic comes back as the topic and anchor joined with "#", and an unused number
    // gives an empty text.
    EXPECT_EQ(Project.GetHelpContextTopic(9), QStringLiteral("t#a"));
    EXPECT_EQ(Project.GetHelpContextTopic(4), QString());
    EXPECT_TRUE(Project.HelpContextsChanged());
    // Adding numbers marks the help contexts as changed and marks the config source, not the main
    // one, as modified.
    EXPECT_TRUE(Project.ConfigXMLSource()->Modified());
}

TEST_F(QZProjectDescriptorHelpContexts, DeletingATopicRemovesItsAnchorsButNoLongerTopicID)
{
    for (const char* entry : {"t", "t#a", "T#b", "tx", "s"})
        Project.AddHelpContext(QLatin1String(entry), 1);

    // Deleting "t" removes "t" and its anchors in any letter case ("t#a", "T#b"), but keeps "tx",
    // whose ID only starts with "t"; the rest is expected in sorted order.
    Project.DeleteHelpContext(QStringLiteral("t"));

    ASSERT_EQ(Project.HelpContexts().Count(), 2);
    EXPECT_EQ(Project.HelpContexts().Strings(0), QStringLiteral("s"));
    EXPECT_EQ(Project.HelpContexts().Strings(1), QStringLiteral("tx"));
}

TEST_F(QZProjectDescriptorHelpContexts, TheHashCoversTheUtf16BytesOfTheNumbers)
{
    Project.AddHelpContext(QStringLiteral("t"), QString(), 5);
    Project.AddHelpContext(QStringLiteral("t"), QString(), 17);
    const QString text = QStringLiteral("5,17");
    // The bytes are the UTF-16 code units of "5,17": four characters, so eight bytes.
    const QByteArrayView bytes(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);

    // The hash uses seed 0 and is compared as a signed 32-bit value.
    EXPECT_EQ(Project.GetHelpContextHash(QStringLiteral("t"), QString()), qint32(HashLittle(bytes, 0)));
}
