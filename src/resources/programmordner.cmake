# The shipped program folder: src/resources/programmordner/ is laid out as
# the folder the program reads its resources from. The build copies it
# beside the executable (the build folder is the program folder of a build),
# file by file and only what changed; install() puts it beside the
# installed program.
set(_quelle ${CMAKE_CURRENT_SOURCE_DIR}/src/resources/programmordner)
file(GLOB_RECURSE _dateien CONFIGURE_DEPENDS RELATIVE ${_quelle} ${_quelle}/*)
set(_kopien)
foreach(_datei ${_dateien})
  set(_ziel ${CMAKE_CURRENT_BINARY_DIR}/${_datei})
  add_custom_command(OUTPUT ${_ziel}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_quelle}/${_datei} ${_ziel}
    DEPENDS ${_quelle}/${_datei}
    COMMENT "Programmordner: ${_datei}" VERBATIM)
  list(APPEND _kopien ${_ziel})
endforeach()
add_custom_target(programmordner ALL DEPENDS ${_kopien})
add_dependencies(quarnel programmordner)

# Installed as one folder: the program and its resources side by side, with
# a link in bin/ (the program finds its folder through the link's target).
include(GNUInstallDirs)
set(_programmziel lib/quarnel)
install(TARGETS quarnel RUNTIME DESTINATION ${_programmziel})
install(DIRECTORY ${_quelle}/ DESTINATION ${_programmziel})
install(CODE "
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(CREATE_LINK \"../${_programmziel}/quarnel\"
       \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/quarnel\" SYMBOLIC)
")
