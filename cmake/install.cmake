# Where `cmake --install` puts the toolchain.
#
# Linux and other POSIX systems, the usual places:
#   bin/                      the five programs
#   share/voran-tools/        the GiD problem type folder voran.gid
#   share/doc/voran-tools/    README.md, LICENSE, CHANGELOG.md, docs/ and examples/
#
# Windows (the MinGW-w64 build), laid out for GiD:
#   voran.gid/                the problem type folder with the five .exe inside,
#                             ready to copy into GiD's problemtypes folder (its
#                             calculation script runs the programs from there)
#   README.md, LICENSE, CHANGELOG.md, docs/, examples/
#
# The three destinations are cache variables, so that a distribution can
# move them.
include(GNUInstallDirs)

if(WIN32)
  set(voran_default_bindir voran.gid)
  set(voran_default_giddir .)
  set(voran_default_docdir .)
else()
  set(voran_default_bindir ${CMAKE_INSTALL_BINDIR})
  set(voran_default_giddir ${CMAKE_INSTALL_DATADIR}/voran-tools)
  set(voran_default_docdir ${CMAKE_INSTALL_DATADIR}/doc/voran-tools)
endif()
set(VORAN_INSTALL_BINDIR ${voran_default_bindir} CACHE STRING
    "Install folder of the programs, relative to the prefix")
set(VORAN_INSTALL_GIDDIR ${voran_default_giddir} CACHE STRING
    "Install folder that receives the GiD problem type folder voran.gid")
set(VORAN_INSTALL_DOCDIR ${voran_default_docdir} CACHE STRING
    "Install folder of the documentation and the examples")

foreach(program prepconv meshback tvrgraph runsolver regvalue)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${VORAN_INSTALL_BINDIR})
  endif()
endforeach()

# Files are installed readable by all and written by their owner only,
# whatever the permissions of the checkout.
set(voran_file_permissions OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(voran_dir_permissions OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                          WORLD_READ WORLD_EXECUTE)

# The problem type is copied as it stands in the tree, at install time, so a
# build tree made before the folder existed installs it too.  GiD runs its
# Unix calculation script directly: that one is executable.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/gid/voran.gid
        DESTINATION ${VORAN_INSTALL_GIDDIR}
        OPTIONAL
        FILE_PERMISSIONS ${voran_file_permissions}
        DIRECTORY_PERMISSIONS ${voran_dir_permissions}
        PATTERN "*.swp" EXCLUDE
        PATTERN "*~" EXCLUDE
        PATTERN "*.unix.bat" PERMISSIONS ${voran_dir_permissions})

install(FILES ${PROJECT_SOURCE_DIR}/README.md
              ${PROJECT_SOURCE_DIR}/LICENSE
              ${PROJECT_SOURCE_DIR}/CHANGELOG.md
        DESTINATION ${VORAN_INSTALL_DOCDIR}
        PERMISSIONS ${voran_file_permissions})
# README.md links to docs/ and examples/ by relative paths: they keep their
# places beside it.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs ${PROJECT_SOURCE_DIR}/examples
        DESTINATION ${VORAN_INSTALL_DOCDIR}
        FILE_PERMISSIONS ${voran_file_permissions}
        DIRECTORY_PERMISSIONS ${voran_dir_permissions}
        PATTERN "*.swp" EXCLUDE
        PATTERN "__pycache__" EXCLUDE)
