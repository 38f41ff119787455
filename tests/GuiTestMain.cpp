#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

// The GUI tests run with JUCE started on this thread, which becomes the
// message thread: modal loops, timers and mouse events work as in the editor.
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
