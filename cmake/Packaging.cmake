# The Debian package: `cpack -G DEB` in the build directory gives classwright_<version>_<arch>.deb
# with everything `cmake --install` installs, under /usr.
set(CLASSWRIGHT_MAINTAINER
  "Classwright maintainers <maintainers@users.noreply.c-seed-313ab66d.example>"
  CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME classwright)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Classwright")
set(CPACK_PACKAGE_CONTACT ${CLASSWRIGHT_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "visual designer for SOM classes")
set(CPACK_PACKAGE_DESCRIPTION
  "Classwright files class notebooks in a tree of class folders, edits their settings pages\n\
and compiles them: a notebook writes an OIDL class-definition file and starts the SOM\n\
compiler on it. It brings its own small Workplace Shell on DOS drives mapped onto host\n\
directories, with a Qt desktop and a headless driver for scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CLASSWRIGHT_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The run-time dependencies are those of the installed programs' shared libraries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
