/*
 * Checks validation of parsed JSON values against rule documents written in JSON. A rule names a
 * type and may add mapping, sequence, length, range, enum, unique, required and inherit, and a
 * second document of named rules can be inherited from. Check parses the value, runs Validate with
 * a callback that gathers each report with its path, and returns those reports with the overall
 * result. Paths start empty at the root, add ".name" for members and add "[index]" for items.
 */
#include "core/json/ObjectJSON.h"

#include <gtest/gtest.h>

namespace {

using Violation = std::pair<TJSONValidateError, QString>;

// Result of one validation: the return value of Validate and every callback report, in the order
// the reports arrived.
struct Outcome
{
    bool valid;
    std::vector<Violation> violations;
};

Outcome Check(const QString& value, const QString& rules, const QString& defs = {})
{
    Outcome outcome;
    // Its address is passed as the last Validate argument, and the callback asserts that the same
    // pointer comes back as its first argument.
    int sender = 0;
    outcome.valid = ParseJSON(value)->Validate(
        rules, defs,
        [&](void* from, TJSONValidateError error, const QString& path) {
            EXPECT_EQ(from, &sender);
            outcome.violations.emplace_back(error, path);
        },
        &sender);
    return outcome;
}

TEST(JSONValidate, RulesAndTheirViolations)
{
    const QString map = R"({"type":"map","mapping":{"a":{"type":"int"}}})";
    struct Case
    {
        QString value;
        QString rules;
        std::vector<Violation> violations;
    };
    // Each case lists the exact reports expected, and an empty list means the value passes.
    // Duplicates are reported at the later item, so ["x","y","x"] flags [2]. A null value passes a
    // map rule. Range limits apply to the int and are ignored for a str. maxex excludes its bound,
    // so three items fail maxex 3, and minex 5 with max 5 rejects 5.
    const Case cases[] = {
        {R"({"a":1})", map, {}},
        {R"({"a":"x"})", map, {{veInvalidDataType, ".a"}}},
        {"{}", map, {{veFieldNotFound, ".a"}}},
        {R"({"a":1,"b":2})", map, {{veUnexpectedField, ".b"}}},
        {"null", map, {}},
        {"[1]", map, {{veRuleMalformated, ""}}},
        {R"(["x","y","x"])",
         R"({"type":"seq","sequence":{"type":"str","unique":true}})",
         {{veDuplicateEntry, "[2]"}}},
        {R"([{"id":1},{"id":2},{"id":1}])",
         R"({"type":"seq","sequence":{"type":"map","mapping":{"id":{"type":"int","unique":true}}}})",
         {{veDuplicateEntry, "[2].id"}}},
        {R"(["abcd"])",
         R"({"type":"seq","sequence":{"type":"str","length":{"max":3}}})",
         {{veInvalidLength, "[0]"}}},
        {"[1,2,3]", R"({"type":"seq","length":{"maxex":3}})", {{veInvalidLength, ""}}},
        {"3", R"({"type":"int","range":{"min":5}})", {{veInvalidRange, ""}}},
        {"5", R"({"type":"int","range":{"minex":5,"max":5}})", {{veInvalidRange, ""}}},
        {R"("x")", R"({"type":"str","range":{"min":5}})", {}},
        {R"("c")", R"({"type":"any","enum":["a","b"]})", {{veValueNotInEnum, ""}}},
        {R"("b")", R"({"type":"any","enum":["a","b"]})", {}},
        {"1.5", R"({"type":"float"})", {}},
        {"true", R"({"type":"scalar"})", {}},
        {"true", R"({"type":"text"})", {{veInvalidDataType, ""}}},
        {"1", R"({"type":"unknown"})", {{veRuleMalformated, ""}}},
        {"1", R"({"type":"int","required":"yes"})", {}},
        {"1", "[]", {{veRuleMalformated, ""}}},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Check(c.value, c.rules);
        EXPECT_EQ(outcome.violations, c.violations) << qPrintable(c.value) << " " << qPrintable(c.rules);
        // Validity is tied to the reports: a case passes exactly when none were made.
        EXPECT_EQ(outcome.valid, c.violations.empty()) << qPrintable(c.value) << " " << qPrintable(c.rules);
    }
}

TEST(JSONValidate, RequiredAppliesToEmptyMembers)
{
    const IJSONObject value = NewJSONObject();
    // The member is present but holds an empty reference, and the required flag reports it as
    // veFieldIsRequired.
    value->AsObject()->PutO("a", nullptr);
    std::vector<Violation> violations;
    const bool valid = value->Validate(
        R"({"type":"map","mapping":{"a":{"type":"int","required":true}}})", {},
        [&](void*, TJSONValidateError e, const QString& p) { violations.emplace_back(e, p); });
    EXPECT_FALSE(valid);
    EXPECT_EQ(violations, (std::vector<Violation>{{veFieldIsRequired, ".a"}}));
}

TEST(JSONValidate, NamedRulesAreInherited)
{
    const QString defs = R"([{"name":"base","type":"str","length":{"max":2}}])";
    // The inherited base rule supplies both the type and the length limit: "ab" fits, "abc" breaks
    // max 2, and 1 is not a str.
    EXPECT_TRUE(Check(R"("ab")", R"({"inherit":"base"})", defs).valid);
    EXPECT_EQ(Check(R"("abc")", R"({"inherit":"base"})", defs).violations,
              (std::vector<Violation>{{veInvalidLength, ""}}));
    EXPECT_EQ(Check("1", R"({"inherit":"base"})", defs).violations,
              (std::vector<Violation>{{veInvalidDataType, ""}}));
    // Members inherited into a map rule count as listed members.
    const QString person = R"([{"name":"person","type":"map","mapping":{"id":{"type":"int"}}}])";
    // Only name is given, so the id inherited from person is reported as not found.
    EXPECT_EQ(Check(R"({"name":"x"})", R"({"inherit":"person","mapping":{"name":{"type":"str"}}})", person)
                  .violations,
              (std::vector<Violation>{{veFieldNotFound, ".id"}}));
    // A definitions document whose entry is not an object makes validation fail even for an empty
    // rule.
    EXPECT_FALSE(Check("1", "{}", "[1]").valid);
}

TEST(JSONValidate, RulesThatInheritThemselvesEndTheLookup)
{
    // Rule a inherits b and b inherits a; the cycle ends as a single malformed-rule report at the
    // root.
    const Outcome outcome = Check("1", R"({"name":"a","inherit":"b"})", R"([{"name":"b","inherit":"a"}])");
    EXPECT_FALSE(outcome.valid);
    EXPECT_EQ(outcome.violations, (std::vector<Violation>{{veRuleMalformated, ""}}));
}

} // namespace
