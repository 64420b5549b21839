#pragma once

#include <cstring>
#include <type_traits>

namespace tolvar
{
// Whether a block's inputs are the ones its targets were last computed from, so that controls
// standing still cost no conversions per block. Compared byte for byte: the same bytes give the
// same targets, a NaN included.
template <typename Inputs>
class UnchangedInputs
{
    static_assert (std::is_trivially_copyable_v<Inputs>);

public:
    // True when the inputs are the remembered ones; otherwise remembers them and returns false.
    bool check (const Inputs& inputs) noexcept
    {
        if (valid && std::memcmp (&last, &inputs, sizeof (Inputs)) == 0)
            return true;
        std::memcpy (&last, &inputs, sizeof (Inputs));
        valid = true;
        return false;
    }

    // The next check is false, whatever the inputs.
    void forget() noexcept { valid = false; }

private:
    Inputs last {};
    bool valid = false;
};
} // namespace tolvar
