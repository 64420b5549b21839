# tolvar_assets: every file the plug-in carries inside itself, as JUCE BinaryData
# (getNamedResource, namedResourceList, originalFilenames).
#   Assets/presets/*.orv   the factory presets, byte for byte as they are installed
#   Assets/images/*.png    the artwork (regenerate with tools/artwork)
#   fonts                  TrueType files from the npm registry, see tools/setup.sh

file(GLOB TOLVAR_PRESET_ASSETS CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Assets/presets/*.orv")
file(GLOB TOLVAR_IMAGE_ASSETS CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Assets/images/*.png")
set(TOLVAR_FONT_ASSETS "")

set(TOLVAR_ALL_ASSETS ${TOLVAR_PRESET_ASSETS} ${TOLVAR_IMAGE_ASSETS} ${TOLVAR_FONT_ASSETS})

if(TOLVAR_ALL_ASSETS)
    juce_add_binary_data(tolvar_assets
        HEADER_NAME BinaryData.h
        NAMESPACE BinaryData
        SOURCES ${TOLVAR_ALL_ASSETS})
    set_target_properties(tolvar_assets PROPERTIES POSITION_INDEPENDENT_CODE TRUE)
    target_link_libraries(tolvar_shared PUBLIC tolvar_assets)
endif()
