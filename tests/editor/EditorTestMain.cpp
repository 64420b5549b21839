// Test program of the editor area. Components, timers, fonts and the image cache need JUCE's GUI
// side initialised once for the whole program; the tests run on this (the message) thread.

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
