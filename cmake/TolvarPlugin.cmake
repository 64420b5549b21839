# The plug-in formats: thin wrappers around tolvar_shared.

set(TOLVAR_LV2_URI "https://orvane.audio/plugins/tolvar")

juce_add_plugin(Tolvar
    PRODUCT_NAME "Tolvar"
    COMPANY_NAME "Orvane"
    COMPANY_WEBSITE "https://orvane.audio"
    BUNDLE_ID "audio.orvane.tolvar"
    DESCRIPTION "Low-end enhancer and saturator"
    VERSION "${PROJECT_VERSION}"
    PLUGIN_MANUFACTURER_CODE Orvn
    PLUGIN_CODE Tlvr
    FORMATS VST3 LV2 Standalone
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS TRUE
    # Harmonic saturation has no category of its own in VST3 or LV2; distortion is the closest.
    VST3_CATEGORIES Fx Distortion
    LV2URI "${TOLVAR_LV2_URI}"
    COPY_PLUGIN_AFTER_BUILD FALSE)

# JUCE 7.0.5 ignores the LV2URI argument; the wrapper reads this definition instead.
target_compile_definitions(Tolvar PUBLIC JucePlugin_LV2URI="${TOLVAR_LV2_URI}")
# There is no VST2 predecessor whose sessions a VST3 build would have to take over.
target_compile_definitions(Tolvar PUBLIC JUCE_VST3_CAN_REPLACE_VST2=0)
target_link_libraries(Tolvar PRIVATE tolvar_shared)

# JUCE's LV2 description declares every effect a generic lv2:Plugin, writes choice scale points as
# normalised values on a plain range, and has a few statements the LV2 schema does not allow
# (tools/FixLv2Description.cpp). Mend them once the bundle's description exists.
add_executable(tolvar_fix_lv2_description "${PROJECT_SOURCE_DIR}/tools/FixLv2Description.cpp")
add_dependencies(Tolvar_LV2 tolvar_fix_lv2_description)
get_target_property(TOLVAR_LV2_BUNDLE Tolvar_LV2 LIBRARY_OUTPUT_DIRECTORY)
set(TOLVAR_VST3_BUNDLE "${CMAKE_BINARY_DIR}/Tolvar_artefacts/$<CONFIG>/VST3/Tolvar.vst3")
add_custom_command(TARGET Tolvar_LV2 POST_BUILD
    COMMAND tolvar_fix_lv2_description "${TOLVAR_LV2_BUNDLE}"
    VERBATIM)
