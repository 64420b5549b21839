# The Debian package tolvar_<version>_amd64.deb, made by CPack from the install rules
# (cmake/TolvarInstall.cmake) with the prefix /usr. tools/package.sh builds what it needs and runs it.
#
# Its dependencies come from the binaries: dpkg-shlibdeps reads the libraries they link, and
# cmake/TolvarPackageConfig.cmake adds the X11 libraries that JUCE opens at run time.

set(TOLVAR_DEBIAN_DIR "${PROJECT_SOURCE_DIR}/packaging/debian")

# Debian's documentation files, only in the package: a plain `cmake --install` leaves them out.
set(TOLVAR_CHANGELOG_GZ "${PROJECT_BINARY_DIR}/debian/changelog.gz")
add_custom_command(OUTPUT "${TOLVAR_CHANGELOG_GZ}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${PROJECT_BINARY_DIR}/debian"
    COMMAND sh -c "\"$0\" -9n -c \"$1\" > \"$2\"" "${TOLVAR_GZIP}" "${TOLVAR_DEBIAN_DIR}/changelog" "${TOLVAR_CHANGELOG_GZ}"
    DEPENDS "${TOLVAR_DEBIAN_DIR}/changelog"
    VERBATIM)
add_custom_target(tolvar_debian_files ALL DEPENDS "${TOLVAR_CHANGELOG_GZ}")
install(FILES "${TOLVAR_DEBIAN_DIR}/copyright" "${TOLVAR_CHANGELOG_GZ}"
        DESTINATION "${TOLVAR_INSTALL_DOCDIR}" COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvar)
set(CPACK_PACKAGE_VENDOR Orvane)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Orvane <packages@orvane.audio>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "low-end enhancer and saturator audio plug-in (VST3, LV2)")
set(CPACK_PACKAGE_DESCRIPTION
    "Tolvar adds weight, drive and harmonics to bass, kick drums and full mixes.
The signal splits into a dry and a wet path; the wet path runs through
headroom gain, a transformer-style saturation, a grit stage, a resonant LOW
band, a driven HI band, a limiter and a phase-alignment delay, and is mixed
back with the dry signal. Two settings slots (A/B), a preset library with 27
factory presets and an oversampled HQ mode come with it.

This package contains the VST3 and LV2 plug-ins, the standalone application
tolvar, the command-line renderer tolvar-render, and the user manual.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY "${PROJECT_BINARY_DIR}/package")
set(CPACK_STRIP_FILES TRUE)

# One package holding the user-facing files and Debian's own; the licences are in its copyright file.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL runtime debian)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://orvane.audio")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# Read by cpack when it runs: checks and dependencies that need the built binaries.
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/TolvarPackageConfig.cmake")
set(CPACK_TOLVAR_CHANGELOG "${TOLVAR_DEBIAN_DIR}/changelog")
set(CPACK_TOLVAR_BINARIES_FILE "${PROJECT_BINARY_DIR}/package-binaries.txt")
set(TOLVAR_PACKAGED_BINARIES
    "$<TARGET_FILE:Tolvar_VST3>;$<TARGET_FILE:Tolvar_LV2>;$<TARGET_FILE:Tolvar_Standalone>;$<TARGET_FILE:tolvar-render>")

include(CPack)

# CPack's configuration cannot hold generator expressions: the binaries' paths go into a file of
# their own, which the project configuration file reads.
file(GENERATE OUTPUT "${PROJECT_BINARY_DIR}/package-binaries.txt" CONTENT "${TOLVAR_PACKAGED_BINARIES}")

# What is shipped resolves all its symbols at load time, so its relocation tables can be made
# read-only (Debian's "bindnow" hardening); a missing symbol then shows when a host loads the
# plug-in, not in the middle of processing.
foreach(shipped Tolvar_VST3 Tolvar_LV2 Tolvar_Standalone tolvar-render)
    target_link_options(${shipped} PRIVATE "LINKER:-z,relro,-z,now")
endforeach()
