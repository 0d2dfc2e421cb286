# Installation and packages: the three programs, their manual pages and the
# examples, in the usual places; CPack builds a Debian package and a tarball.
include(GNUInstallDirs)

foreach(program audscope audscope-v5 sigpeek)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

install(FILES docs/audscope.1 docs/audscope-v5.1 docs/sigpeek.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES docs/audscope.cfg.5 DESTINATION ${CMAKE_INSTALL_MANDIR}/man5)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples
        PATTERN "CMakeLists.txt" EXCLUDE)

set(CPACK_PACKAGE_NAME "audscope")
set(CPACK_PACKAGE_VENDOR "audscope developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Message audit trail viewers for protocol stack memory dumps")
set(CPACK_PACKAGE_CONTACT "audscope developers <audscope@localhost>")
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "audscope")
set(CPACK_DEBIAN_PACKAGE_SECTION "devel")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6")
set(CPACK_STRIP_FILES ON)
include(CPack)
