# Warnings: the build log shows the project's own warnings only.
#  - JUCE's module folder is a system include directory for every target, so its headers stay quiet
#    in the project's translation units.
#  - JUCE's module sources, which tolvar_shared and the plug-in formats compile, build without
#    warnings: they are not the project's code to fix.
#  - TOLVAR_WARNINGS_AS_ERRORS makes any warning that is left an error (tools/test.sh, and so CI,
#    switch it on).

option(TOLVAR_WARNINGS_AS_ERRORS "Treat warnings in the project's own code as errors" OFF)

get_target_property(TOLVAR_JUCE_MODULES_DIR juce::juce_core INTERFACE_JUCE_MODULE_PATH)
include_directories(SYSTEM "${TOLVAR_JUCE_MODULES_DIR}")

if(TOLVAR_WARNINGS_AS_ERRORS)
    add_compile_options(-Werror)
endif()

# Source file properties belong to a directory: mark JUCE's sources in every directory of the
# project that may compile them. Call once, after the last add_subdirectory.
function(tolvar_quiet_juce_sources)
    file(GLOB juce_sources "${TOLVAR_JUCE_MODULES_DIR}/*/*.cpp" "${TOLVAR_JUCE_MODULES_DIR}/*/*.c")

    set(directories "${PROJECT_SOURCE_DIR}")
    set(index 0)
    list(LENGTH directories count)
    while(index LESS count)
        list(GET directories ${index} directory)
        get_property(children DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)
        list(APPEND directories ${children})
        list(LENGTH directories count)
        math(EXPR index "${index} + 1")
    endwhile()

    set_source_files_properties(${juce_sources} DIRECTORY ${directories} PROPERTIES COMPILE_OPTIONS "-w")
endfunction()
