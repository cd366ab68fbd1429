# CPack: a Debian package (dependencies from the linked shared libraries)
# and a relocatable tarball. `cpack` in the build folder makes both.
set(CPACK_PACKAGE_NAME quorrin)
set(CPACK_PACKAGE_VENDOR "The Quorrin developers")
set(CPACK_PACKAGE_CONTACT "The Quorrin developers <quorrin@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Japanese mystery escape game in ten stages")
set(CPACK_PACKAGE_DESCRIPTION "Quorrin is a single-player mystery escape game told as a detective story.
Tap what you see, pick up and combine items, open combination locks and
read the story in visual-novel scenes; collect evidence in a deduction
notebook and present it to unmask the culprit. The game is in Japanese.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/COPYING)
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_FILE_NAME quorrin-${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_QUORRIN_BINARY_DIR ${CMAKE_BINARY_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/PackageGenerators.cmake)

set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-ipaexfont-gothic)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
set(CPACK_DEB_COMPONENT_INSTALL OFF)
include(CPack)

if(BUILD_TESTING)
  add_test(NAME package/installed_game
    COMMAND ${CMAKE_COMMAND} -DCPACK=${CMAKE_CPACK_COMMAND} -DBINARY_DIR=${CMAKE_BINARY_DIR}
            -DSCRIPT=${CMAKE_SOURCE_DIR}/tests/scripts/desktop/installed_title.qs
            -DWORKDIR=${CMAKE_BINARY_DIR}/package-test
            -P ${CMAKE_SOURCE_DIR}/cmake/PackageInstallTest.cmake)
  set_tests_properties(package/installed_game PROPERTIES TIMEOUT 300 RUN_SERIAL ON)
endif()
