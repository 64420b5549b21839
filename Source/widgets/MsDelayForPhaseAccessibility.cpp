// Assistive technology reads the delay box as a slider from 0 to 6 ms in steps of 0.01 ms, with the
// text the box shows, and may set it; a set is one host gesture.

#include "MsDelayForPhaseControl.h"

namespace tolvar
{
namespace
{
class DelayValue : public juce::AccessibilityValueInterface
{
public:
    explicit DelayValue (MsDelayForPhaseControl& c) : control (c) {}

    bool isReadOnly() const override { return false; }
    double getCurrentValue() const override { return control.getShownValue(); }
    juce::String getCurrentValueAsString() const override { return MsDelayForPhaseControl::textFor (control.getShownValue()); }
    void setValue (double newValue) override { control.setValueAsGesture ((float) newValue); }
    void setValueAsString (const juce::String& text) override { setValue (text.retainCharacters ("0123456789.").getDoubleValue()); }
    AccessibleValueRange getRange() const override { return { { 0.0, MsDelayForPhaseControl::maxMs }, 0.01 }; }

private:
    MsDelayForPhaseControl& control;
};
} // namespace

std::unique_ptr<juce::AccessibilityHandler> MsDelayForPhaseControl::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::slider, juce::AccessibilityActions{},
                                                         juce::AccessibilityHandler::Interfaces { std::make_unique<DelayValue> (*this) });
}

void MsDelayForPhaseControl::setValueAsGesture (float ms)
{
    callBegin();
    setQuantisedValue (ms);
    callEnd();
}
} // namespace tolvar
