# Install layout of the game, after Debian's games paths: the program in
# games/, its data in share/games/quorrin/, the desktop files where desktops
# look. The program finds its data relative to its own folder, so the whole
# tree can be moved (a tarball unpacked anywhere, a package root extracted
# with dpkg -x).
set(QUORRIN_INSTALL_BINDIR games)
set(QUORRIN_INSTALL_DATADIR share/games/quorrin)
set(QUORRIN_INSTALL_DOCDIR share/doc/quorrin)
set(QUORRIN_APP_ID io.github.quorrin.Quorrin)
set(QUORRIN_SYSTEM_FONT /usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf)

cmake_path(RELATIVE_PATH QUORRIN_INSTALL_DATADIR BASE_DIRECTORY ${QUORRIN_INSTALL_BINDIR}
           OUTPUT_VARIABLE quorrin_data_from_binary)
target_compile_definitions(quorrin_game PUBLIC
  QUORRIN_DATA_FROM_BINARY="${quorrin_data_from_binary}"
  QUORRIN_SYSTEM_FONT="${QUORRIN_SYSTEM_FONT}")

install(TARGETS quorrin RUNTIME DESTINATION ${QUORRIN_INSTALL_BINDIR} COMPONENT game)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${QUORRIN_INSTALL_DATADIR} COMPONENT game
        PATTERN "README.md" EXCLUDE)
install(DIRECTORY ${QUORRIN_BUILD_ASSETS}/Audio DESTINATION ${QUORRIN_INSTALL_DATADIR} COMPONENT game)
# The bundled font copy, for installs without the system font package (the
# .deb depends on that package instead).
install(FILES ${QUORRIN_BUILD_ASSETS}/fonts/ipaexg.ttf DESTINATION ${QUORRIN_INSTALL_DATADIR}/fonts COMPONENT font)

# Desktop entry, AppStream metadata and the icon in every size desktops ask for.
set(packaging ${CMAKE_SOURCE_DIR}/packaging)
install(FILES ${packaging}/${QUORRIN_APP_ID}.desktop DESTINATION share/applications COMPONENT game)
install(FILES ${packaging}/${QUORRIN_APP_ID}.metainfo.xml DESTINATION share/metainfo COMPONENT game)
install(FILES ${packaging}/quorrin.svg DESTINATION share/icons/hicolor/scalable/apps
        RENAME ${QUORRIN_APP_ID}.svg COMPONENT game)
add_executable(quorrin_icon_png ${packaging}/iconpng/icon_png.cpp)
target_compile_options(quorrin_icon_png PRIVATE ${QUORRIN_WARNINGS})
target_link_libraries(quorrin_icon_png PRIVATE PkgConfig::SDL2)
set(icon_pngs)
foreach(size 32 48 64 128 256)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}/${QUORRIN_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}
    COMMAND quorrin_icon_png ${packaging}/quorrin.svg ${size} ${png}
    DEPENDS quorrin_icon_png ${packaging}/quorrin.svg VERBATIM)
  list(APPEND icon_pngs ${png})
  install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps COMPONENT game)
endforeach()

# Manual page and changelog, compressed reproducibly as Debian wants them.
set(man_gz ${CMAKE_BINARY_DIR}/packaging/quorrin.6.gz)
set(changelog_gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${man_gz} ${changelog_gz}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND sh -c "gzip -n -9 -c '${packaging}/quorrin.6' > '${man_gz}'"
  COMMAND sh -c "gzip -n -9 -c '${packaging}/changelog' > '${changelog_gz}'"
  DEPENDS ${packaging}/quorrin.6 ${packaging}/changelog VERBATIM)
add_custom_target(quorrin_package_files ALL DEPENDS ${icon_pngs} ${man_gz} ${changelog_gz})
install(FILES ${man_gz} DESTINATION share/man/man6 COMPONENT game)

# Licences: the game's, and the font's taken word for word from the font
# package's copyright file.
file(READ /usr/share/doc/fonts-ipaexfont-gothic/copyright font_copyright)
string(REGEX MATCH "\nLicense: IPA-1\n( [^\n]*\n)+" font_licence "${font_copyright}")
string(REGEX REPLACE "^\nLicense: IPA-1\n" "" font_licence "${font_licence}")
set(font_licence_deb "${font_licence}")
string(REGEX REPLACE "(^|\n) \\.(\n)" "\\1\\2" font_licence "${font_licence}")
string(REGEX REPLACE "(^|\n) " "\\1" font_licence "${font_licence}")
file(WRITE ${CMAKE_BINARY_DIR}/packaging/IPA_Font_License.txt "${font_licence}")
file(READ ${CMAKE_SOURCE_DIR}/COPYING game_licence)
string(REGEX REPLACE "\n\n" "\n .\n" game_licence_deb "${game_licence}")
string(REGEX REPLACE "\n([^ \n])" "\n \\1" game_licence_deb "${game_licence_deb}")
set(game_licence_deb " ${game_licence_deb}")
configure_file(${packaging}/copyright.in ${CMAKE_BINARY_DIR}/packaging/copyright @ONLY)
install(FILES ${CMAKE_SOURCE_DIR}/COPYING ${CMAKE_BINARY_DIR}/packaging/IPA_Font_License.txt
              ${CMAKE_BINARY_DIR}/packaging/copyright ${changelog_gz}
        DESTINATION ${QUORRIN_INSTALL_DOCDIR} COMPONENT game)
