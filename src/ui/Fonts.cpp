#include "Fonts.h"

#include "BinaryData.h"

namespace
{
    juce::Font makeFont (const char* data, int size, float height)
    {
        return juce::Font (juce::Typeface::createSystemTypefaceFor (data, (size_t) size)).withHeight (height);
    }

    /*
        Both fonts live until JUCE shuts down rather than until static
        destruction, so their typefaces (and the glyphs they cache) are gone
        before the leak detectors count.
    */
    class EmbeddedFonts final : private juce::DeletedAtShutdown
    {
    public:
        EmbeddedFonts() = default;
        ~EmbeddedFonts() override   { clearSingletonInstance(); }

        const juce::Font semiBold { makeFont (BinaryData::MontserratSemiBold_ttf, BinaryData::MontserratSemiBold_ttfSize, 13.0f)
                                        .withExtraKerningFactor (0.15f) };
        const juce::Font regular { makeFont (BinaryData::MontserratRegular_ttf, BinaryData::MontserratRegular_ttfSize, 16.0f) };

        JUCE_DECLARE_SINGLETON (EmbeddedFonts, false)
    };

    JUCE_IMPLEMENT_SINGLETON (EmbeddedFonts)
}

juce::Font getSemiBoldFont()
{
    return EmbeddedFonts::getInstance()->semiBold;
}

juce::Font getRegularFont()
{
    return EmbeddedFonts::getInstance()->regular;
}
