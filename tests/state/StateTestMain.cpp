#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// The processor's parameter tree and change messages expect a message manager; the tests drive
// message-thread work by calling it directly rather than running a dispatch loop.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
