# Fixes to Debian's JUCE that the plug-in cannot do without, kept as patches in cmake/patches.
# Each patch applies to a copy of the JUCE module it changes, made in the build tree at build time;
# the targets that need the fix compile against the copy, which comes first in their include path.
# Nothing of JUCE is committed to the repository, and the system's JUCE is never touched.

# TOLVAR_JUCE_MODULES_DIR, the system's JUCE modules, comes from TolvarWarnings.cmake.
set(TOLVAR_PATCHED_JUCE_DIR "${CMAKE_BINARY_DIR}/juce-patched")
find_program(TOLVAR_PATCH_PROGRAM patch REQUIRED)

# tolvar_patch_juce_module(<module> <patch file> <targets>...): the patch's paths start with the
# module's folder (a/juce_audio_processors/...).
function(tolvar_patch_juce_module module patch)
    set(copy "${TOLVAR_PATCHED_JUCE_DIR}/${module}")
    set(stamp "${TOLVAR_PATCHED_JUCE_DIR}/${module}.patched")
    add_custom_command(
        OUTPUT "${stamp}"
        COMMAND "${CMAKE_COMMAND}" -E rm -rf "${copy}"
        COMMAND "${CMAKE_COMMAND}" -E copy_directory "${TOLVAR_JUCE_MODULES_DIR}/${module}" "${copy}"
        COMMAND "${TOLVAR_PATCH_PROGRAM}" --quiet --forward --batch -p1 -d "${TOLVAR_PATCHED_JUCE_DIR}" -i "${patch}"
        COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
        # The module's header changes with every JUCE version.
        DEPENDS "${patch}" "${TOLVAR_JUCE_MODULES_DIR}/${module}/${module}.h"
        COMMENT "Patching a copy of JUCE's ${module} with ${patch}"
        VERBATIM)
    add_custom_target(tolvar_patched_${module} DEPENDS "${stamp}")

    foreach(target IN LISTS ARGN)
        add_dependencies(${target} tolvar_patched_${module})
        target_include_directories(${target} SYSTEM BEFORE PRIVATE "${TOLVAR_PATCHED_JUCE_DIR}")
    endforeach()
endfunction()

# The VST3 wrapper allocated on the audio thread in every block (see the patch).
tolvar_patch_juce_module(juce_audio_processors
    "${PROJECT_SOURCE_DIR}/cmake/patches/juce-vst3-input-mapping-by-reference.patch"
    Tolvar_VST3)
