/*
 * Tests three things: the plug-in registry, the event bus subscription of plug-in forms, and the
 * glyph size of form actions. The registry is shared by the whole test run, so the registry test
 * puts the DeepL registration back at its end. CountingPluginForm counts every bus event it
 * receives through DoCommEvent, which shows which live forms one InvokeEvent reaches.
 */
#include "core/QZCommunicationBase.h"
#include "core/json/JSONObject.h"
#include "gfx/ScreenDPI.h"
#include "mt/ui/QZDeepLPluginForm.h"
#include "mt/ui/QZPluginFactory.h"

#include <QAction>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A plug-in that counts the bus events it hears.
class CountingPluginForm : public TCustomPluginForm
{
public:
    explicit CountingPluginForm(int& AEvents) : FEvents(AEvents) {}

    static TCustomPluginFormClass Class()
    {
        // Registered with the system scope only and no create function.
        return TCustomPluginFormClass{QStringLiteral("Counting"), TQZCommPluginScopes{cpsSystem}, nullptr};
    }
    TCustomPluginFormClass PluginClass() const override { return Class(); }

protected:
    void DoCommEvent(TQZCommBase*, TQZCommEventKind, bool&, const IJSONObject&) override { ++FEvents; }

private:
    int& FEvents;
};

// Returns no form; its address is compared to tell which registration a lookup found.
TCustomPluginForm* createNoForm(QWidget*)
{
    return nullptr;
}

void raiseStatusEvent()
{
    TQZCommBase::Instance()->InvokeEvent(nullptr, cekGetStatus, NewJSONObject());
}

} // namespace

TEST(MtUiPluginFactory, NamesAreFoundWithoutRegardToCaseAndTheLastRegistrationWins)
{
    TDeepLPluginForm::RegisterPlugin();
    const TCustomPluginFormClass found = TPluginFactory::FindPluginByName(QStringLiteral("deepl"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found.PluginName, QStringLiteral("DeepL"));
    EXPECT_TRUE(found.PluginScopes.Contains(cpsProject));
    const std::unique_ptr<TCustomPluginForm> form(found.Create(nullptr));
    EXPECT_EQ(form->GetPluginName(), QStringLiteral("DeepL"));

    // Registering under "DEEPL" replaces the DeepL entry, because lookup ignores case. ToJson then
    // holds the key as it was written in this registration.
    TPluginFactory::RegisterPluginClass(QStringLiteral("DEEPL"),
                                        TCustomPluginFormClass{QStringLiteral("Other"), {}, createNoForm});
    EXPECT_EQ(TPluginFactory::FindPluginByName(QStringLiteral("DeepL")).Create, createNoForm);
    EXPECT_TRUE(TPluginFactory::ToJson()->GetO(QStringLiteral("DEEPL")));
    EXPECT_FALSE(TPluginFactory::FindPluginByName(QStringLiteral("Nothing")));
    // Registering again restores the DeepL class for the tests that follow.
    TDeepLPluginForm::RegisterPlugin();
}

TEST(MtUiPluginForm, AFreedFormHearsNoMoreEventsWhileAnotherStillDoes)
{
    int firstEvents = 0;
    int secondEvents = 0;
    auto first = std::make_unique<CountingPluginForm>(firstEvents);
    CountingPluginForm second(secondEvents);
    raiseStatusEvent();
    // The first form is freed between the two events, so it hears only the first; the second form
    // hears both.
    first.reset();
    raiseStatusEvent();
    EXPECT_EQ(firstEvents, 1);
    EXPECT_EQ(secondEvents, 2);
}

TEST(MtUiPluginForm, GlyphsFollowTheScreenResolution)
{
    const struct
    {
        int pixelsPerInch;
        int glyphSize;
    } cases[] = {{96, 16}, {143, 16}, {144, 32}, {192, 32}, {239, 32}, {240, 64}};
    for (const auto& c : cases) {
        SetScreenPixelsPerInch(c.pixelsPerInch);
        const TDeepLPluginForm form;
        EXPECT_EQ(form.ActionImages().Width(), c.glyphSize) << c.pixelsPerInch;
        ASSERT_FALSE(form.Actions().isEmpty());
        EXPECT_TRUE(form.Actions()[0]->icon().availableSizes().contains(QSize(c.glyphSize, c.glyphSize)))
            << c.pixelsPerInch;
    }
    // The resolution is a global setting, so it is set back to 96 for later tests.
    SetScreenPixelsPerInch(96);
}
