// The per-sample wet chain of WetStages: both channels at once, stage by stage over pieces of the
// block with the controls constant when none ramps, and while one does, over pieces of 16 samples
// whose controls are read per sample first (the filters redesigned at each piece's start).
#include "dsp/WetStages.h"

#include "dsp/ControlReaders.h"
#include "dsp/WetFrameControls.h"

#include <algorithm>
#include <array>

namespace tolvar
{
using detail::PerSample;
using detail::PerSampleGain;
using detail::FrameControls;

template <bool resoPostDrive, BiquadArithmetic arithmetic>
struct WetStages::WetFrame
{
    // x has been cleaned of NaN and infinities already (by the caller of WetStages::process).
    static TOLVAR_ALWAYS_INLINE simd::F4 run (WetStages& stages, simd::F4 x, const FrameControls& k) noexcept
    {
        using namespace simd;
        x = x * k.pre;
        if (Transformer::isActive (k.trafo))
            x = Transformer::process (x, k.trafoV, k.constants);
        if (k.grit.isActive())
            x = x + stages.grit.process<arithmetic> (x, k.grit, k.constants.tanh);

        if constexpr (resoPostDrive)
            x = stages.lowResonance.process<arithmetic> (
                stages.lowDrive.process<arithmetic> (x, k.low, k.bandIn, k.constants.tanh), k.trim);
        else
            x = stages.lowDrive.process<arithmetic> (
                stages.lowResonance.process<arithmetic> (x, k.trim), k.low, k.bandIn, k.constants.tanh);

        x = stages.hiBand.process<arithmetic> (x, k.hi, k.bandIn, k.constants.tanh);
        return (x * k.post) * k.outputTrim;
    }
};

namespace
{
// The stages' controls over a block of frames: frames::Constant in the steady state, frames::PerFrame
// while controls ramp. The flags say which stages run; each holds for every frame of the block.
template <typename Control>
struct BlockControls
{
    Control pre, post, trim, trafo;
    Control lowDrive, lowInverseScale, lowScale, hiDrive, hiInverseScale, hiScale;
    Control gritDrive, gritBias, gritAmount;
    bool trafoActive, gritActive, lowActive, hiActive;
};

BlockControls<frames::Constant> constantControls (const FrameControls& k) noexcept
{
    return { { k.pre }, { k.post }, { k.trim }, { k.trafoV },
             { k.low.driveV }, { k.low.inverseScaleV }, { k.low.scaleV },
             { k.hi.driveV }, { k.hi.inverseScaleV }, { k.hi.scaleV },
             { k.grit.driveV }, { k.grit.biasV }, { k.grit.amountV },
             Transformer::isActive (k.trafo), k.grit.isActive(), k.low.isActive(), k.hi.isActive() };
}

// The controls of each frame of a piece of a ramp, as the frame-by-frame chain would read them,
// kept as plain values: a ramp writes them sample by sample, so they are stored one float at a
// time and only turned into registers where a stage reads them.
struct RampPiece
{
    static constexpr int maxFrames = 16; // the filters are redesigned every 16 samples

    float pre[maxFrames], post[maxFrames], trim[maxFrames], trafo[maxFrames];
    float lowDrive[maxFrames], lowCompensation[maxFrames], lowMix[maxFrames];
    float hiDrive[maxFrames], hiCompensation[maxFrames], hiMix[maxFrames];
    float gritDrive[maxFrames], gritAmount[maxFrames], gritBias[maxFrames];

    void recordGrit (int j, const GritStage::Controls& g) noexcept
    {
        gritDrive[j] = g.drive;
        gritAmount[j] = g.amount;
        gritBias[j] = g.bias;
    }

    void restore (int j, FrameControls& k) const noexcept
    {
        k.pre = simd::splat (pre[j]);
        k.post = simd::splat (post[j]);
        k.trim = simd::splat (trim[j]);
        k.setTrafo (trafo[j]);
        k.low = { lowDrive[j], lowCompensation[j], lowMix[j] };
        k.hi = { hiDrive[j], hiCompensation[j], hiMix[j] };
        k.grit = GritStage::Controls::of (gritDrive[j], gritAmount[j], gritBias[j]);
    }

    // Whether every stage runs in all frames of the piece or in none.
    bool sameStagesThroughout (int numFrames) const noexcept
    {
        using Gains = DrivenBand::Gains;
        for (int j = 1; j < numFrames; ++j)
            if (Transformer::isActive (trafo[j]) != Transformer::isActive (trafo[0])
                || GritStage::Controls::isActiveAmount (gritAmount[j]) != GritStage::Controls::isActiveAmount (gritAmount[0])
                || Gains::isActiveMix (lowMix[j]) != Gains::isActiveMix (lowMix[0])
                || Gains::isActiveMix (hiMix[j]) != Gains::isActiveMix (hiMix[0]))
                return false;
        return true;
    }
};

// A RampPiece laid out as frames, each value twice (for both channels), with room for the frame
// after an odd piece's end.
struct RampPieceFrames
{
    static constexpr int size = 2 * RampPiece::maxFrames + 2;
    alignas (16) float pre[size], post[size], trim[size], trafo[size];
    alignas (16) float lowDrive[size], lowInverseScale[size], lowScale[size];
    alignas (16) float hiDrive[size], hiInverseScale[size], hiScale[size];
    alignas (16) float gritDrive[size], gritBias[size], gritAmount[size];

    BlockControls<frames::PerFrame> layOut (const RampPiece& p, int numFrames) noexcept
    {
        using Gains = DrivenBand::Gains;
        for (int j = 0; j <= numFrames; ++j)
        {
            const auto at = std::min (j, numFrames - 1); // the padding frame repeats the last one
            put (pre, j, p.pre[at]);
            put (post, j, p.post[at]);
            put (trim, j, p.trim[at]);
            put (trafo, j, p.trafo[at]);
            const auto low = Gains::scaleOf (p.lowCompensation[at], p.lowMix[at]);
            put (lowDrive, j, p.lowDrive[at]);
            put (lowInverseScale, j, Gains::inverseOf (low));
            put (lowScale, j, low);
            const auto hi = Gains::scaleOf (p.hiCompensation[at], p.hiMix[at]);
            put (hiDrive, j, p.hiDrive[at]);
            put (hiInverseScale, j, Gains::inverseOf (hi));
            put (hiScale, j, hi);
            put (gritDrive, j, p.gritDrive[at]);
            put (gritBias, j, p.gritBias[at]);
            put (gritAmount, j, p.gritAmount[at]);
        }
        return { { pre }, { post }, { trim }, { trafo },
                 { lowDrive }, { lowInverseScale }, { lowScale }, { hiDrive }, { hiInverseScale }, { hiScale },
                 { gritDrive }, { gritBias }, { gritAmount },
                 Transformer::isActive (p.trafo[0]), GritStage::Controls::isActiveAmount (p.gritAmount[0]),
                 Gains::isActiveMix (p.lowMix[0]), Gains::isActiveMix (p.hiMix[0]) };
    }

private:
    static void put (float* values, int j, float v) noexcept { values[2 * j] = values[2 * j + 1] = v; }
};

// The inputs of the grit stage's controls for each frame of a ramp piece.
struct GritInputs
{
    float amount[RampPiece::maxFrames], driveScale[RampPiece::maxFrames], mixScale[RampPiece::maxFrames];
    float freqLimit[RampPiece::maxFrames], lowFrequency[RampPiece::maxFrames], bias[RampPiece::maxFrames];

    GritStage::Controls controls (int j) const noexcept
    {
        return GritStage::computeControls (amount[j], driveScale[j], mixScale[j], freqLimit[j], lowFrequency[j], bias[j]);
    }
};

// Every smoothed control of the stages, read for one block: a control that stands still costs
// nothing per sample, and dB values are converted to gains only while they ramp.
struct BlockReaders
{
    BlockReaders (WetStages::Controls& c, std::array<detail::GainOfDecibels, 7>& g) noexcept
        : preGain (c.headroomPreDb, g[0]), postGain (c.headroomPostDb, g[1]), lowTrim (c.lowTrimDb, g[2]),
          lowDriveGain (c.lowDriveDb, g[3]), lowCompensation (c.lowCompensationDb, g[4]),
          hiDriveGain (c.hiDriveDb, g[5]), hiCompensation (c.hiCompensationDb, g[6]),
          lowFrequency (c.lowFrequency), lowQ (c.lowResonanceQ), lowPeak (c.lowPeakDb), lowMix (c.lowMix),
          gritAmount (c.gritAmount), gritDrive (c.gritDriveScale), gritMix (c.gritMixScale), gritLimit (c.gritFreqLimit),
          gritHighRatio (c.gritHighPassRatio), gritLowRatio (c.gritLowPassRatio), gritBias (c.gritBias),
          hiFrequency (c.hiFrequency), hiQ (c.hiQ), hiMix (c.hiMix), trafo (c.trafoAmount)
    {
    }

    bool filtersRamping() const noexcept
    {
        return lowFrequency.ramping || lowDriveGain.db.ramping || lowQ.ramping || lowPeak.ramping || hiFrequency.ramping
            || hiQ.ramping || gritLimit.ramping || gritHighRatio.ramping || gritLowRatio.ramping;
    }

    bool gritRamping() const noexcept
    {
        return gritAmount.ramping || gritDrive.ramping || gritMix.ramping || gritLimit.ramping || lowFrequency.ramping
            || gritBias.ramping;
    }

    bool anyRamping() const noexcept
    {
        return filtersRamping() || gritRamping() || preGain.db.ramping || postGain.db.ramping || lowTrim.db.ramping
            || lowCompensation.db.ramping || lowMix.ramping || hiDriveGain.db.ramping || hiCompensation.db.ramping
            || hiMix.ramping || trafo.ramping;
    }

    // Frames [from, from + count) of a ramp piece, control by control.
    void read (RampPiece& piece, GritInputs& grit, int from, int count) noexcept
    {
        preGain.fill (piece.pre + from, count);
        postGain.fill (piece.post + from, count);
        lowTrim.fill (piece.trim + from, count);
        lowDriveGain.fill (piece.lowDrive + from, count);
        lowCompensation.fill (piece.lowCompensation + from, count);
        lowMix.fill (piece.lowMix + from, count);
        hiDriveGain.fill (piece.hiDrive + from, count);
        hiCompensation.fill (piece.hiCompensation + from, count);
        hiMix.fill (piece.hiMix + from, count);
        trafo.fill (piece.trafo + from, count);
        lowFrequency.fill (grit.lowFrequency + from, count);
        gritAmount.fill (grit.amount + from, count);
        gritDrive.fill (grit.driveScale + from, count);
        gritMix.fill (grit.mixScale + from, count);
        gritLimit.fill (grit.freqLimit + from, count);
        gritBias.fill (grit.bias + from, count);
        for (auto* filterOnly : { &lowQ, &lowPeak, &hiFrequency, &hiQ, &gritHighRatio, &gritLowRatio })
            filterOnly->advance (count);
    }

    PerSampleGain preGain, postGain, lowTrim, lowDriveGain, lowCompensation, hiDriveGain, hiCompensation;
    PerSample lowFrequency, lowQ, lowPeak, lowMix;
    PerSample gritAmount, gritDrive, gritMix, gritLimit, gritHighRatio, gritLowRatio, gritBias;
    PerSample hiFrequency, hiQ, hiMix, trafo;
};
} // namespace

// The chain stage by stage over a piece of frames: the same arithmetic as WetFrame::run frame by
// frame, but each stage's filters keep their states in registers and only their own recursion is
// carried from frame to frame, so the processor overlaps many frames instead of waiting on the
// whole chain of one; the saturators and gains run two frames at a time.
template <bool resoPostDrive, BiquadArithmetic arithmetic, typename BlockControlValues>
TOLVAR_ALWAYS_INLINE void WetStages::runStages (float* left, float* right, int numFrames, const BlockControlValues& c,
                                                const FrameControls& k) noexcept
{
    using namespace simd;
    jassert (numFrames <= frames::Block::maxFrames);
    frames::Block block;
    auto* signal = block.signal;
    auto* band = block.band;
    const auto& tanhConstants = k.constants.tanh;

    for (int i = 0; i < numFrames; ++i)
        storeFrame (signal + 2 * i, make (left[i], right != nullptr ? right[i] : 0.0f) * c.pre.frame (i));
    block.clearPadding (numFrames);

    if (c.trafoActive)
        Transformer::processFrames (signal, numFrames, c.trafo, k.constants);
    if (c.gritActive)
        grit.addToFrames<arithmetic> (signal, band, numFrames, c.gritDrive, c.gritBias, c.gritAmount, tanhConstants);

    if constexpr (! resoPostDrive)
        lowResonance.processFrames<arithmetic> (signal, numFrames, c.trim);
    if (c.lowActive)
        lowDrive.processFrames<arithmetic> (signal, band, numFrames, c.lowDrive, c.lowInverseScale, c.lowScale, k.bandIn,
                                            tanhConstants);
    if constexpr (resoPostDrive)
        lowResonance.processFrames<arithmetic> (signal, numFrames, c.trim);
    if (c.hiActive)
        hiBand.processFrames<arithmetic> (signal, band, numFrames, c.hiDrive, c.hiInverseScale, c.hiScale, k.bandIn,
                                          tanhConstants);

    for (int i = 0; i < numFrames; ++i)
    {
        const auto y = (loadFrame (signal + 2 * i) * c.post.frame (i)) * k.outputTrim;
        left[i] = lane0 (y);
        if (right != nullptr)
            right[i] = lane1 (y);
    }
}

template <bool resoPostDrive, BiquadArithmetic arithmetic>
TOLVAR_ALWAYS_INLINE void WetStages::runWetChainImpl (float* const* channels, int numChannels, int numSamples) noexcept
{
    using namespace simd;
    const bool stereo = numChannels > 1;
    auto* left = channels[0];
    auto* right = stereo ? channels[1] : nullptr;

    BlockReaders readers (controls, blockStartGains);
    auto& r = readers;

    // The standard route's block-start update ran in wetChainMayBePrecise already.
    if (! r.filtersRamping() && oversampling > 1)
        filterUpdater.update (currentFilterInputs(), bank);

    // In mono only channel 0 runs: channel 1's biquads hold their states.
    std::array<StereoBiquad::LaneState, 14> heldLane1;
    if (! stereo)
        for (size_t b = 0; b < biquads.size(); ++b)
            heldLane1[b] = biquads[b]->lane1State();

    FrameControls k;
    k.outputTrim = splat (std::pow (10.0f, -0.0975f));
    k.pre = splat (r.preGain.gain);
    k.post = splat (r.postGain.gain);
    k.setTrafo (r.trafo.value);
    k.trim = splat (r.lowTrim.gain);
    k.grit = gritControls (r.gritAmount.value, r.gritDrive.value, r.gritMix.value, r.gritLimit.value,
                           r.lowFrequency.value, r.gritBias.value);
    k.low = { r.lowDriveGain.gain, r.lowCompensation.gain, r.lowMix.value };
    k.hi = { r.hiDriveGain.gain, r.hiCompensation.gain, r.hiMix.value };

    if (r.anyRamping())
    {
        runRamp<resoPostDrive, arithmetic> (left, right, numSamples, readers, k);
    }
    else
    {
        // Steady state: every control is constant over the block.
        const auto constant = constantControls (k);
        for (int start = 0; start < numSamples; start += frames::Block::maxFrames)
            runStages<resoPostDrive, arithmetic> (left + start, stereo ? right + start : nullptr,
                                                  std::min (frames::Block::maxFrames, numSamples - start), constant, k);
    }

    if (! stereo)
        for (size_t b = 0; b < biquads.size(); ++b)
            biquads[b]->restoreLane1 (heldLane1[b]);
}

// Pieces of 16 samples from the block's start: each piece's controls are read first, with the
// values the frame-by-frame chain reads sample by sample (its filters redesigned at its first
// sample), then the piece runs stage by stage, or frame by frame where a stage switches on or off
// inside it. k holds the block-start values; the readers are a copy, which the piece's arrays
// cannot alias.
template <bool resoPostDrive, BiquadArithmetic arithmetic, typename Readers>
TOLVAR_ALWAYS_INLINE void WetStages::runRamp (float* left, float* right, int numSamples, Readers readers,
                                              FrameControls& k) noexcept
{
    using namespace simd;
    using Frame = WetFrame<resoPostDrive, arithmetic>;
    const bool filtersRamping = readers.filtersRamping(), gritRamping = readers.gritRamping();
    RampPiece piece;
    RampPieceFrames laidOut;
    GritInputs rampGrit;

    for (int start = 0; start < numSamples; start += RampPiece::maxFrames)
    {
        const auto n = std::min (RampPiece::maxFrames, numSamples - start);
        readers.read (piece, rampGrit, 0, 1);
        if (filtersRamping)
            filterUpdater.update (currentFilterInputs(), bank);
        readers.read (piece, rampGrit, 1, n - 1);
        for (int j = 0; j < n; ++j)
            piece.recordGrit (j, gritRamping ? rampGrit.controls (j) : k.grit);

        auto* l = left + start;
        auto* r = right != nullptr ? right + start : nullptr;
        if (piece.sameStagesThroughout (n))
        {
            // A piece whose sets and states are all in float after its redesign runs the float
            // form: the same arithmetic, without a precision test per biquad and sample.
            if (arithmetic == BiquadArithmetic::mayBePrecise && allBiquadsInFloat())
                runStages<resoPostDrive, BiquadArithmetic::floatOnly> (l, r, n, laidOut.layOut (piece, n), k);
            else
                runStages<resoPostDrive, arithmetic> (l, r, n, laidOut.layOut (piece, n), k);
            continue;
        }
        for (int j = 0; j < n; ++j)
        {
            piece.restore (j, k);
            const auto y = Frame::run (*this, make (l[j], r != nullptr ? r[j] : 0.0f), k);
            l[j] = lane0 (y);
            if (r != nullptr)
                r[j] = lane1 (y);
        }
    }
}

bool WetStages::allBiquadsInFloat() const noexcept
{
    for (const auto* b : biquads)
        if (b->statePrecise || b->set->precise)
            return false;
    return true;
}

bool WetStages::wetChainMayBePrecise() noexcept
{
    // While filters ramp a set may change precision mid-block; otherwise the sets are fixed for
    // the block and the plain float path runs when none is in double precision.
    auto& c = controls;
    for (auto* s : { &c.lowFrequency, &c.lowDriveDb, &c.lowResonanceQ, &c.lowPeakDb, &c.hiFrequency, &c.hiQ,
                     &c.gritFreqLimit, &c.gritHighPassRatio, &c.gritLowPassRatio })
        if (s->isSmoothing())
            return true;
    // The block-start update may redesign the sets: run it first (as the block would).
    filterUpdater.update (currentFilterInputs(), bank);
    return ! allBiquadsInFloat();
}

// The HQ route's chain with fused multiply-adds: the chain is a long series of multiplies each
// followed by an add, so fusing them shortens the path every sample waits on.
template <bool resoPostDrive>
TOLVAR_FUSED_TARGET void WetStages::runWetChainFused (float* const* channels, int numChannels, int numSamples) noexcept
{
    runWetChainImpl<resoPostDrive, BiquadArithmetic::doubleState> (channels, numChannels, numSamples);
}

template <bool resoPostDrive>
void WetStages::runWetChainWith (BiquadArithmetic arithmetic, float* const* channels, int numChannels, int numSamples) noexcept
{
    using A = BiquadArithmetic;
    switch (arithmetic)
    {
        case A::floatOnly: runWetChainImpl<resoPostDrive, A::floatOnly> (channels, numChannels, numSamples); break;
        case A::mayBePrecise: runWetChainImpl<resoPostDrive, A::mayBePrecise> (channels, numChannels, numSamples); break;
        case A::doubleState:
            if (simd::fusedArithmeticAvailable())
                runWetChainFused<resoPostDrive> (channels, numChannels, numSamples);
            else
                runWetChainImpl<resoPostDrive, A::doubleState> (channels, numChannels, numSamples);
            break;
    }
}

void WetStages::runWetChain (float* const* channels, int numChannels, int numSamples, bool resoPostDrive) noexcept
{
    using A = BiquadArithmetic;
    const auto arithmetic = oversampling > 1                    ? A::doubleState
                          : wetChainMayBePrecise()              ? A::mayBePrecise
                                                                : A::floatOnly;
    if (resoPostDrive)
        runWetChainWith<true> (arithmetic, channels, numChannels, numSamples);
    else
        runWetChainWith<false> (arithmetic, channels, numChannels, numSamples);
}

} // namespace tolvar
