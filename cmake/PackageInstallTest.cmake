# Builds the Debian package, extracts it into a temporary root (dpkg -x, no
# root rights needed) and starts the installed game headless with its data
# found only beside the installed program. Then the same run with the data
# folder moved away must fail, so the first run cannot have read the build
# or source trees. Lintian checks the package, the desktop files are
# validated as installed.
#   -DCPACK=cpack -DBINARY_DIR=build folder -DSCRIPT=FILE.qs -DWORKDIR=scratch folder
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})

function(run what)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORKDIR}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
  set(run_output "${out}${err}" PARENT_SCOPE)
endfunction()

run("cpack" ${CPACK} -G DEB --config ${BINARY_DIR}/CPackConfig.cmake -B ${WORKDIR}/pkg)
file(GLOB deb ${WORKDIR}/pkg/*.deb)
list(LENGTH deb count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one .deb in ${WORKDIR}/pkg, found: ${deb}")
endif()
run("dpkg-deb -f" dpkg-deb -f ${deb} Depends Section)
foreach(wanted "libsdl2-2.0-0" "fonts-ipaexfont-gothic" "Section: games")
  string(FIND "${run_output}" "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package control lacks ${wanted}:\n${run_output}")
  endif()
endforeach()
# Debian's own checks: no error and no warning.
run("lintian" lintian --fail-on error,warning ${deb})
run("dpkg -x" dpkg -x ${deb} ${WORKDIR}/root)

set(root ${WORKDIR}/root/usr)
run("desktop-file-validate" desktop-file-validate ${root}/share/applications/io.github.quorrin.Quorrin.desktop)
run("appstreamcli validate" appstreamcli validate --no-net ${root}/share/metainfo/io.github.quorrin.Quorrin.metainfo.xml)
foreach(f games/quorrin share/icons/hicolor/scalable/apps/io.github.quorrin.Quorrin.svg
          share/icons/hicolor/256x256/apps/io.github.quorrin.Quorrin.png
          share/doc/quorrin/copyright share/doc/quorrin/IPA_Font_License.txt)
  if(NOT EXISTS ${root}/${f})
    message(FATAL_ERROR "the package lacks /usr/${f}")
  endif()
endforeach()

set(game env -u QUORRIN_ASSETS QUORRIN_INSTALLED_ONLY=1 SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
    ${root}/games/quorrin --headless --script ${SCRIPT})
run("the installed game" ${game} --data-dir ${WORKDIR}/data)
string(FIND "${run_output}" "not found" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the installed game missed assets:\n${run_output}")
endif()
if(NOT EXISTS ${WORKDIR}/installed_title.png)
  message(FATAL_ERROR "the installed game wrote no screenshot")
endif()

file(RENAME ${root}/share/games ${root}/share/games-moved)
execute_process(COMMAND ${game} --data-dir ${WORKDIR}/data-moved WORKING_DIRECTORY ${WORKDIR}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(rc EQUAL 0)
  message(FATAL_ERROR "the game still ran with its data folder moved away: it reads another copy")
endif()
