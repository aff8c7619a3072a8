# kvo_library(name SOURCES ... DEPS ...): one library target per source folder, named kvo_<name>.
# A kvo_ library named in DEPS that has no sources yet (so no target) is left out.
function(kvo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  set(deps)
  foreach(d ${ARG_DEPS})
    if(d MATCHES "^kvo_" AND NOT TARGET ${d})
      continue()
    endif()
    list(APPEND deps ${d})
  endforeach()
  add_library(kvo_${name} STATIC ${ARG_SOURCES})
  target_include_directories(kvo_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(kvo_${name} PUBLIC ${deps})
endfunction()

# kvo_test(name SOURCES ... DEPS ...): one GoogleTest executable per test folder, run by ctest.
function(kvo_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(test_${name} ${ARG_SOURCES})
  target_link_libraries(test_${name} PRIVATE kvo_testsupport ${ARG_DEPS} GTest::gtest GTest::gmock)
  add_test(NAME ${name} COMMAND test_${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KVO_TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    TIMEOUT 900)
endfunction()

# kvo_fuzz(name SOURCES ... DEPS ...): a libFuzzer target.
function(kvo_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(fuzz_${name} ${ARG_SOURCES})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS})
endfunction()

# kvo_bench(name SOURCES ... DEPS ...): a Google Benchmark executable.
function(kvo_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES})
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()

# kvo_test_folder(lib DEPS ...): every *_test.cpp of the calling folder becomes its own test
# executable <lib>_<stem>, linked with DEPS; helper sources (no _test suffix) are compiled once
# for the folder and linked into each of them.
function(kvo_test_folder lib)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(GLOB all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(helpers ${all})
  if(tests)
    list(REMOVE_ITEM helpers ${tests})
  endif()
  set(deps ${ARG_DEPS})
  if(helpers)
    add_library(kvo_test_${lib}_helpers OBJECT ${helpers})
    target_link_libraries(kvo_test_${lib}_helpers PUBLIC kvo_testsupport ${ARG_DEPS} GTest::gtest GTest::gmock)
    list(APPEND deps kvo_test_${lib}_helpers)
  endif()
  foreach(t ${tests})
    get_filename_component(stem ${t} NAME_WE)
    string(REGEX REPLACE "_test$" "" stem ${stem})
    kvo_test(${lib}_${stem} SOURCES ${t} DEPS ${deps})
  endforeach()
endfunction()
