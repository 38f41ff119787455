#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    The two fonts of the whole user interface, made from the Montserrat files
    compiled into the program. Each is built once, on first use (safe from any
    thread), and handed out by value, so a caller may change its copy's height.
*/

/** Montserrat SemiBold, height 13, extra kerning 0.15: section titles and tab captions. */
juce::Font getSemiBoldFont();

/** Montserrat Regular, height 16: palette buttons, the help panel and dialog messages. */
juce::Font getRegularFont();
