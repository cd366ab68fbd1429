# Per-generator choices, read by cpack for each generator it runs.
if(CPACK_GENERATOR STREQUAL "DEB")
  # The system font package serves the font; no duplicate copy.
  set(CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_QUORRIN_BINARY_DIR};quorrin;game;/")
else()
  # The tarball is unpacked anywhere: relative paths, the font bundled.
  set(CPACK_PACKAGING_INSTALL_PREFIX "")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()
