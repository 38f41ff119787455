/*
 * Drives swatch strips through a real desktop window. Two SwatchManager strips share one
 * SwatchPalette and one ColorSelectorLab, and each click is delivered through the window after the
 * system pointer is moved to the same spot. The tests check palette entries, the icon each swatch
 * and trash button shows, and the colours the picker reports to its listener. Clicking an empty
 * swatch stores the picker's colour, and clicking a filled one hands its colour to the picker. A
 * swatch is emptied by a drag onto the trash, a Shift-click on the trash, or the strip's clear
 * calls. Because the palette is shared, a change through either strip shows in both.
 */
#include "../ui/GuiTestHelpers.h"

#include "inspector/ColorSelectorLab.h"
#include "inspector/SwatchIcons.h"
#include "inspector/SwatchManager.h"

using namespace gui_test;

namespace
{
    struct ColourLog final : public ColorSelectorLabListener
    {
        // Records every colour the picker reports, in order, so tests can check both how many
        // reports there were and what they carried.
        void colorSelectorLabChanged (juce::Colour c) override   { colours.push_back (c); }
        std::vector<juce::Colour> colours;
    };

    /**
        Clicks a component through its window with the system pointer moved
        there too: whether the pointer is over a swatch is read from the
        system, not from the events.
    */
    void clickOn (juce::Component& c)
    {
        // The system pointer moves first, because the pointer position used to decide hovering
        // comes from the system and not from the synthesized events.
        juce::Desktop::setMousePosition (c.getScreenBounds().getCentre());
        click (c);
    }

    /**
        Two strips on one palette under a picker, in one window as two
        appearance panels would share it, the strips in rows 216 px wide.
    */
    struct Strips final : public juce::Component
    {
        // The strips are linked to the picker and added, then the window goes on the desktop and
        // messages are pumped. The log is attached last, so it sees only colours reported after
        // construction.
        Strips()
        {
            lab.setBounds (0, 0, 220, 200);
            first.setBounds (0, 200, 216, 30);
            second.setBounds (0, 230, 216, 30);

            for (auto* strip : { &first, &second })
            {
                strip->setColorSelectorLab (&lab);
                addAndMakeVisible (strip);
            }

            addAndMakeVisible (lab);
            setSize (220, 260);
            addToDesktop (0);
            setVisible (true);
            pumpMessages (50);
            lab.addListener (&log);
        }

        ~Strips() override
        {
            // The log is detached before the window leaves the desktop, so no report arrives at a
            // listener that is being destroyed.
            lab.removeListener (&log);
            removeFromDesktop();
        }

        SwatchButtonBase& swatch (SwatchManager& strip, int index)
        {
            // Swatches are named by their index, "0" to "7", so the index is looked up as a name.
            return *dynamic_cast<SwatchButtonBase*> (findNamed (strip, juce::String (index)));
        }

        juce::DrawableButton& trash (SwatchManager& strip)
        {
            return *dynamic_cast<juce::DrawableButton*> (findNamed (strip, "trashButton"));
        }

        /** Clicks with Shift held: mouse events take the keys from the modifiers the system last reported. */
        void shiftClick (juce::Component& c)
        {
            // The previous modifiers are restored after the click, so Shift does not carry over
            // into later clicks.
            const auto before = juce::ModifierKeys::currentModifiers;
            juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);
            clickOn (c);
            juce::ModifierKeys::currentModifiers = before;
        }

        // palette is declared before the strips because both strips are given its address when
        // they are constructed.
        SwatchPalette palette;
        ColorSelectorLab lab;
        SwatchManager first { &palette }, second { &palette };
        ColourLog log;
    };

    bool shows (juce::DrawableButton& button, swatch_icons::Icon icon)
    {
        // A fresh picture of the expected icon is compared with what the button currently shows.
        const auto expected = swatch_icons::create (icon);
        return samePicture (shownPicture (button), expected.get());
    }

    // The picker's starting colour, which the tests expect to see stored when an empty swatch is
    // clicked.
    const juce::Colour green { 0xff008000 };
}

TEST (SwatchStrip, StartsEmptyAndClickOnEmptyStoresThePickersColour)
{
    Strips s;

    // Every entry of a new palette starts out as emptyEntry.
    for (auto& entry : s.palette)
        EXPECT_EQ (entry, SwatchButtonBase::emptyEntry);

    // a strip given no palette keeps one of its own
    SwatchManager stray (nullptr);
    // A strip built without a palette still has swatches to clear, and its swatch "0" is unfilled.
    stray.clearAllSwatches();
    EXPECT_FALSE (dynamic_cast<SwatchButtonBase*> (findNamed (stray, "0"))->isFilled());

    // The click stores green in slot 2. A filled swatch shows the icon called empty, the next
    // swatch shows addSwatch, and slot 3 stays emptyEntry.
    clickOn (s.swatch (s.first, 2));

    EXPECT_EQ (s.palette[2], green);
    EXPECT_TRUE (shows (s.swatch (s.first, 2), swatch_icons::Icon::empty));
    EXPECT_TRUE (shows (s.swatch (s.first, 3), swatch_icons::Icon::addSwatch));
    EXPECT_EQ (s.palette[3], SwatchButtonBase::emptyEntry);
}

TEST (SwatchStrip, ClickOnFilledGivesItsColourToThePicker)
{
    Strips s;
    clickOn (s.swatch (s.first, 0));
    // false keeps this change from being reported, so the log stays empty until the next click.
    s.lab.setCurrentColour (juce::Colours::red, false);

    clickOn (s.swatch (s.first, 0));
    pumpMessages (50);

    // The second click on a filled swatch sets the picker to the stored green and reports it
    // exactly once, leaving the palette entry as it was.
    EXPECT_EQ (s.lab.getCurrentColour(), green);
    ASSERT_EQ (s.log.colours.size(), 1u);
    EXPECT_EQ (s.log.colours[0], green);
    EXPECT_EQ (s.palette[0], green);
}

TEST (SwatchStrip, SwatchDraggedOntoTheTrashIsEmptied)
{
    // a real drag through the window's peer: JUCE's drag image follows the
    // mouse source and the release drops on the trash
    Strips s;
    clickOn (s.swatch (s.first, 1));
    s.lab.setCurrentColour (juce::Colours::red, false);

    const auto from = centreInWindow (s.swatch (s.first, 1));
    const auto to = centreInWindow (s.trash (s.first));
    // The system pointer follows the drag, so hovering over the trash switches it to the active
    // icon until the release.
    juce::Desktop::setMousePosition (s.swatch (s.first, 1).getScreenBounds().getCentre());
    dragMouse (s, from, to);
    juce::Desktop::setMousePosition (s.trash (s.first).getScreenBounds().getCentre());
    EXPECT_TRUE (shows (s.trash (s.first), swatch_icons::Icon::trashcanActive));
    moveMouse (s, to);
    pumpMessages (100);

    // After the drop, slot 1 is empty, the swatch shows addSwatch and the trash is back to its
    // plain icon.
    EXPECT_EQ (s.palette[1], SwatchButtonBase::emptyEntry);
    EXPECT_TRUE (shows (s.swatch (s.first, 1), swatch_icons::Icon::addSwatch));
    EXPECT_TRUE (shows (s.trash (s.first), swatch_icons::Icon::trashcan));

    // the release over the trash applied nothing to the picker
    EXPECT_EQ (s.lab.getCurrentColour(), juce::Colours::red);
}

TEST (SwatchStrip, OnlyASwatchsOwnDragEmptiesIt)
{
    Strips s;
    clickOn (s.swatch (s.first, 4));
    auto& trash = *dynamic_cast<TrashComponent*> (&s.trash (s.first));
    juce::Label other;

    struct Case { const char* description; juce::Component* source; };
    // Each case gets exactly one part of the drop wrong: the description's capitals, an empty
    // description, or a source that is not a swatch. None of them may empty slot 4.
    const Case cases[] = { { "Swatchbutton", &s.swatch (s.first, 4) }, { "", &s.swatch (s.first, 4) }, { "SwatchButton", &other } };

    for (auto& c : cases)
    {
        trash.itemDropped ({ juce::var (c.description), c.source, {} });
        EXPECT_EQ (s.palette[4], green) << c.description;
        EXPECT_TRUE (shows (trash, swatch_icons::Icon::trashcan));
    }
}

TEST (SwatchStrip, ShiftClickOnTheTrashEmptiesAll)
{
    Strips s;

    // All numSwatches slots are filled first, so both the plain click and the Shift-click have
    // something to empty.
    for (int i = 0; i < SwatchManager::numSwatches; ++i)
        clickOn (s.swatch (s.first, i));

    clickOn (s.trash (s.first));
    EXPECT_EQ (s.palette[5], green) << "a plain click empties nothing";

    s.shiftClick (s.trash (s.first));

    for (int i = 0; i < SwatchManager::numSwatches; ++i)
    {
        EXPECT_EQ (s.palette[(size_t) i], SwatchButtonBase::emptyEntry) << i;
        // The second strip shows addSwatch everywhere, which shows that clearing through one strip
        // reaches the other through the shared palette.
        EXPECT_TRUE (shows (s.swatch (s.second, i), swatch_icons::Icon::addSwatch)) << i;
    }
}

TEST (SwatchStrip, StripsOnOnePaletteShowEachOthersChanges)
{
    Strips s;
    clickOn (s.swatch (s.first, 6));
    // A fill made through the first strip shows in the second strip's slot 6 immediately.
    EXPECT_TRUE (shows (s.swatch (s.second, 6), swatch_icons::Icon::empty));

    // emptied in the first strip (as a drop on its trash does), empty in the second
    s.first.clearSwatch (s.swatch (s.first, 6));
    EXPECT_TRUE (shows (s.swatch (s.second, 6), swatch_icons::Icon::addSwatch));

    // ... and a click there stores the picker's colour rather than applying white
    s.lab.setCurrentColour (juce::Colours::blue, false);
    clickOn (s.swatch (s.second, 6));
    pumpMessages (50);

    // The click stores blue, and because it is a store and not an apply, the picker reports
    // nothing and stays blue. The first strip shows the slot as filled.
    EXPECT_EQ (s.palette[6], juce::Colours::blue);
    EXPECT_EQ (s.lab.getCurrentColour(), juce::Colours::blue);
    EXPECT_TRUE (s.log.colours.empty());
    EXPECT_TRUE (shows (s.swatch (s.first, 6), swatch_icons::Icon::empty));

    s.second.clearAllSwatches();
    // Clearing all swatches through the second strip empties slot 6 as the first strip shows it.
    EXPECT_TRUE (shows (s.swatch (s.first, 6), swatch_icons::Icon::addSwatch));
}

TEST (SwatchStrip, SwatchesAndTrashFitTheRow)
{
    SwatchPalette palette;
    SwatchManager strip (&palette);
    EXPECT_EQ (strip.getName(), "swatches");

    // Widths from 216 up: every swatch and the trash are 18 by 18 at y 7, inside the strip and not
    // overlapping the previous one.
    for (auto width : { 216, 220, 223, 300 })
    {
        strip.setSize (width, 30);
        SCOPED_TRACE (width);

        juce::Component* previous = nullptr;

        for (auto name : { "0", "1", "2", "3", "4", "5", "6", "7", "trashButton" })
        {
            auto* c = findNamed (strip, name);
            ASSERT_NE (c, nullptr) << name;
            EXPECT_EQ (c->getWidth(), 18) << name;
            EXPECT_EQ (c->getHeight(), 18) << name;
            EXPECT_EQ (c->getY(), 7) << name;
            EXPECT_TRUE (strip.getLocalBounds().contains (c->getBounds())) << name << " at " << c->getBounds().toString();

            if (previous != nullptr)
            {
                EXPECT_FALSE (previous->getBounds().intersects (c->getBounds())) << name;
            }

            previous = c;
        }

        const auto trashX = findNamed (strip, "trashButton")->getX();
        // From width 223 the trash is pinned at x 205. Below that it sits 23 from the right edge,
        // for example 193 at width 216.
        EXPECT_EQ (trashX, width >= 223 ? 205 : width - 23);
        // Below 223 the swatches spread evenly: swatch 7 sits at 5 + 7 * (216 - 28) / 8 = 169.5 at
        // width 216. From 223 on it stays at 180.
        EXPECT_NEAR (findNamed (strip, "7")->getX(), width >= 223 ? 180 : 5 + 7 * (width - 28) / 8.0, 1.0) << "an even step";
    }
}
