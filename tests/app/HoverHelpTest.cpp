/*
 * Checks that hovering a control writes its help into the side info panel and leaving clears it,
 * how LearnInterface attachments behave with and without a panel, and that the side panel fits
 * every help text, shrinking its font only as far as needed and keeping it between 10 and 16.
 */
#include "../ui/GuiTestHelpers.h"

#include "app/ComposePanel.h"
#include "ui/LayoutDumpState.h"
#include "ui/LearnInterface.h"
#include "ui/SideInfoPanel.h"
#include "ui/UiTexts.h"

using namespace gui_test;

namespace
{
    /** A window holding a palette and the side panel, as on the editor page. */
    struct PaletteWindow final : public juce::Component
    {
        // Putting the window on the desktop lets the tests' mouse moves reach its children as they
        // would in the editor.
        PaletteWindow()
        {
            addAndMakeVisible (palette);
            addAndMakeVisible (side);
            setSize (500, 700);
            addToDesktop (0);
            setVisible (true);
        }

        ~PaletteWindow() override   { removeFromDesktop(); }

        void resized() override
        {
            // The side panel gets 230 x 276, its height at the editor's start size.
            palette.setBounds (10, 10, 230, 444);
            side.setBounds (260, 10, 230, 276);
        }

        // Declared before the palette, the side panel is built before the palette receives its
        // address and destroyed after it.
        SideInfoPanel side;
        ComposePanel palette { &side };
    };

    /** Bare controls: one with help, one without, inside a window. */
    struct ControlsWindow final : public juce::Component
    {
        ControlsWindow()
        {
            withHelp.addAndMakeVisible (child);
            addAndMakeVisible (withHelp);
            addAndMakeVisible (withoutHelp);
            withHelp.setBounds (10, 10, 100, 100);
            // The child lies inside withHelp, at 35 to 85 in window coordinates, so hovering it
            // checks that help covers a control's children.
            child.setBounds (25, 25, 50, 50);
            withoutHelp.setBounds (150, 10, 100, 100);
            setSize (300, 200);
            addToDesktop (0);
            setVisible (true);
        }

        ~ControlsWindow() override  { removeFromDesktop(); }

        juce::Component withHelp, child, withoutHelp;
    };
}

TEST (HoverHelp, HoveringAPaletteButtonShowsItsHelpAndLeavingClearsIt)
{
    PaletteWindow window;
    EXPECT_EQ (layoutDumpState::get (window.side), "none");

    const struct { const char* button; const juce::String& help; } buttons[] = {
        { "Key", texts::keyHelp },           { "Keygrid", texts::keygridHelp },   { "Keyboard", texts::keyboardHelp },
        { "Drumpad", texts::drumpadHelp },   { "Button", texts::buttonHelp },     { "Fader 1D", texts::fader1DHelp },
        { "Fader 2D", texts::fader2DHelp },  { "LivePad", texts::livePadHelp },   { "API zone", texts::apiZoneHelp },
    };

    for (const auto& b : buttons)
    {
        SCOPED_TRACE (b.button);
        auto* button = findNamed (window.palette, b.button);
        ASSERT_NE (button, nullptr);

        moveMouse (window, centreInWindow (*button));
        EXPECT_EQ (window.side.getHelpText(), b.help);
        // The dump state is the help on one line, with each line break turned into a space.
        EXPECT_EQ (layoutDumpState::get (window.side), b.help.replace ("\n", " ")) << "one line";

        // The point lies outside both the palette (10 to 240 across) and the side panel (260 to
        // 490 across, 10 to 286 down).
        moveMouse (window, { 480.0f, 690.0f });   // onto the window's empty corner
        EXPECT_EQ (window.side.getHelpText(), juce::String());
        EXPECT_EQ (layoutDumpState::get (window.side), "none");
    }
}

TEST (HoverHelp, HelpStaysOverTheControlsChildrenAndLeavingTheWindowClearsIt)
{
    PaletteWindow window;
    auto* livePad = findNamed (window.palette, "LivePad");
    auto* nameLabel = findAll<juce::Label> (*livePad).front();

    moveMouse (window, centreInWindow (*livePad));
    // Moving from the button onto its own name label keeps the help.
    moveMouse (window, centreInWindow (*nameLabel));
    EXPECT_EQ (window.side.getHelpText(), texts::livePadHelp);

    // Straight from one button to the next: the second one's help wins.
    moveMouse (window, centreInWindow (*findNamed (window.palette, "Keygrid")));
    EXPECT_EQ (window.side.getHelpText(), texts::keygridHelp);

    // A point outside the window ends the hover altogether.
    moveMouse (window, { -50.0f, -50.0f });
    EXPECT_EQ (window.side.getHelpText(), juce::String());
}

TEST (HoverHelp, OnlyAttachedControlsChangeTheText)
{
    ControlsWindow window;
    SideInfoPanel side;
    LearnInterface help (&window.withHelp, "Some help", &side);

    side.setHelpText ("shown before");
    // A control without an attachment leaves whatever text the panel showed.
    moveMouse (window, centreInWindow (window.withoutHelp));
    EXPECT_EQ (side.getHelpText(), "shown before");

    moveMouse (window, centreInWindow (window.child));
    EXPECT_EQ (side.getHelpText(), "Some help");

    // Leaving the attached control clears the panel rather than restoring the earlier text.
    moveMouse (window, centreInWindow (window.withoutHelp));
    EXPECT_EQ (side.getHelpText(), juce::String());
}

TEST (HoverHelp, AnAttachmentWithoutPanelIgnoresTheMouseUntilItGetsOne)
{
    ControlsWindow window;
    SideInfoPanel side;
    // With no panel given, the attachment has nowhere to write, so hovering leaves the panel
    // untouched until setSideInfoPanel is called.
    LearnInterface help (&window.withHelp, "Some help", nullptr);
    side.setHelpText ("untouched");

    moveMouse (window, centreInWindow (window.withHelp));
    moveMouse (window, centreInWindow (window.withoutHelp));
    EXPECT_EQ (side.getHelpText(), "untouched");

    help.setSideInfoPanel (&side);
    help.setHelpText ("New help");
    moveMouse (window, centreInWindow (window.withHelp));
    EXPECT_EQ (side.getHelpText(), "New help");
}

TEST (HoverHelp, AnAttachmentGoneBeforeItsControlNoLongerListens)
{
    ControlsWindow window;
    SideInfoPanel side;
    auto help = std::make_unique<LearnInterface> (&window.withHelp, "Some help", &side);
    // The attachment is destroyed while its control lives on, so hovering the control afterwards
    // must not reach the panel.
    help.reset();

    moveMouse (window, centreInWindow (window.withHelp));
    EXPECT_EQ (side.getHelpText(), juce::String());
}

TEST (HoverHelp, TheSidePanelShowsTextTopLeftWithItsLineBreaks)
{
    SideInfoPanel side;
    side.setSize (230, 276);
    side.setHelpText (texts::buttonHelp);

    auto labels = findAll<juce::Label> (side);
    auto* text = *std::find_if (labels.begin(), labels.end(), [] (auto* l) { return l->getText() == texts::buttonHelp; });
    EXPECT_EQ (text->getJustificationType(), juce::Justification (juce::Justification::topLeft));
    // Below a 40 px top strip, the text fills the rest of the 276 px panel: 276 - 40 = 236.
    EXPECT_EQ (text->getBounds(), juce::Rectangle<int> (0, 40, 230, 236));
    EXPECT_TRUE (text->getText().contains ("\n\n - Note"));

    // The layout dump gives each state one line.
    EXPECT_EQ (layoutDumpState::get (side), texts::buttonHelp.replace ("\n", " "));
}

TEST (HoverHelp, TheWholeHelpTextShowsInTheSidePanelFromTheSmallestWindowUp)
{
    // The side panel's height at the 1000 x 600 minimum window and at the 1200 x 900 start.
    struct Case { const char* what; const juce::String& help; int panelHeight; };
    // 156 is the panel's height in the smallest window, and 276 its height at the start size.
    const Case cases[] = {
        { "longest help, smallest panel",  texts::pitchbendRangeHelp,   156 },
        { "canvas help, smallest panel",   texts::canvasHelp,           156 },
        { "one long paragraph",            texts::rowOffsetDegreesHelp, 156 },
        { "paragraphs and a list",         texts::ccXAbsoluteHelp,      156 },
        { "list of outputs",               texts::keyboardCvOutputsHelp, 156 },
        { "longest help, start size",      texts::pitchbendRangeHelp,   276 },
        { "canvas help, start size",       texts::canvasHelp,           276 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        SideInfoPanel side;
        side.setSize (230, c.panelHeight);
        side.setHelpText (c.help);

        auto labels = findAll<FittedTextLabel> (side);
        // The help must sit in exactly one fitted label.
        ASSERT_EQ (labels.size(), 1u);
        auto& label = *labels.front();
        const auto area = label.getTextArea();

        // Wrapped within the panel and, where needed, smaller, but still readable.
        EXPECT_LE (label.getFittedTextHeight(), (float) area.getHeight());
        EXPECT_GE (label.getFittedFontHeight(), 10.0f);
        EXPECT_LE (label.getFittedFontHeight(), 16.0f);
        EXPECT_TRUE (side.getLocalBounds().contains (label.getBounds()));
    }

    // Short texts keep the panel's full-size font, also in the smallest panel; a longer one shrinks only as far as it must.
    SideInfoPanel side;
    for (auto height : { 156, 276 })
    {
        side.setSize (230, height);
        side.setHelpText (texts::undoHelp);
        auto& label = *findAll<FittedTextLabel> (side).front();
        // A short help keeps the full 16 px font at both heights.
        EXPECT_EQ (label.getFittedFontHeight(), 16.0f) << height;
    }

    side.setSize (230, 156);
    side.setHelpText (texts::canvasHelp);
    auto& label = *findAll<FittedTextLabel> (side).front();
    const auto fitted = label.getFittedFontHeight();
    ASSERT_LT (fitted, 16.0f);
    // Making the same panel taller lets the canvas help grow back above its squeezed size.
    side.setSize (230, 800);
    EXPECT_GT (label.getFittedFontHeight(), fitted);
}
