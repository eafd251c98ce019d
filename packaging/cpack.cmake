# `make package`: a Debian package whose Depends come from the libraries the programs link,
# and its -dbgsym package with their debug symbols.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessellor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tessellor developers <developers@tessellor.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The generator moves the symbols into the -dbgsym package itself and strips the programs; told
# to strip them first (CPACK_STRIP_FILES), it would find no symbols to move.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/drop_comments.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# shlibdeps sees only what the programs link. Qt loads its platform plugins (X11 and the
# offscreen one in qt6-qpa-plugins) at run time, so without them the editor cannot start;
# without a Japanese font every text of the editor is a row of boxes.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-gothic | fonts-japanese-gothic")
# Also loaded at run time and only for part of the job: the Wayland platform plugin and Qt's
# Japanese button texts.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for 2D tile maps")
# Debian's policy keeps each line of the long description within 80 columns.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tessellor paints 2D tile maps from a tile sheet cut into chips: pick chips in
the palette and draw with the pen, line, rectangle and select tools, undo pen
strokes, lines and rectangles, and copy blocks between running editors. Maps
are saved as .map files and exported as text lists for game engines. The
interface speaks Japanese.
.
The command-line tool tessellor-cli prints, renders and converts maps to TMX,
JSON and CSV for build pipelines.")
include(CPack)
