# The user manual: docs/manual/*.md rendered to HTML in build/manual (tools/manual/render_manual.py),
# installed as share/doc/tolvar/manual. Rendered with Debian's own Python, which has the
# python3-markdown that tools/setup.sh installs (another python3 may come first on the PATH).
find_program(TOLVAR_DEBIAN_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

file(GLOB TOLVAR_MANUAL_PAGES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/docs/manual/*.md")
file(GLOB TOLVAR_MANUAL_PICTURES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/docs/plots/*.png")
set(TOLVAR_MANUAL_DIR "${PROJECT_BINARY_DIR}/manual")

add_custom_command(OUTPUT "${TOLVAR_MANUAL_DIR}/index.html"
    COMMAND "${TOLVAR_DEBIAN_PYTHON}" "${PROJECT_SOURCE_DIR}/tools/manual/render_manual.py"
            "${PROJECT_SOURCE_DIR}/docs/manual" "${TOLVAR_MANUAL_DIR}" "${PROJECT_VERSION}"
            "${PROJECT_SOURCE_DIR}/tools/manual/manual.css"
    DEPENDS ${TOLVAR_MANUAL_PAGES} ${TOLVAR_MANUAL_PICTURES}
            "${PROJECT_SOURCE_DIR}/docs/manual/contents.txt"
            "${PROJECT_SOURCE_DIR}/docs/editor.png"
            "${PROJECT_SOURCE_DIR}/tools/manual/render_manual.py"
            "${PROJECT_SOURCE_DIR}/tools/manual/manual.css"
    COMMENT "Rendering the user manual"
    VERBATIM)
add_custom_target(tolvar_manual ALL DEPENDS "${TOLVAR_MANUAL_DIR}/index.html")

install(DIRECTORY "${TOLVAR_MANUAL_DIR}/" DESTINATION "${TOLVAR_INSTALL_DOCDIR}/manual" COMPONENT runtime)
