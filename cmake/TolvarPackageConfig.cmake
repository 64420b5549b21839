# Read by cpack while it makes the Debian package (CPACK_PROJECT_CONFIG_FILE), after the build.
#
# dpkg-shlibdeps finds the libraries the binaries link. JUCE opens its X11 libraries at run time
# instead (dlopen), so they are found here: every library name written in a binary that it does
# not link is one it opens, and dpkg tells which package holds it. JUCE's X11 code gives up without
# libX11 and libXext (juce_linux_X11_Symbols.cpp loads them first); the others add cursors, screen
# layouts and screen-saver control when they are there, so the package recommends them.

cmake_policy(VERSION 3.22) # cpack reads this file without the project's policies

if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()

# The package's version and its changelog's must agree, or dpkg and lintian disagree with it.
file(STRINGS "${CPACK_TOLVAR_CHANGELOG}" tolvar_changelog_head LIMIT_COUNT 1)
if(NOT tolvar_changelog_head MATCHES "^tolvar \\(${CPACK_PACKAGE_VERSION}\\) ")
    message(FATAL_ERROR "packaging/debian/changelog starts with '${tolvar_changelog_head}', "
                        "but the package is version ${CPACK_PACKAGE_VERSION}: add a changelog entry")
endif()

set(tolvar_needed_at_start libX11.so.6 libXext.so.6)

find_program(TOLVAR_READELF readelf REQUIRED)
find_program(TOLVAR_DPKG_QUERY dpkg-query REQUIRED)
file(READ "${CPACK_TOLVAR_BINARIES_FILE}" tolvar_binaries)

set(tolvar_linked "")
set(tolvar_named "")
foreach(binary IN LISTS tolvar_binaries)
    execute_process(COMMAND "${TOLVAR_READELF}" --dynamic "${binary}" OUTPUT_VARIABLE dynamic COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" needed "${dynamic}")
    foreach(entry IN LISTS needed)
        string(REGEX REPLACE "Shared library: \\[([^]]+)\\]" "\\1" soname "${entry}")
        list(APPEND tolvar_linked "${soname}")
    endforeach()
    file(STRINGS "${binary}" names REGEX "^lib[A-Za-z0-9_+-]+\\.so\\.[0-9]+$")
    list(APPEND tolvar_named ${names})
endforeach()
list(REMOVE_DUPLICATES tolvar_named)
list(REMOVE_ITEM tolvar_named ${tolvar_linked})

set(tolvar_depends "")
set(tolvar_recommends "")
foreach(soname IN LISTS tolvar_named)
    execute_process(COMMAND "${TOLVAR_DPKG_QUERY}" --search "*/${soname}"
                    OUTPUT_VARIABLE owners RESULT_VARIABLE not_found ERROR_QUIET)
    if(not_found)
        message(FATAL_ERROR "${soname}, which the binaries open at run time, belongs to no installed package")
    endif()
    string(REGEX MATCH "^[^:,]+" package "${owners}")
    if(soname IN_LIST tolvar_needed_at_start)
        list(APPEND tolvar_depends "${package}")
    else()
        list(APPEND tolvar_recommends "${package}")
    endif()
endforeach()
list(REMOVE_DUPLICATES tolvar_depends)
list(SORT tolvar_depends)
list(REMOVE_DUPLICATES tolvar_recommends)
list(SORT tolvar_recommends)

foreach(soname IN LISTS tolvar_needed_at_start)
    if(NOT soname IN_LIST tolvar_named)
        message(FATAL_ERROR "the binaries no longer name ${soname}: check how JUCE loads X11 before packaging")
    endif()
endforeach()

# dpkg-shlibdeps appends what the binaries link.
string(REPLACE ";" ", " CPACK_DEBIAN_PACKAGE_DEPENDS "${tolvar_depends}")
string(REPLACE ";" ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS "${tolvar_recommends}")
message(STATUS "Opened at run time: depends on ${CPACK_DEBIAN_PACKAGE_DEPENDS}; recommends ${CPACK_DEBIAN_PACKAGE_RECOMMENDS}")
