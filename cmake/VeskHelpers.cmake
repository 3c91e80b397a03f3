# vesk_export_folder(TARGET PUBLIC|INTERFACE)
# The include path TARGET gives itself and its dependents: a folder of the
# build tree that holds only a link to the calling folder of src/, so that
# "folder/file.h" names its headers. A library sees its own folder and the
# folders of the libraries it links, nothing else: an include of a layer
# above, or of a front end from the other, is not found.
function(vesk_export_folder target scope)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(view ${CMAKE_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${view})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${view}/${folder} SYMBOLIC)
  target_include_directories(${target} ${scope} ${view})
endfunction()

# vesk_subsystem(NAME [DEPENDS lib...])
# A static library of every .cpp file in the calling folder.
set(VESK_SUBSYSTEMS "" CACHE INTERNAL "")
function(vesk_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    add_library(${name} INTERFACE)
    vesk_export_folder(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS} ${ARG_LIBS})
  else()
    add_library(${name} STATIC ${sources})
    vesk_export_folder(${name} PUBLIC)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} ${ARG_LIBS})
  endif()
  set(VESK_SUBSYSTEMS ${VESK_SUBSYSTEMS} ${name} CACHE INTERNAL "")
endfunction()

# vesk_test_folder(NAME [LIBS lib...])
# One GoogleTest executable of every .cpp file in the calling folder.
function(vesk_test_folder name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} vesk_test_support GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    VESK_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VESK_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures"
    VESK_REAL_DATA="${VESK_REAL_DATA}"
    VESK_REAL_CORPUS="${VESK_REAL_CORPUS}"
    VESK_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "VESK_DATA=${VESK_REAL_DATA}")
endfunction()
