# `cmake --install` below CMAKE_INSTALL_PREFIX (/usr/local by default, /usr in the Debian package):
#
#   lib/vst3/Tolvar.vst3            the VST3 plug-in, where hosts look for it
#   lib/lv2/Tolvar.lv2              the LV2 plug-in
#   bin/tolvar                      the standalone app
#   bin/tolvar-render               the command-line renderer
#   share/applications              tolvar.desktop, so the app appears in desktop menus
#   share/icons/hicolor/*/apps      tolvar.png, the app's icon in four sizes
#   share/man/man1                  tolvar.1.gz, tolvar-render.1.gz
#   share/doc/tolvar                the user manual (manual/index.html, cmake/TolvarManual.cmake)
#                                   and the licences
#
# The plug-in folders are cache variables: a user install puts them where hosts look for a user's
# own plug-ins and the rest below ~/.local (see CONTRIBUTING.md). Nothing compiled depends on them.

include(GNUInstallDirs)

set(TOLVAR_INSTALL_VST3DIR "lib/vst3" CACHE STRING "Where the VST3 bundle is installed (relative: below the prefix)")
set(TOLVAR_INSTALL_LV2DIR "lib/lv2" CACHE STRING "Where the LV2 bundle is installed (relative: below the prefix)")
set(TOLVAR_INSTALL_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/tolvar" CACHE STRING "Where the manual and licences are installed")

# The installed path of something below an install folder, as the install script sees it.
function(tolvar_installed_path out_var dir name)
    if(IS_ABSOLUTE "${dir}")
        set(${out_var} "\$ENV{DESTDIR}${dir}/${name}" PARENT_SCOPE)
    else()
        set(${out_var} "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${dir}/${name}" PARENT_SCOPE)
    endif()
endfunction()

# `--strip` (and CPack's CPACK_STRIP_FILES) strips installed targets only; the plug-in bundles and
# the programs are installed as files, so they are stripped here, as Debian's tools strip them:
# shared objects keep their dynamic symbols, and neither keeps the .comment and .note sections.
function(tolvar_strip_when_asked installed_glob strip_flags)
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            file(GLOB_RECURSE tolvar_elf_files \"${installed_glob}\")
            foreach(elf IN LISTS tolvar_elf_files)
                execute_process(COMMAND \"${CMAKE_STRIP}\" ${strip_flags} --remove-section=.comment --remove-section=.note \"\${elf}\"
                                RESULT_VARIABLE tolvar_strip_result)
                if(NOT tolvar_strip_result EQUAL 0)
                    message(FATAL_ERROR \"cannot strip \${elf}\")
                endif()
            endforeach()
        endif()" COMPONENT runtime)
endfunction()

# The plug-in bundles, as built.
install(DIRECTORY "${TOLVAR_VST3_BUNDLE}" DESTINATION "${TOLVAR_INSTALL_VST3DIR}" COMPONENT runtime)
install(DIRECTORY "$<TARGET_FILE_DIR:Tolvar_LV2>" DESTINATION "${TOLVAR_INSTALL_LV2DIR}" COMPONENT runtime)
tolvar_installed_path(vst3_installed "${TOLVAR_INSTALL_VST3DIR}" "Tolvar.vst3/*.so")
tolvar_installed_path(lv2_installed "${TOLVAR_INSTALL_LV2DIR}" "Tolvar.lv2/*.so")
tolvar_strip_when_asked("${vst3_installed}" "--strip-unneeded")
tolvar_strip_when_asked("${lv2_installed}" "--strip-unneeded")

# The programs, under the lower-case names a shell user types.
install(PROGRAMS "$<TARGET_FILE:Tolvar_Standalone>" DESTINATION "${CMAKE_INSTALL_BINDIR}" RENAME tolvar COMPONENT runtime)
install(PROGRAMS "$<TARGET_FILE:tolvar-render>" DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT runtime)
tolvar_installed_path(tolvar_installed "${CMAKE_INSTALL_BINDIR}" "tolvar")
tolvar_installed_path(render_installed "${CMAKE_INSTALL_BINDIR}" "tolvar-render")
tolvar_strip_when_asked("${tolvar_installed}" "")
tolvar_strip_when_asked("${render_installed}" "")

# The desktop entry and its icon: the editor's LOW knob on its panel, cut from the artwork.
set(TOLVAR_ICON_SIZES 48 64 128 256)
set(TOLVAR_ICON_FILES "")
find_program(TOLVAR_CONVERT convert REQUIRED) # ImageMagick, from tools/setup.sh
foreach(size IN LISTS TOLVAR_ICON_SIZES)
    set(icon "${PROJECT_BINARY_DIR}/icons/${size}x${size}/tolvar.png")
    add_custom_command(OUTPUT "${icon}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${PROJECT_BINARY_DIR}/icons/${size}x${size}"
        # The background at twice the editor's size: the LOW knob's 416-pixel picture sits at
        # (304, 224); a 512-pixel square around it keeps the scale's ticks.
        COMMAND "${TOLVAR_CONVERT}" "${PROJECT_SOURCE_DIR}/Assets/images/BACKGROUND.png"
                -crop 512x512+256+176 +repage
                "${PROJECT_SOURCE_DIR}/Assets/images/KNOB_PURPLE_LARGE.png" -geometry +48+48 -composite
                "(" -size 512x512 xc:none -fill white -draw "roundrectangle 0,0 511,511 96,96" ")"
                -compose DstIn -composite -resize ${size}x${size} -strip "${icon}"
        DEPENDS "${PROJECT_SOURCE_DIR}/Assets/images/BACKGROUND.png" "${PROJECT_SOURCE_DIR}/Assets/images/KNOB_PURPLE_LARGE.png"
        VERBATIM)
    list(APPEND TOLVAR_ICON_FILES "${icon}")
    install(FILES "${icon}" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps" COMPONENT runtime)
endforeach()
install(FILES "${PROJECT_SOURCE_DIR}/packaging/tolvar.desktop" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/applications" COMPONENT runtime)

# Man pages, compressed as man-db and Debian expect (-n: no name or time stamp in the archive).
find_program(TOLVAR_GZIP gzip REQUIRED)
set(TOLVAR_MAN_PAGES "")
foreach(page tolvar.1 tolvar-render.1)
    set(compressed "${PROJECT_BINARY_DIR}/man/${page}.gz")
    add_custom_command(OUTPUT "${compressed}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${PROJECT_BINARY_DIR}/man"
        COMMAND sh -c "\"$0\" -9n -c \"$1\" > \"$2\"" "${TOLVAR_GZIP}" "${PROJECT_SOURCE_DIR}/docs/man/${page}" "${compressed}"
        DEPENDS "${PROJECT_SOURCE_DIR}/docs/man/${page}"
        VERBATIM)
    list(APPEND TOLVAR_MAN_PAGES "${compressed}")
    install(FILES "${compressed}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT runtime)
endforeach()

add_custom_target(tolvar_install_files ALL DEPENDS ${TOLVAR_ICON_FILES} ${TOLVAR_MAN_PAGES})

# The licences of what the plug-in carries: its own and the embedded fonts'.
install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION "${TOLVAR_INSTALL_DOCDIR}" COMPONENT licences)
install(DIRECTORY "${PROJECT_SOURCE_DIR}/licenses/" DESTINATION "${TOLVAR_INSTALL_DOCDIR}/licenses" COMPONENT licences)
