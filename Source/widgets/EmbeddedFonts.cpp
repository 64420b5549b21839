#include "EmbeddedFonts.h"

#include "BinaryData.h"
#include "FallbackTypeface.h"

namespace tolvar
{
namespace
{
const char* resourceNameOf (EmbeddedFace face)
{
    switch (face)
    {
        case EmbeddedFace::MontserratLight: return "MontserratLight_ttf";
        case EmbeddedFace::MontserratBold:  return "MontserratBold_ttf";
        case EmbeddedFace::JostBlack:       return "JostBlack_ttf";
        case EmbeddedFace::MontserratMedium: break;
    }
    return "MontserratMedium_ttf";
}

juce::Typeface::Ptr createTypeface (EmbeddedFace face)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource (resourceNameOf (face), size);

    if (data == nullptr || size <= 0)
        return nullptr;

    return juce::Typeface::createSystemTypefaceFor (data, static_cast<size_t> (size));
}

// The embedded face, with characters it lacks borrowed from installed fonts of a like weight.
juce::Typeface::Ptr withFallback (juce::Typeface::Ptr embedded, EmbeddedFace face)
{
    if (embedded == nullptr)
        return nullptr;
    const bool heavy = face == EmbeddedFace::MontserratBold || face == EmbeddedFace::JostBlack;
    return new FallbackTypeface (embedded, FallbackTypeface::installedFamiliesByCoverage(), heavy ? "Bold" : "Regular");
}

// One lazily created typeface per face; function-local statics make the first use thread-safe.
template <EmbeddedFace face>
juce::Typeface::Ptr sharedTypeface()
{
    static const juce::Typeface::Ptr typeface = withFallback (createTypeface (face), face);
    return typeface;
}

juce::Typeface::Ptr typefaceOrNull (EmbeddedFace face)
{
    switch (face)
    {
        case EmbeddedFace::MontserratLight: return sharedTypeface<EmbeddedFace::MontserratLight>();
        case EmbeddedFace::MontserratBold:  return sharedTypeface<EmbeddedFace::MontserratBold>();
        case EmbeddedFace::JostBlack:       return sharedTypeface<EmbeddedFace::JostBlack>();
        case EmbeddedFace::MontserratMedium: break;
    }
    return sharedTypeface<EmbeddedFace::MontserratMedium>();
}
} // namespace

void loadEmbeddedTypefaces()
{
    for (auto face : { EmbeddedFace::MontserratMedium, EmbeddedFace::MontserratLight,
                       EmbeddedFace::MontserratBold, EmbeddedFace::JostBlack })
        typefaceOrNull (face);
}

juce::Typeface::Ptr getEmbeddedTypeface (EmbeddedFace face)
{
    if (auto typeface = typefaceOrNull (face))
        return typeface;

    return typefaceOrNull (EmbeddedFace::MontserratMedium);
}

EmbeddedFace chooseEmbeddedFace (const juce::Font& requested)
{
    const auto name = requested.getTypefaceName();

    if (name.containsIgnoreCase ("montserrat"))
    {
        // The Light file names its family "Montserrat" and its style "Light", so a font made from that
        // typeface asks for light through its style rather than its family name.
        if (name.containsIgnoreCase ("light") || requested.getTypefaceStyle().containsIgnoreCase ("light"))
            return EmbeddedFace::MontserratLight;

        return requested.isBold() ? EmbeddedFace::MontserratBold : EmbeddedFace::MontserratMedium;
    }

    if (name.containsIgnoreCase ("jost"))
        return EmbeddedFace::JostBlack;

    return EmbeddedFace::MontserratMedium;
}

juce::Typeface::Ptr resolveEmbeddedTypeface (const juce::Font& requested)
{
    loadEmbeddedTypefaces();
    return getEmbeddedTypeface (chooseEmbeddedFace (requested));
}

juce::Font makeFont (EmbeddedFace face, float height)
{
    if (auto typeface = getEmbeddedTypeface (face))
        return juce::Font (typeface).withHeight (height);

    // Without the embedded bytes the plug-in still draws text, in JUCE's default face.
    return juce::Font (height, face == EmbeddedFace::MontserratBold ? juce::Font::bold : juce::Font::plain);
}

} // namespace tolvar
