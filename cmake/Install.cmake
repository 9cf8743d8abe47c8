# The installed layout, and the install rules of what is not a target of its own folder.
#
# An installed program finds its modules and data relative to its own directory
# (platform/dos/installation.h), so the installed tree works wherever it is moved. The build
# tree keeps the programs in <build>/bin and the data in <build>/share/classwright, where the
# same relative look-up finds it; its modules sit beside the programs.
include(GNUInstallDirs)

set(CLASSWRIGHT_INSTALL_BINDIR bin)
set(CLASSWRIGHT_INSTALL_MODULEDIR lib/classwright)
set(CLASSWRIGHT_INSTALL_DATADIR share/classwright)

# The look-up's relative paths, compiled into platform/dos/installation.cpp.
file(RELATIVE_PATH classwright_modules_from_program
  /${CLASSWRIGHT_INSTALL_BINDIR} /${CLASSWRIGHT_INSTALL_MODULEDIR})
file(RELATIVE_PATH classwright_data_from_program
  /${CLASSWRIGHT_INSTALL_BINDIR} /${CLASSWRIGHT_INSTALL_DATADIR})
set(CLASSWRIGHT_LAYOUT_DEFINITIONS
  CLASSWRIGHT_MODULES_FROM_PROGRAM="${classwright_modules_from_program}"
  CLASSWRIGHT_DATA_FROM_PROGRAM="${classwright_data_from_program}")

# The desktop entry and the application icon, so that the desktop's menus show the program.
install(FILES ${PROJECT_SOURCE_DIR}/data/classwright.desktop
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/icons/classwright.svg
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)

# The SC.EXE bridge to a SOM compiler of the host, which a person copies into a compiler
# directory: with the data in the build tree as where it is installed, and executable in both.
set(CLASSWRIGHT_SC_BRIDGE ${CMAKE_BINARY_DIR}/${CLASSWRIGHT_INSTALL_DATADIR}/sc-bridge.sh)
add_custom_command(OUTPUT ${CLASSWRIGHT_SC_BRIDGE}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/data/sc-bridge.sh ${CLASSWRIGHT_SC_BRIDGE}
  DEPENDS ${PROJECT_SOURCE_DIR}/data/sc-bridge.sh VERBATIM)
add_custom_target(classwright_sc_bridge ALL DEPENDS ${CLASSWRIGHT_SC_BRIDGE})
install(PROGRAMS ${PROJECT_SOURCE_DIR}/data/sc-bridge.sh DESTINATION ${CLASSWRIGHT_INSTALL_DATADIR})

# The manual page, compressed as manual pages are installed.
set(CLASSWRIGHT_MAN_PAGE ${CMAKE_BINARY_DIR}/share/man/man1/classwright.1.gz)
add_custom_command(OUTPUT ${CLASSWRIGHT_MAN_PAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/share/man/man1
  COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/docs/classwright.1 > ${CLASSWRIGHT_MAN_PAGE}
  DEPENDS ${PROJECT_SOURCE_DIR}/docs/classwright.1)
add_custom_target(classwright_man_page ALL DEPENDS ${CLASSWRIGHT_MAN_PAGE})
install(FILES ${CLASSWRIGHT_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
