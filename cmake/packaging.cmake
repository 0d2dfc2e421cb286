# Installation and packages: the programs, their manual pages, the
# examples and the package documents (copyright, changelog), in the usual
# places; CPack builds a Debian package and a tarball.
include(GNUInstallDirs)

# The package's maintainer, named in the package fields, the copyright file
# and the changelog.
set(ROVA_MAINTAINER "audscope developers <audscope-dev@lists.example.org>")

set(rova_package_dir ${PROJECT_BINARY_DIR}/package)
file(MAKE_DIRECTORY ${rova_package_dir}/man)

set(rova_programs)
foreach(program audscope audscope-v5 sigpeek audscope-export)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    list(APPEND rova_programs ${program})
  endif()
endforeach()
# A stripped installation (cmake --install --strip, and the packages) also
# drops the compilers' identification sections, as Debian's tools do.
if(CMAKE_OBJCOPY)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      foreach(program ${rova_programs})
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\")
      endforeach()
    endif()")
endif()

# Manual pages and the changelog are installed compressed (gzip -n: no name
# and no time stamp, so the same sources give the same package).
find_program(ROVA_GZIP gzip REQUIRED)
set(rova_gzipped)
function(rova_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}.tmp
    COMMAND ${ROVA_GZIP} -9 -n -f ${output}.tmp
    COMMAND ${CMAKE_COMMAND} -E rename ${output}.tmp.gz ${output}
    DEPENDS ${source}
    VERBATIM)
  set(rova_gzipped ${rova_gzipped} ${output} PARENT_SCOPE)
endfunction()

foreach(page audscope.1 sigpeek.1 audscope-export.1 audscope.cfg.5 audscope-signature.5)
  rova_gzip(${PROJECT_SOURCE_DIR}/docs/${page} ${rova_package_dir}/man/${page}.gz)
endforeach()
# audscope-v5 shares the page of audscope (docs/audscope-v5.1 is a link to it).
file(CREATE_LINK audscope.1.gz ${rova_package_dir}/man/audscope-v5.1.gz SYMBOLIC)
install(FILES ${rova_package_dir}/man/audscope.1.gz ${rova_package_dir}/man/audscope-v5.1.gz
              ${rova_package_dir}/man/sigpeek.1.gz ${rova_package_dir}/man/audscope-export.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${rova_package_dir}/man/audscope.cfg.5.gz ${rova_package_dir}/man/audscope-signature.5.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man5)

# The bash completion: one script for the four programs, which bash-completion
# looks up by each program's name (the other three names are links to it).
set(rova_completions ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${PROJECT_SOURCE_DIR}/completion/audscope.bash DESTINATION ${rova_completions} RENAME audscope)
file(MAKE_DIRECTORY ${rova_package_dir}/completion)
foreach(program audscope-v5 sigpeek audscope-export)
  file(CREATE_LINK audscope ${rova_package_dir}/completion/${program} SYMBOLIC)
  install(FILES ${rova_package_dir}/completion/${program} DESTINATION ${rova_completions})
endforeach()

# The changelog, whose latest entry must be the project's version.
file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/changelog.in rova_changelog_head LIMIT_COUNT 1)
if(NOT rova_changelog_head MATCHES "^audscope \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "cmake/changelog.in: the latest entry is not version ${PROJECT_VERSION}: add an entry")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/changelog.in ${rova_package_dir}/changelog @ONLY)
rova_gzip(${rova_package_dir}/changelog ${rova_package_dir}/changelog.gz)

# The copyright file in the Debian machine-readable format, made from the
# licence of the repository.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE rova_licence)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" rova_licence_holder "${rova_licence}")
set(rova_licence_holder "${CMAKE_MATCH_1}")
string(FIND "${rova_licence}" "Permission" rova_licence_start)
string(SUBSTRING "${rova_licence}" ${rova_licence_start} -1 rova_licence_text)
string(STRIP "${rova_licence_text}" rova_licence_text)
string(REPLACE "\n\n" "\n.\n" rova_licence_text "${rova_licence_text}")
string(REPLACE "\n" "\n " rova_licence_text " ${rova_licence_text}")
file(CONFIGURE OUTPUT ${rova_package_dir}/copyright CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: audscope
Upstream-Contact: ${ROVA_MAINTAINER}

Files: *
Copyright: ${rova_licence_holder}
License: Expat

License: Expat
${rova_licence_text}
")

add_custom_target(package_documents ALL DEPENDS ${rova_gzipped})
# The demo builds what an installation needs, so that installing follows it.
if(TARGET demo)
  add_dependencies(demo package_documents)
endif()
install(FILES ${rova_package_dir}/copyright ${rova_package_dir}/changelog.gz README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The pictures the README shows, where its links find them.
install(FILES docs/report.png docs/report-setup.png DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
# The Wireshark configuration profile for the captures of audscope-export,
# to be copied into ~/.config/wireshark/profiles/.
install(DIRECTORY export/pcapng/wireshark/audscope DESTINATION ${CMAKE_INSTALL_DATADIR}/audscope/wireshark)
# Its plugin, where Wireshark loads Lua plugins without being told: under the
# prefix /usr (the Debian package) Debian's global folder, in the libraries'
# multiarch folder; under any other prefix lib/wireshark/plugins, which under
# $HOME/.local is the personal one. The prefix is known only when installing.
install(CODE "
  set(rova_plugin_dir lib/wireshark/plugins)
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\" AND NOT \"${CMAKE_LIBRARY_ARCHITECTURE}\" STREQUAL \"\")
    set(rova_plugin_dir lib/${CMAKE_LIBRARY_ARCHITECTURE}/wireshark/plugins)
  endif()
  file(INSTALL \"${PROJECT_SOURCE_DIR}/export/pcapng/wireshark/audit.lua\"
       DESTINATION \"\${CMAKE_INSTALL_PREFIX}/\${rova_plugin_dir}\")")
# The examples, without the tests' expected outputs.
install(DIRECTORY examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples
        PATTERN "CMakeLists.txt" EXCLUDE
        PATTERN "expected" EXCLUDE)

set(CPACK_PACKAGE_NAME "audscope")
set(CPACK_PACKAGE_VENDOR "audscope developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${ROVA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "message audit trail viewers for protocol stack memory dumps")
set(CPACK_PACKAGE_DESCRIPTION
"Embedded telecommunication protocol stacks record every message that one of
their entities (physical layer, data link, network signalling, call control,
management, applications) sends to another in a message audit buffer. These
console tools turn that buffer, taken from a memory dump of a failed target,
into plain text to read, search and page through: one line per message with
the allocation counters, the time, the sending and receiving entity, the
primitive, the addresses and the decoded message data.

 * audscope reads the dump of a general stack and decodes LAPD, LAPB and
   PPP frames, Q.931 messages, X.25 packet headers and management,
   call-control, modem and fax primitives;
 * audscope-v5 is the same viewer for V5.1 and V5.2 access-network stacks;
 * sigpeek decodes Q.931 messages written as hexadecimal lines;
 * audscope-export writes what a dump holds as a pcapng capture for
   Wireshark and tshark, as JSON Lines for scripts, or as an HTML page
   that shows the trail as a message sequence chart.

A configuration file describes the target's byte order, structure layout,
entities and primitive names, so one build reads dumps of differently built
targets.")
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "audscope")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "devel")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
