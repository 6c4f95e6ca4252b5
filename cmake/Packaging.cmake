# Installation layout and the Debian package.
#
#   scripts/install.sh /some/where   # cmake --install: bin/, share/{applications,icons,metainfo,man,doc}
#   scripts/package.sh                                   # release build + lumera_<version>_amd64.deb
#
# Everything installed here follows the freedesktop layout, so a desktop finds the
# menu entry and the icon under any prefix that is in XDG_DATA_DIRS.

include(GNUInstallDirs)

set(LUMERA_DATA_DIR "${PROJECT_SOURCE_DIR}/data")
set(LUMERA_ICON_SIZES 16 32 48 64 128 256)

# --- installed files --------------------------------------------------------

if(TARGET lumera)
  # The tone's helper goes next to the program, where the program looks for it.
  install(TARGETS lumera lumera-tone RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
else()
  message(WARNING "Packaging: there is no target 'lumera', so nothing runnable gets installed")
endif()

install(FILES "${LUMERA_DATA_DIR}/lumera.desktop"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The AppStream description that software centres list the program by.
install(FILES "${LUMERA_DATA_DIR}/lumera.metainfo.xml"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES "${LUMERA_DATA_DIR}/lumera.svg"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS LUMERA_ICON_SIZES)
  install(FILES "${LUMERA_DATA_DIR}/icons/lumera-${size}.png"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME lumera.png)
endforeach()

# The manual page and the changelog, compressed as Debian keeps them (gzip -n: no name and no
# time stamp in the file, so that the same source gives the same package). They are made with
# the program, whose build presets build it alone (CMakePresets.json's "run").
# lumera-tone's page only points to lumera's, which describes the helper.
set(_lumera_docs)
foreach(doc lumera.1 lumera-tone.1 changelog)
  set(_gz "${CMAKE_CURRENT_BINARY_DIR}/${doc}.gz")
  add_custom_command(OUTPUT "${_gz}"
    COMMAND gzip -9nc "${LUMERA_DATA_DIR}/${doc}" > "${_gz}"
    DEPENDS "${LUMERA_DATA_DIR}/${doc}" VERBATIM)
  list(APPEND _lumera_docs "${_gz}")
endforeach()
set(_lumera_changelog_gz "${CMAKE_CURRENT_BINARY_DIR}/changelog.gz")
add_custom_target(lumera-docs ALL DEPENDS ${_lumera_docs})
if(TARGET lumera)
  add_dependencies(lumera lumera-docs)
endif()
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/lumera.1.gz" "${CMAKE_CURRENT_BINARY_DIR}/lumera-tone.1.gz"
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES "${_lumera_changelog_gz}" "${LUMERA_DATA_DIR}/copyright"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lumera)

# --- icon maintenance -------------------------------------------------------
# The PNG icons are committed, so building needs no SVG renderer. After editing
# data/lumera.svg, refresh them with:  cmake --build build/default --target lumera-icons
# (needs rsvg-convert from librsvg2-bin; ImageMagick's own SVG renderer drops the
# gradients of the lens and the focus).

find_program(LUMERA_RSVG_CONVERT rsvg-convert)
if(LUMERA_RSVG_CONVERT)
  set(_icon_commands)
  foreach(size IN LISTS LUMERA_ICON_SIZES)
    list(APPEND _icon_commands COMMAND "${LUMERA_RSVG_CONVERT}" -w ${size} -h ${size}
         "${LUMERA_DATA_DIR}/lumera.svg" -o "${LUMERA_DATA_DIR}/icons/lumera-${size}.png")
  endforeach()
  add_custom_target(lumera-icons ${_icon_commands}
                    COMMENT "Rendering data/icons/lumera-*.png from data/lumera.svg"
                    VERBATIM)
else()
  add_custom_target(lumera-icons
                    COMMAND "${CMAKE_COMMAND}" -E echo "lumera-icons: install librsvg2-bin (rsvg-convert) and configure again"
                    COMMAND "${CMAKE_COMMAND}" -E false
                    VERBATIM)
endif()

# --- Debian package (cpack -G DEB) ------------------------------------------

set(LUMERA_PACKAGE_MAINTAINER "Lumera developers <lumera@example.org>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME lumera)
set(CPACK_PACKAGE_VENDOR "Lumera developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${LUMERA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching program about imaging by refraction in lenses")
# Line breaks are kept: cpack indents each line of the Debian long description; a line of a
# single "." separates paragraphs.
set(CPACK_PACKAGE_DESCRIPTION
    "Lumera (in Czech: Zobrazení lomem) is a teaching program about how lenses
form images by refracting light. Rays are refracted by Snell's law at circular
lenses and drawn on a black canvas, with the angles of incidence and refraction
in the status line; a sweep lists where each ray crosses the optical axis and
plots the spherical aberration. In the live experiment a ball lens and its
light source are dragged with the mouse or moved with the keyboard, and the
rays, the focus and the aberration follow every step, in one colour or in
white light (the chromatic aberration of glass, water and diamond).
.
The program speaks Czech and English, by the user's language.
.
Lumera (Zobrazení lomem) je výukový program o tom, jak čočky vytvářejí obraz
lomem světla. Paprsky se lámou podle Snellova zákona na kruhových čočkách
a kreslí se na černé plátno, stavový řádek ukazuje úhly dopadu a lomu;
paprsek projíždějící čočku shora ukazuje, kde protíná optickou osu, a graf
sférickou vadu. V živém pokusu lze kulovou čočku a zdroj světla táhnout myší
nebo posouvat klávesnicí a paprsky, ohnisko i vada se mění s každým krokem,
v jedné barvě nebo v bílém světle (barevná vada skla, vody a diamantu).
.
Program mluví česky a anglicky podle jazyka uživatele.")
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)          # lumera_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LUMERA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Qt loads its platform plugins (X11 through xcb, Wayland), the SVG icon engine for
# the window icon and its own translations (the Czech texts of the standard dialogs)
# at run time, so no library scan finds them: they are named here. The libraries the
# program links are found by dpkg-shlibdeps with exact versions; without it they are
# named here too.
set(_lumera_loaded_packages "qt6-qpa-plugins (>= 6.4), qt6-wayland (>= 6.4), libqt6svg6 (>= 6.4), \
qt6-translations-l10n (>= 6.4)")
find_program(LUMERA_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(LUMERA_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${_lumera_loaded_packages}")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), \
libqt6multimedia6 (>= 6.4), libqt6charts6 (>= 6.4), ${_lumera_loaded_packages}")
endif()

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/" "/\\\\.cache/")

include(CPack)
