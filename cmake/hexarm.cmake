# Shared build settings and helpers for every folder.

set(HEXARM_ROOT ${CMAKE_SOURCE_DIR})

function(hexarm_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  if(HEXARM_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    # GCC 12 at -O3 reports bounds and overlap faults in dead branches of inlined standard
    # strings and variants; they stay warnings there so a Release build still stops on the rest.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      target_compile_options(${target} PRIVATE -Wno-error=array-bounds -Wno-error=restrict
                                               -Wno-error=stringop-overflow -Wno-error=stringop-overread)
    endif()
  endif()
endfunction()

if(HEXARM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Every source file below DIR (recursively) that matches *.cpp, minus EXCLUDE.
function(hexarm_glob_sources out dir)
  cmake_parse_arguments(G "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  foreach(ex ${G_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "${ex}")
  endforeach()
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# A static library made of every source below DIR; an empty folder still gives a library.
function(hexarm_static_library name dir)
  cmake_parse_arguments(L "" "" "EXCLUDE;LIBS" ${ARGN})
  hexarm_glob_sources(srcs ${dir} EXCLUDE ${L_EXCLUDE})
  if(NOT srcs)
    set(empty ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${empty} "// nothing here yet\n")
    set(srcs ${empty})
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${HEXARM_ROOT})
  target_link_libraries(${name} PUBLIC ${L_LIBS})
  hexarm_warnings(${name})
endfunction()

# A GoogleTest executable registered with ctest. Tests run headless and on loopback only.
function(hexarm_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_include_directories(${name} PRIVATE ${HEXARM_ROOT})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  hexarm_warnings(${name})
  include(GoogleTest)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  # Test discovery hands each list element of a property on as an argument of its own, so an
  # ENVIRONMENT property would keep only its first entry. Every discovered test (and the
  # discovery run) is started through "cmake -E env" with the whole environment instead.
  # Unit tests build engines by the hundred, so the engine's logo splash stays off in them.
  set(env ${CMAKE_COMMAND} -E env
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HEXARM_NET_LOOPBACK=1 HEXARM_NO_LOGO_SPLASH=1
    HEXARM_CONFIG_DIR=${CMAKE_CURRENT_BINARY_DIR}/config-${name} HEXARM_CONTENT_DIR=${HEXARM_CONTENT_DIR}
    HEXARM_SOURCE_DIR=${HEXARM_ROOT} HEXARM_BINARY_DIR=${CMAKE_BINARY_DIR} ${T_ENV})
  set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR ${env})
  # Each discovered test runs in a process of its own, which hides a test that depends on what
  # an earlier one left behind; NAME.whole runs them all in one process. The single tests wait
  # for it, as a test and its twin in NAME.whole would share their folders, files and ports.
  add_test(NAME ${name}.whole COMMAND ${env} $<TARGET_FILE:${name}> WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${name}.whole PROPERTIES TIMEOUT ${T_TIMEOUT})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${T_TIMEOUT} DEPENDS ${name}.whole)
endfunction()

# A plain ctest command (end-to-end runs, scripts) with the same headless environment.
function(hexarm_add_command_test name)
  cmake_parse_arguments(T "" "TIMEOUT;WORKING_DIRECTORY" "COMMAND;ENV" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  if(NOT T_WORKING_DIRECTORY)
    set(T_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  add_test(NAME ${name} COMMAND ${T_COMMAND} WORKING_DIRECTORY ${T_WORKING_DIRECTORY})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;HEXARM_NET_LOOPBACK=1;HEXARM_CONFIG_DIR=${CMAKE_CURRENT_BINARY_DIR}/config-${name};HEXARM_CONTENT_DIR=${HEXARM_CONTENT_DIR};HEXARM_SOURCE_DIR=${HEXARM_ROOT};HEXARM_BINARY_DIR=${CMAKE_BINARY_DIR};${T_ENV}")
endfunction()

# A Google Benchmark program; not run by ctest.
function(hexarm_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${B_SOURCES})
  target_include_directories(${name} PRIVATE ${HEXARM_ROOT})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark Threads::Threads)
  hexarm_warnings(${name})
endfunction()

# A fuzz target. With HEXARM_FUZZ (clang) it is a libFuzzer binary; otherwise it is built
# with a small driver that replays fuzz/corpus/NAME/* once, as a ctest.
function(hexarm_add_fuzz name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  if(HEXARM_FUZZ)
    add_executable(${name} ${F_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  else()
    add_executable(${name} ${F_SOURCES} ${HEXARM_ROOT}/fuzz/replay_main.cpp)
    hexarm_add_command_test(fuzz_replay_${name}
      COMMAND ${HEXARM_ROOT}/fuzz/replay_check.sh $<TARGET_FILE:${name}> corpus/${name}
      WORKING_DIRECTORY ${HEXARM_ROOT}/fuzz)
  endif()
  target_include_directories(${name} PRIVATE ${HEXARM_ROOT})
  target_link_libraries(${name} PRIVATE ${F_LIBS} Threads::Threads)
endfunction()

if(HEXARM_FUZZ)
  # Undefined behaviour stops the run like a crash, so the fuzzer keeps the input that shows it.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
