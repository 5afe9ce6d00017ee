# Run by CPack on the files it is about to package. A Debian system keeps the commands of games in
# /usr/games, so the Debian package has the launcher there rather than in /usr/bin. games/ is a sibling of
# bin/, so the launcher's paths to the game and its pictures, relative to itself, stay right.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${usr}/bin/kvakovisko")
  message(FATAL_ERROR "No launcher to move in ${usr}/bin")
endif()
file(MAKE_DIRECTORY "${usr}/games")
file(RENAME "${usr}/bin/kvakovisko" "${usr}/games/kvakovisko")
file(GLOB left "${usr}/bin/*")
if(NOT left)
  file(REMOVE_RECURSE "${usr}/bin")
endif()
