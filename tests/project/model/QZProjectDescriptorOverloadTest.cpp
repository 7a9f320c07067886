/*
 * Checks how a project answers once an overriding project is attached with SetOverloadDAL. Both
 * stores share one in-memory world. The overriding project is read and its status list prepared
 * before the own project is read, and the override is attached only after both reads. Single
 * values such as the title, a variable, a status colour or an Ovl help context come from the
 * overriding project when it has them and from the own project otherwise. Variable and key lists
 * hold the names of both projects, with the overriding names first.
 */
#include "tests/support/InMemoryStore.h"
#include "tests/support/ProjectText.h"

#include "core/delphi/StringList.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/styles/QZStyleValues.h"

#include <gtest/gtest.h>

namespace {

// Copies the strings of a TStrings into a QStringList by index so that a whole list can be
// compared in one expectation; the attached objects are left out.
QStringList Lines(const delphi::TStrings& AList)
{
    QStringList lines;
    for (int i = 0; i < AList.Count(); ++i)
        lines << AList[i];
    return lines;
}

} // namespace

TEST(QZProjectDescriptorOverload, TheOverridingProjectAnswersFirstAndListsMergeBothProjects)
{
    // Both stores take the same shared world, so each can reach the files the other names.
    auto world = std::make_shared<InMemoryStore::TWorld>();
    InMemoryStore overridingStore(InMemoryStore::Reading, QStringLiteral("/work/over/over.qzxp"), world);
    InMemoryStore ownStore(InMemoryStore::Reading, QStringLiteral("/work/project/project.qzxp"), world);
    TQZProjectDescriptor& overriding = overridingStore.Project();
    TQZProjectDescriptor& project = ownStore.Project();
    ReadProjectText(overriding, QStringLiteral(R"(<helpproject><config>
        <config-group name="PROJECT"><config-value name="TITLE">Over</config-value>
          <config-group name="TOPICSTATUS"><config-value name="Review">#010203</config-value></config-group>
        </config-group>
        <variables><variable id="v">over</variable></variables>
        <helpcontext-numbers><helpcontext-number href="t" value="7"/></helpcontext-numbers>
      </config><project-files><file href="topics/shared.xml" filetype="topic"/></project-files></helpproject>)"));
    // Status colours are looked up in the prepared list, so without this call the overriding
    // project would have no "Review" colour for the lookup below to find.
    overriding.PrepareStatusList();
    ReadProjectText(project, QStringLiteral(R"(<helpproject><config>
        <config-group name="PROJECT"><config-value name="TITLE">Own</config-value></config-group>
        <variables><variable id="v">own</variable><variable id="w">w</variable></variables>
        <helpcontext-numbers><helpcontext-number href="t" value="9"/><helpcontext-number href="u" value="3"/>
        </helpcontext-numbers>
      </config><project-files><file href="topics/mine.xml" filetype="topic"/></project-files></helpproject>)"));

    // The override is attached after both reads, so neither read sees it.
    project.SetOverloadDAL(&overridingStore);

    EXPECT_EQ(project.ProjectGetPropertyString(QStringLiteral("project.title")), QStringLiteral("Over"));
    EXPECT_EQ(project.GetVariableValue(QStringLiteral("v"), QString()), QStringLiteral("over"));
    EXPECT_EQ(project.GetVariableValue(QStringLiteral("w"), QString()), QStringLiteral("w"));
    // The key "review" differs in case from the configured "Review" and still matches.
    EXPECT_EQ(project.GetColorFromStatus(QStringLiteral("review")), StrToCSSColor(QStringLiteral("#010203")));
    EXPECT_EQ(project.GetHelpContextOvl(QStringLiteral("t"), QString()), QByteArray("7"));
    EXPECT_EQ(project.GetHelpContextOvl(QStringLiteral("u"), QString()), QByteArray("3"));
    EXPECT_EQ(project.GetHelpContext(QStringLiteral("t"), QString()), QByteArray("9"));
    EXPECT_EQ(project.FindTopic(QStringLiteral("shared")), overriding.ProjectFiles().GetItem(0));
    EXPECT_EQ(project.FindTopic(QStringLiteral("mine")), project.ProjectFiles().GetItem(0));
    // The store that owns a file is the store whose project lists that file.
    EXPECT_EQ(project.EvaluateDALOfFile(QStringLiteral("topics/shared.xml"), {qzpftTopic}), &overridingStore);
    EXPECT_EQ(project.EvaluateDALOfFile(QStringLiteral("topics/mine.xml"), {qzpftTopic}), &ownStore);

    delphi::TStringList variables;
    project.FillVariableList(variables);
    EXPECT_EQ(Lines(variables), QStringList({"v", "w"}));
    // The object stored with "v" is the overriding project's variable, not the own variable of the
    // same name.
    EXPECT_EQ(variables.Objects(0), overriding.FindVariable(QStringLiteral("v")));
    delphi::TStringList keys;
    project.AssignKeyList(keys, {qzpftTopic});
    EXPECT_EQ(Lines(keys), QStringList({"shared", "mine"}));
}
