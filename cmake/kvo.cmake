# Build helpers shared by every folder: libraries, tests, fuzz targets and benchmarks.

# The headers most files include, compiled once per build tree (KVO_PCH). Only headers that seldom
# change belong here: a change to one of them recompiles everything.
set(KVO_PCH_HEADERS
  <algorithm> <array> <cstdint> <cstdlib> <filesystem> <fstream> <functional> <map> <memory>
  <optional> <sstream> <stdexcept> <string> <string_view> <utility> <vector>
  <QApplication> <QComboBox> <QDialog> <QLabel> <QLineEdit> <QObject> <QPushButton> <QString>
  <QWidget>)
set(KVO_TEST_PCH_HEADERS ${KVO_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)

# kvo_test_code(target): the target is the tests' own code, compiled without optimisation: it
# compiles in about two fifths of the time, and the tests spend their time in the libraries, which
# keep the build type's. The sanitizers stay as for every other target.
function(kvo_test_code target)
  target_compile_options(${target} PRIVATE -O0)
  kvo_use_pch(${target} test)
endfunction()

# kvo_use_pch(target lib|test): the target reuses the tree's precompiled headers. One header is
# made per kind (libraries, tests) and shared, which needs every user to compile with the same
# flags and definitions: the kinds link the same Qt modules for that reason.
function(kvo_use_pch target kind)
  if(NOT KVO_PCH)
    return()
  endif()
  set(donor kvo_pch_${kind})
  if(NOT TARGET ${donor})
    set(src ${CMAKE_BINARY_DIR}/${donor}.cpp)
    if(NOT EXISTS ${src})
      file(WRITE ${src} "// Carries the precompiled headers that the other targets reuse.\n")
    endif()
    add_library(${donor} OBJECT ${src})
    if(kind STREQUAL "test")
      target_link_libraries(${donor} PRIVATE Qt6::Widgets Qt6::Test GTest::gtest GTest::gmock)
      # A precompiled header serves only files compiled at its own optimisation (kvo_test_code).
      target_compile_options(${donor} PRIVATE -O0)
      target_precompile_headers(${donor} PRIVATE ${KVO_TEST_PCH_HEADERS})
    else()
      target_link_libraries(${donor} PRIVATE Qt6::Widgets)
      target_precompile_headers(${donor} PRIVATE ${KVO_PCH_HEADERS})
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${donor})
endfunction()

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
  # Every library sees the widgets' definitions, so that all of them share one precompiled header.
  target_link_libraries(kvo_${name} PUBLIC ${deps} Qt6::Widgets)
  kvo_use_pch(kvo_${name} lib)
  if(KVO_UNITY_LIBS)
    # The folder's own files; generated ones (resources) compile apart.
    set(files)
    foreach(f ${ARG_SOURCES})
      get_filename_component(f ${f} ABSOLUTE)
      string(FIND "${f}" "${CMAKE_BINARY_DIR}/" in_build_tree)
      if(f MATCHES "\\.cpp$" AND NOT in_build_tree EQUAL 0)
        list(APPEND files ${f})
      endif()
    endforeach()
    kvo_unity_batches(kvo_${name} ${files})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${files})
  endif()
endfunction()

# kvo_add_test(name program [args...]): runs `program args` as the ctest test `name`, after the
# demo database that its tests copy has been made.
function(kvo_add_test name program)
  add_test(NAME ${name} COMMAND ${program} ${ARGN})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KVO_TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR};KVO_TEST_DEMO_DB=${KVO_TEST_DEMO_DB};${KVO_TEST_SANITIZER_ENV}"
    FIXTURES_REQUIRED kvo_demo_database
    TIMEOUT 900)
endfunction()

# kvo_add_xcb_test(name program TEST_ARG arg [SCREENSHOTS folder] [ENV NAME=value ...]): the test
# program once more on a virtual X display (xcb), where focus and keys move as for a user, with the
# environment's values given; its pictures go to KVO_SCREENSHOT_DIR when set, else to the build
# tree's folder given. Each run has a display of its
# own (tests/support/own_display.sh), whatever else runs on the machine. Nothing without Xvfb and xauth.
function(kvo_add_xcb_test name program)
  cmake_parse_arguments(ARG "" "TEST_ARG;SCREENSHOTS" "ENV" ${ARGN})
  find_program(KVO_XVFB Xvfb)
  find_program(KVO_XAUTH xauth)
  if(NOT TARGET ${program} OR NOT KVO_XVFB OR NOT KVO_XAUTH)
    return()
  endif()
  set(env "QT_QPA_PLATFORM=xcb")
  foreach(e IN LISTS ARG_ENV)
    set(env "${e} ${env}")
  endforeach()
  if(ARG_SCREENSHOTS)
    set(env "KVO_SCREENSHOT_DIR=\"\${KVO_SCREENSHOT_DIR:-${CMAKE_CURRENT_BINARY_DIR}/${ARG_SCREENSHOTS}}\" ${env}")
  endif()
  kvo_add_test(${name} sh -c "export ${env} && exec \"${PROJECT_SOURCE_DIR}/tests/support/own_display.sh\" \"\$0\" ${ARG_TEST_ARG}"
    $<TARGET_FILE:${program}>)
endfunction()

# kvo_test_program(target SOURCES ... DEPS ...): a GoogleTest executable on the shared test main.
function(kvo_test_program target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE kvo_testmain kvo_testsupport ${ARG_DEPS} GTest::gtest GTest::gmock)
  kvo_test_code(${target})
endfunction()

# kvo_test(name SOURCES ... DEPS ...): one GoogleTest executable test_<name>, run by ctest as `name`.
function(kvo_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  kvo_test_program(test_${name} SOURCES ${ARG_SOURCES} DEPS ${ARG_DEPS})
  kvo_add_test(${name} test_${name})
endfunction()

# kvo_file_names(out file): the names a source file declares at file level (its lines that start in
# the first column, as this tree writes them), each as name=owner: the file itself for its own
# definitions, the named entity for a using-declaration (two files may both bring in one name).
function(kvo_file_names out file)
  file(READ ${file} text)
  # Characters that CMake's lists would take apart or join.
  string(REPLACE "\\" "/" text "${text}")
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "<" text "${text}")
  string(REPLACE "]" ">" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(names)
  set(id "[A-Za-z_][A-Za-z0-9_]*")
  foreach(line IN LISTS lines)
    if(line MATCHES "^#define (${id})")
      list(APPEND names "${CMAKE_MATCH_1}=${file}")
    elseif(line MATCHES "^(namespace|using namespace|TEST|TYPED_TEST|INSTANTIATE_|template|#|}|public|protected|private|extern)")
    elseif(line MATCHES "^(class|struct|union|enum) [A-Za-z0-9_]+ *,$")
      # a declaration only
    elseif(line MATCHES "^(class|struct|union|enum)( class)? (${id})")
      list(APPEND names "${CMAKE_MATCH_3}=${file}")
    elseif(line MATCHES "^using (${id}) *=")
      list(APPEND names "${CMAKE_MATCH_1}=${file}")
    elseif(line MATCHES "^using ([A-Za-z0-9_:]*::(${id})) *,")
      list(APPEND names "${CMAKE_MATCH_2}=${CMAKE_MATCH_1}")
    elseif(line MATCHES "^[A-Za-z][^=(,{]*[^A-Za-z0-9_:](${id}) *[(=,{<]")
      list(APPEND names "${CMAKE_MATCH_1}=${file}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# kvo_unity_batches(target files...): compiles the files in batches of at most KVO_UNITY_BATCH, none
# holding two files that declare one name apart (they would clash in one translation unit): each
# file goes to the first batch with room and no such clash. A batch is a generated file that
# includes its files by relative path, so that it reads the same in every clone of the tree (and
# ccache serves one clone what another compiled).
function(kvo_unity_batches target)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/unity)
  set(count 0)
  foreach(f ${ARGN})
    kvo_file_names(names ${f})
    set(b 0)
    while(TRUE)
      if(b EQUAL count)
        math(EXPR count "${count} + 1")
        set(size_${b} 0)
        set(text_${b} "// Generated by CMake: one unity batch of ${target}.\n")
        break()
      endif()
      if(size_${b} LESS KVO_UNITY_BATCH)
        set(clash FALSE)
        foreach(n ${names})
          string(REGEX MATCH "^[^=]*" name "${n}")
          if(DEFINED owner_${b}_${name} AND NOT owner_${b}_${name} STREQUAL n)
            set(clash TRUE)
            break()
          endif()
        endforeach()
        if(NOT clash)
          break()
        endif()
      endif()
      math(EXPR b "${b} + 1")
    endwhile()
    math(EXPR size_${b} "${size_${b}} + 1")
    foreach(n ${names})
      string(REGEX MATCH "^[^=]*" name "${n}")
      set(owner_${b}_${name} "${n}")
    endforeach()
    file(RELATIVE_PATH rel ${dir} ${f})
    string(APPEND text_${b} "#include \"${rel}\"\n")
  endforeach()
  set(batches)
  math(EXPR last "${count} - 1")
  foreach(b RANGE ${last})
    set(batch ${dir}/${target}_${b}.cpp)
    set(old "")
    if(EXISTS ${batch})
      file(READ ${batch} old)
    endif()
    if(NOT old STREQUAL text_${b})
      file(WRITE ${batch} "${text_${b}}")
    endif()
    list(APPEND batches ${batch})
  endforeach()
  # The files stay listed (for editors) and are compiled through their batches.
  set_source_files_properties(${ARGN} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${batches})
endfunction()

# kvo_test_folder(lib DEPS ...): the *.cpp of the calling folder make one test program test_<lib>,
# linked with DEPS; each *_test.cpp is its own ctest test <lib>_<stem>, which runs that file's tests
# only. With KVO_UNITY the program compiles in a few batches of files.
function(kvo_test_folder lib)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(GLOB all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT tests)
    return()
  endif()
  kvo_test_program(test_${lib} SOURCES ${all} DEPS ${ARG_DEPS})
  if(KVO_UNITY)
    kvo_unity_batches(test_${lib} ${all})
    # GCC would warn of every fixture in an anonymous namespace once its file is included.
    target_compile_options(test_${lib} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    # The batches follow what the files declare: a changed file may move.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${all})
  endif()
  foreach(t ${tests})
    get_filename_component(file ${t} NAME)
    get_filename_component(stem ${t} NAME_WE)
    string(REGEX REPLACE "_test$" "" stem ${stem})
    kvo_add_test(${lib}_${stem} test_${lib} --kvo_test_file=${file})
  endforeach()
endfunction()

# kvo_fuzz(name SOURCES ... DEPS ...): a libFuzzer target.
function(kvo_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(fuzz_${name} ${ARG_SOURCES})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS} Qt6::Widgets)
  kvo_use_pch(fuzz_${name} lib)
endfunction()

# kvo_bench(name SOURCES ... DEPS ...): a Google Benchmark executable.
function(kvo_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES})
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark Qt6::Widgets)
  kvo_use_pch(bench_${name} lib)
endfunction()
