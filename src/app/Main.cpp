/*
 * Starts the JUCE application using GUI_vruoApplication as its application class.
 */
#include "app/Application.h"

START_JUCE_APPLICATION (GUI_vruoApplication)
