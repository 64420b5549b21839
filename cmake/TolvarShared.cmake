# tolvar_shared: the system's own code and the JUCE modules it needs, compiled once.
# The plug-in formats, the renderer, the tests and the benchmarks all link this one library.

file(GLOB_RECURSE TOLVAR_SOURCES CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/Source/*.cpp"
    "${PROJECT_SOURCE_DIR}/Source/*.h")

add_library(tolvar_shared STATIC ${TOLVAR_SOURCES})

target_include_directories(tolvar_shared PUBLIC "${PROJECT_SOURCE_DIR}/Source")

target_compile_definitions(tolvar_shared PUBLIC
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_USE_MP3AUDIOFORMAT=0
    JUCE_USE_LAME_AUDIO_FORMAT=0
    JUCE_USE_WINDOWS_MEDIA_FORMAT=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    JUCE_MODAL_LOOPS_PERMITTED=1 # lets tests pump the message loop; the product runs no modal loops
    TOLVAR_VERSION_STRING="${PROJECT_VERSION}")

# Debian's JUCE decodes images with the system's libpng and libjpeg.
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)

target_link_libraries(tolvar_shared
    PUBLIC
        PNG::PNG
        JPEG::JPEG
    PRIVATE
        juce::juce_audio_utils
        juce::juce_audio_formats
        juce::juce_dsp
    PUBLIC
        juce::juce_recommended_config_flags
        juce::juce_recommended_warning_flags)

# Consumers get the module include paths and definitions, but not the module sources a second time.
target_compile_definitions(tolvar_shared INTERFACE $<TARGET_PROPERTY:tolvar_shared,COMPILE_DEFINITIONS>)
target_include_directories(tolvar_shared INTERFACE $<TARGET_PROPERTY:tolvar_shared,INCLUDE_DIRECTORIES>)

set_target_properties(tolvar_shared PROPERTIES
    POSITION_INDEPENDENT_CODE TRUE
    VISIBILITY_INLINES_HIDDEN TRUE
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden)
