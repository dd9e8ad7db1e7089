# Packages of the installed toolchain (cmake/install.cmake), made by CPack;
# scripts/package runs it on a Linux and a Windows release build.
#   Linux:   voran-tools_VERSION_ARCH.deb (Debian, installed under /usr) and
#            voran-tools-VERSION-linux-ARCH.tar.gz (the same tree, relative)
#   Windows: voran-tools-VERSION-windows-x86_64.zip
# The version is the project's, the one that prepconv, runsolver and regvalue
# report.
set(CPACK_PACKAGE_NAME voran-tools)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The VORAN tools developers")
set(CPACK_PACKAGE_CONTACT "The VORAN tools developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Converters between the GiD pre- and post-processor and the VORAN transducer solver")
set(CPACK_PACKAGE_DESCRIPTION [[
Five console programs that connect the GiD pre- and post-processor with the
VORAN finite-element solver for acoustic transducers: prepconv converts GiD's
problem data file into the solver input, material and QEL files and a GiD
mesh; runsolver starts the solver; meshback turns a solver input file back
into a GiD mesh; tvrgraph draws transmitting voltage response and beam-pattern
graphs from the solver's far-field pattern file; regvalue prints a registry
value for the problem type's scripts. With the GiD problem type voran.gid,
the documentation and four example models.]])
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME windows-${CMAKE_SYSTEM_PROCESSOR})
else()
  set(CPACK_GENERATOR "DEB;TGZ")
  string(TOLOWER "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}" CPACK_SYSTEM_NAME)
endif()
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-${CPACK_SYSTEM_NAME})
# Archives unpack into one folder named like the file.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)

# Debian: the name, version and architecture in the usual file name; the
# shared libraries the programs need (libc6, libstdc++6, libgcc-s1) become
# the Depends line through dpkg-shlibdeps.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")

include(CPack)
