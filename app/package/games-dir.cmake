# Run by CPack on the package's files before it packs them: Debian keeps games in /usr/games, so both move there.
file(GLOB games "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*")
file(MAKE_DIRECTORY "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/games")
foreach(game IN LISTS games)
  get_filename_component(name "${game}" NAME)
  file(RENAME "${game}" "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/games/${name}")
endforeach()
file(REMOVE_RECURSE "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin")
