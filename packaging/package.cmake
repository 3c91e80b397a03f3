# The Debian packages, made by `cpack -G DEB` in the build folder:
#   vesk       the programs, manual pages, completion, desktop entry, docs;
#              depends on vesk-data and on the run-time libraries its
#              programs are linked with (dpkg-shlibdeps: the C and C++
#              run-time, whose C library holds iconv, and Qt 6)
#   vesk-data  the data set (Architecture: all)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vesk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The vesk developers <vesk@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL programs data)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME vesk)
set(CPACK_DEBIAN_PROGRAMS_DESCRIPTION "workbench for rule-based analysis of Russian text
A linguist writes rules in the workbench's scripting language (.vsk files)
and runs them over a corpus: the text is cut into sentences and words,
every word gets its readings from a Russian dictionary, and the rules test
and withdraw readings and build syntax groups. The command line vesk and
the editor vesk-gui.")
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SUGGESTS "bash-completion, man-db")
set(CPACK_DEBIAN_DATA_PACKAGE_NAME vesk-data)
set(CPACK_DEBIAN_DATA_DESCRIPTION "data set of the vesk workbench
The Russian dictionary, the endings models and the characteristics that
the morphology of vesk reads, with their data image.")
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_PACKAGE_SECTION science)
set(CPACK_COMPONENT_PROGRAMS_DEPENDS data)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
# Read when cpack runs: without a built data set only the package vesk is made.
configure_file(${CMAKE_CURRENT_LIST_DIR}/cpack_options.cmake.in ${CMAKE_BINARY_DIR}/CPackOptions.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackOptions.cmake)
include(CPack)
