# tarn_library(<name> DEPS <targets...>)
# One static library per source folder: every .cpp/.h of the calling folder (not
# its sub-folders) and every .sql file of it and of its "sql" sub-folder, the
# latter compiled in as Qt resources under :/sql/<name>/.
function(tarn_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  file(GLOB _sql CONFIGURE_DEPENDS
       RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}"
       "${CMAKE_CURRENT_SOURCE_DIR}/*.sql" "${CMAKE_CURRENT_SOURCE_DIR}/sql/*.sql")
  if(NOT _src)
    # A subsystem that has no code yet still yields a library others can link.
    set(_empty "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
    file(WRITE "${_empty}" "// no sources yet\n")
    set(_src "${_empty}")
  endif()
  add_library(${name} STATIC ${_src})
  # The folder's headers reach only the targets that link this library (and,
  # through them, the layers above), never a library below it.
  target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(_sql)
    foreach(f IN LISTS _sql)
      get_filename_component(_base "${f}" NAME)
      set_source_files_properties("${f}" PROPERTIES QT_RESOURCE_ALIAS "${_base}")
    endforeach()
    string(REPLACE "tarn_" "" _short "${name}")
    qt_add_resources(${name} "${name}_sql" PREFIX "/sql/${_short}" FILES ${_sql})
  endif()
endfunction()

# tarn_test(<name> <sources...> DEPS <targets...>): a suite of the widget layer or above.
# tarn_data_test(...): a suite of the layers below the widgets; it links no QtWidgets.
function(tarn_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  _tarn_add_test(${name} tarn_testsupport "${ARG_UNPARSED_ARGUMENTS}" "${ARG_DEPS}")
endfunction()

function(tarn_data_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  _tarn_add_test(${name} tarn_testsupport_data "${ARG_UNPARSED_ARGUMENTS}" "${ARG_DEPS}")
endfunction()

function(_tarn_add_test name support sources deps)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${deps} ${support} GTest::gtest GTest::gmock)
  add_dependencies(${name} tarn_templates)
  # Test names start with the suite's target ("test_filters."), so ctest -R <subsystem> runs one suite.
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}."
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TARN_RESOURCE_DIR=${TARN_RESOURCE_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# tarn_on_postgresql(<suite>...): the suites that also run against the shared
# server, each as one ctest test "<suite>.on_postgresql" (one process, one
# PostgreSQL database of its own). The cluster is the one scripts/test.sh
# names in TARN_PG_SOCKET/TARN_PG_PORT/TARN_PG_USER, else one the suite starts.
function(tarn_on_postgresql)
  foreach(suite ${ARGN})
    add_test(NAME ${suite}.on_postgresql COMMAND ${suite})
    set_tests_properties(${suite}.on_postgresql PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TARN_RESOURCE_DIR=${TARN_RESOURCE_DIR};TARN_TEST_BACKEND=pg"
      TIMEOUT 1200 LABELS postgresql)
  endforeach()
endfunction()
