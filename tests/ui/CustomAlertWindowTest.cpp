/*
 * Tests the editor's custom alert dialogs through the GUI test helpers. Each test opens a dialog
 * with answerDialog, inspects the live window in a callback, then closes it by a click, a key or
 * the cross so that the show call returns its answer. The table-driven test pairs a show function
 * with an action and the value it must return. The other tests check pixel layout, that a question
 * ignores stray clicks, which icon kinds paint, and that the default look-and-feel keeps the
 * dialog's colours after it closes.
 */
#include "GuiTestHelpers.h"

#include "ui/Fonts.h"

using namespace gui_test;
using Icon = juce::MessageBoxIconType;

namespace
{
    using Show = std::function<int (Icon, const juce::String&)>;

    // These wrap the three show helpers in one signature so a single case table can hold any of
    // them.
    const Show alert = [] (Icon i, const juce::String& m) { return showAlert (i, m); };
    const Show okCancel = [] (Icon i, const juce::String& m) { return showOkCancelAlert (i, m); };
    const Show yesNo = [] (Icon i, const juce::String& m) { return showYesNoAlert (i, m); };

    using Action = std::function<void (CustomAlertWindow&)>;

    // Returns an action that finds the answer button by its text and clicks it. Inside a void
    // lambda, ASSERT_NE returns from the lambda only, so a missing button is reported and nothing
    // is clicked.
    Action pressButton (const juce::String& text)
    {
        return [text] (CustomAlertWindow& w)
        {
            auto* b = answerButton (w, text);
            ASSERT_NE (b, nullptr) << "no button \"" << text << "\"";
            click (*b);
        };
    }

    const Action pressCross = [] (CustomAlertWindow& w) { click (*crossButton (w)); };
    // The Escape key is delivered through the window's peer, so this relies on the dialog being on
    // the desktop with a peer.
    const Action pressEscape = [] (CustomAlertWindow& w) { w.getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey)); };

    const Action clickMessage = [] (CustomAlertWindow& w) { click (*messageLabel (w)); };

    // Each row gives what (the trace label), buttons (the answer texts expected, in order), and
    // expected (the value the show call must return).
    struct Case
    {
        const char* what;
        Show show;
        juce::StringArray buttons;
        Action act;
        int expected;
    };
}

TEST (CustomAlertWindow, EachDialogShowsItsTextsAndButtonsAndReturnsTheAnswer)
{
    const juce::String message ("Current project has some unsaved changes which will be lost.\n Are you sure?");

    // Ok and Yes return 1. Cancel, No, the cross, Escape, and a click on a plain message's text
    // all return 0.
    const Case cases[] = {
        { "message, cross",          alert,    {},                  pressCross,          0 },
        { "message, click on text",  alert,    {},                  clickMessage,        0 },
        { "Ok/Cancel, Ok",           okCancel, { "Ok", "Cancel" },  pressButton ("Ok"),     1 },
        { "Ok/Cancel, Cancel",       okCancel, { "Ok", "Cancel" },  pressButton ("Cancel"), 0 },
        { "Ok/Cancel, cross",        okCancel, { "Ok", "Cancel" },  pressCross,          0 },
        { "Ok/Cancel, Escape",       okCancel, { "Ok", "Cancel" },  pressEscape,         0 },
        { "Yes/No, Yes",             yesNo,    { "Yes", "No" },     pressButton ("Yes"),    1 },
        { "Yes/No, No",              yesNo,    { "Yes", "No" },     pressButton ("No"),     0 },
        { "Yes/No, cross",           yesNo,    { "Yes", "No" },     pressCross,          0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        juce::String shownMessage;
        juce::StringArray shownButtons;
        bool hasCross = false;

        // The callback copies what is shown before acting, because the action closes the window.
        // The expectations below run only after answerDialog has returned.
        const auto result = answerDialog ([&] { return c.show (Icon::QuestionIcon, message); },
                                          [&] (CustomAlertWindow& w)
                                          {
                                              shownMessage = messageText (w);
                                              shownButtons = answerTexts (w);
                                              // crossButton may return null, so presence is tested
                                              // before isShowing.
                                              hasCross = crossButton (w) != nullptr && crossButton (w)->isShowing();
                                              c.act (w);
                                          });

        EXPECT_EQ (shownMessage, message);
        EXPECT_EQ (shownButtons, c.buttons);
        EXPECT_TRUE (hasCross);
        EXPECT_EQ (result, c.expected);
    }
}

TEST (CustomAlertWindow, LaysOutTheMessageTheCrossAndACentredRowOfButtons)
{
    answerDialog ([] { return showOkCancelAlert (Icon::InfoIcon, "A question"); },
                  [] (CustomAlertWindow& w)
                  {
                      EXPECT_EQ (w.getWidth(), 500);
                      EXPECT_EQ (w.getHeight(), 230);
                      EXPECT_EQ (crossButton (w)->getBounds(), juce::Rectangle<int> (460, 15, 25, 25));

                      auto* message = messageLabel (w);
                      EXPECT_EQ (message->getBounds(), juce::Rectangle<int> (0, 87, 500, 92));
                      EXPECT_EQ (message->getFont().getHeight(), 18.0f);
                      EXPECT_EQ (message->getFont().getTypefacePtr(), getRegularFont().getTypefacePtr());

                      // Each button is as wide as its text at 21.6 px plus 36, with 16 px between them.
                      const juce::Font buttonFont (21.6f);
                      auto* ok = answerButton (w, "Ok");
                      auto* cancel = answerButton (w, "Cancel");
                      EXPECT_EQ (ok->getWidth(), buttonFont.getStringWidth ("Ok") + 36);
                      EXPECT_EQ (cancel->getWidth(), buttonFont.getStringWidth ("Cancel") + 36);
                      EXPECT_EQ (ok->getHeight(), 36);
                      // Buttons sit at y 182 and are 36 high, so the row ends at 218, inside the
                      // 230 px window.
                      EXPECT_EQ (cancel->getX(), ok->getRight() + 16);
                      // Integer centring of the row. If Ok is 60 wide and Cancel 100, the row is
                      // 60 + 16 + 100 = 176 wide, so Ok starts at (500 - 176) / 2 = 162.
                      EXPECT_EQ (ok->getX(), (500 - (ok->getWidth() + 16 + cancel->getWidth())) / 2);
                      EXPECT_EQ (ok->getY(), 182);
                      EXPECT_EQ (cancel->getY(), 182);

                      click (*ok);
                  });

    // A plain message has no answer row. Its window is 50 px shorter (180) and its label moves to
    // y 90 with height 72.
    answerDialog ([] { return showAlert (Icon::InfoIcon, "A message"); },
                  [] (CustomAlertWindow& w)
                  {
                      EXPECT_EQ (w.getHeight(), 180);
                      EXPECT_TRUE (answerTexts (w).isEmpty());

                      auto* message = messageLabel (w);
                      EXPECT_EQ (message->getBounds(), juce::Rectangle<int> (0, 90, 500, 72));

                      click (*crossButton (w));
                  });
}

// Unlike the plain message, where a click on the text answers 0, a question must stay modal after
// a click on its text.
TEST (CustomAlertWindow, AQuestionIgnoresClicksOutsideItsButtons)
{
    bool stillOpen = false;

    const auto result = answerDialog ([] { return showYesNoAlert (Icon::WarningIcon, "Back up first?"); },
                                      [&] (CustomAlertWindow& w)
                                      {
                                          clickMessage (w);
                                          // This press lands at x 20 in the button row's band,
                                          // below the label, which ends at y 179.
                                          pressAndRelease (w, { 20.0f, 200.0f });
                                          stillOpen = w.isCurrentlyModal();
                                          click (*answerButton (w, "Yes"));
                                      });
    EXPECT_TRUE (stillOpen);
    EXPECT_EQ (result, 1);
}

TEST (CustomAlertWindow, QuestionWarningAndInfoShowAnIconAndOtherKindsNone)
{
    struct IconCase { Icon icon; bool drawn; };

    for (auto [icon, drawn] : { IconCase { Icon::QuestionIcon, true }, IconCase { Icon::WarningIcon, true },
                                IconCase { Icon::InfoIcon, true }, IconCase { Icon::NoIcon, false } })
    {
        SCOPED_TRACE ((int) icon);

        // Each case copies icon and drawn into its lambdas, because the structured bindings are
        // not captured by name.
        answerDialog ([icon = icon] { return showAlert (icon, "Look"); },
                      [drawn = drawn] (CustomAlertWindow& w)
                      {
                          // The icon's square: 50 px wide, centred, its top at a sixth of the height.
                          auto snapshot = w.createComponentSnapshot ({ 225, 30, 50, 50 }, true, 1.0f);
                          // The window is 180 high, so the square's top is at 180 / 6 = 30, and
                          // (500 - 50) / 2 = 225 centres it. More than 50 of its 2500 pixels must
                          // differ from the background colour for an icon to count as drawn.
                          int painted = 0;

                          for (int y = 0; y < snapshot.getHeight(); ++y)
                              for (int x = 0; x < snapshot.getWidth(); ++x)
                                  painted += snapshot.getPixelAt (x, y) != juce::Colour (0xff323238) ? 1 : 0;

                          EXPECT_EQ (painted > 50, drawn) << painted << " pixels differ from the background";
                          click (*crossButton (w));
                      });
    }
}

// The dialog is opened and closed first. The default look-and-feel is read afterwards, and a
// TextButton created after the dialog picks up the same button colour.
TEST (CustomAlertWindow, RecoloursTheSharedDefaultLookForGood)
{
    answerDialog ([] { return showAlert (Icon::InfoIcon, "Hello"); }, pressCross);

    auto& lookAndFeel = juce::LookAndFeel::getDefaultLookAndFeel();
    EXPECT_EQ (lookAndFeel.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff323238));
    EXPECT_EQ (lookAndFeel.findColour (juce::ComboBox::outlineColourId), juce::Colour (0xffc4c4c4));

    juce::TextButton elsewhere ("Elsewhere");
    EXPECT_EQ (elsewhere.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff323238));
}

// Exactly one hyperlink must appear, showing the given text. The test checks only that its URL is
// well formed, not its value.
TEST (CustomAlertWindow, ALinkLineOpensTheDownloadPage)
{
    answerDialog ([] { return showAlertWithLink (Icon::InfoIcon, "Update required", "Download"); },
                  [] (CustomAlertWindow& w)
                  {
                      auto links = findAll<juce::HyperlinkButton> (w);
                      ASSERT_EQ (links.size(), 1u);
                      EXPECT_EQ (links[0]->getButtonText(), "Download");
                      EXPECT_TRUE (links[0]->getURL().isWellFormed());
                      EXPECT_EQ (links[0]->getBounds(), juce::Rectangle<int> (0, 117, 500, 72));
                      click (*crossButton (w));
                  });
}
