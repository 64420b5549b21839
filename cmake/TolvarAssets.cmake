# tolvar_assets: every file the plug-in carries inside itself, as JUCE BinaryData
# (getNamedResource, namedResourceList, originalFilenames).
#   Assets/presets/*.orv   the factory presets, byte for byte as they are installed
#   Assets/images/*.png    the artwork (regenerate with tools/artwork)
#   fonts                  TrueType files from the npm registry, see tools/setup.sh

file(GLOB TOLVAR_PRESET_ASSETS CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Assets/presets/*.orv")
file(GLOB TOLVAR_IMAGE_ASSETS CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Assets/images/*.png")
# The fonts come from npm packages (tools/fonts, fetched by tools/setup.sh); they are copied into the
# build tree under the names the code knows them by, so their resource identifiers are stable.
set(TOLVAR_FONT_SOURCE_DIR "${PROJECT_SOURCE_DIR}/tools/fonts/node_modules/@expo-google-fonts")
set(TOLVAR_FONT_FILES
    "montserrat/500Medium/Montserrat_500Medium.ttf=MontserratMedium.ttf=330872"
    "montserrat/300Light/Montserrat_300Light.ttf=MontserratLight.ttf=330888"
    "montserrat/700Bold/Montserrat_700Bold.ttf=MontserratBold.ttf=335788"
    "jost/900Black/Jost_900Black.ttf=JostBlack.ttf=61692")
set(TOLVAR_FONT_ASSETS "")
foreach(entry IN LISTS TOLVAR_FONT_FILES)
    string(REPLACE "=" ";" parts "${entry}")
    list(GET parts 0 source_name)
    list(GET parts 1 embedded_name)
    list(GET parts 2 expected_size)
    set(source_file "${TOLVAR_FONT_SOURCE_DIR}/${source_name}")
    if(NOT EXISTS "${source_file}")
        message(FATAL_ERROR "Font ${source_file} is missing: run tools/setup.sh (it fetches the fonts with npm).")
    endif()
    file(SIZE "${source_file}" actual_size)
    if(NOT actual_size EQUAL expected_size)
        message(FATAL_ERROR "Font ${source_file} has ${actual_size} bytes, expected ${expected_size}: "
                            "delete tools/fonts/node_modules and run tools/setup.sh.")
    endif()
    configure_file("${source_file}" "${PROJECT_BINARY_DIR}/fonts/${embedded_name}" COPYONLY)
    list(APPEND TOLVAR_FONT_ASSETS "${PROJECT_BINARY_DIR}/fonts/${embedded_name}")
endforeach()

set(TOLVAR_ALL_ASSETS ${TOLVAR_PRESET_ASSETS} ${TOLVAR_IMAGE_ASSETS} ${TOLVAR_FONT_ASSETS})

if(TOLVAR_ALL_ASSETS)
    juce_add_binary_data(tolvar_assets
        HEADER_NAME BinaryData.h
        NAMESPACE BinaryData
        SOURCES ${TOLVAR_ALL_ASSETS})
    set_target_properties(tolvar_assets PROPERTIES POSITION_INDEPENDENT_CODE TRUE)
    target_link_libraries(tolvar_shared PUBLIC tolvar_assets)
endif()
