# Shared build settings of the project's targets.

# Once only: add_test() below stands in for CMake's, which a second
# definition would hide.
include_guard(GLOBAL)

find_program(QEL_CCACHE ccache)
if(QEL_CCACHE)
    # ccache caches compiles that use a precompiled header (and the header
    # itself) only when told not to look for __DATE__/__TIME__ in it, which no
    # source of ours uses, and not to mind the #defines it makes.
    set(CMAKE_CXX_COMPILER_LAUNCHER env "CCACHE_SLOPPINESS=pch_defines,time_macros" "${QEL_CCACHE}")
endif()

# lld links the ~120 test programs, each with the static libraries of the
# areas and the sanitizer runtime, for about half the processor time of GNU ld.
option(QEL_USE_LLD "Link with lld where it is installed" ON)
if(QEL_USE_LLD)
    include(CheckLinkerFlag)
    check_linker_flag(CXX "-fuse-ld=lld" QEL_HAVE_LLD)
    if(QEL_HAVE_LLD)
        add_link_options(-fuse-ld=lld)
    endif()
endif()

set(QEL_WARNINGS -Wall -Wextra)

set(CMAKE_CXX_FLAGS_ASAN "-O1 -fno-omit-frame-pointer" CACHE STRING "Flags of the sanitizer build" FORCE)
if(QEL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# The libFuzzer build (scripts/fuzz.sh configures it with clang): every library
# gets coverage feedback, and qel_add_fuzz_target() builds the fuzz programs.
option(QEL_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
if(QEL_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "QEL_FUZZ needs clang (CXX=clang++)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Qt's deprecated API stays out, and strings convert explicitly where it matters.
add_compile_definitions(QT_DEPRECATED_WARNINGS QT_DISABLE_DEPRECATED_BEFORE=0x050F00 QT_NO_FOREACH)

# Most of a library source's compile is spent reading the same Qt headers again.
# A unity build compiles a library's sources in batches, one translation unit
# each, so that a batch reads them once. File-local names (anonymous namespaces,
# statics) therefore stay distinct across the sources of one library.
option(QEL_UNITY_BUILD "Compile each library's sources in batches" ON)
set(QEL_UNITY_BATCH_SIZE 32 CACHE STRING "Sources per batch of a library's unity build")

# qel_target_defaults(<target>): warnings and common settings for a project target.
function(qel_target_defaults target)
    target_compile_options(${target} PRIVATE ${QEL_WARNINGS})
endfunction()

# qel_path_definitions(<target> <program folder> NAME path [NAME path ...]):
# definitions that name a file or folder of the build or of the sources by its
# path from the folder of the program that runs (besideProgram() in
# tests/support/programfolder.h finds it at run time). An absolute path would
# make the compile differ from one checkout to the next, which ccache could then
# not share with a clone in another folder.
function(qel_path_definitions target folder)
    set(definitions "")
    set(pairs ${ARGN})
    while(pairs)
        list(POP_FRONT pairs name path)
        list(APPEND definitions "${name}=\"$<PATH:RELATIVE_PATH,${path},${folder}>\"")
    endwhile()
    target_compile_definitions(${target} PRIVATE ${definitions})
endfunction()

# qel_add_library(<name> [SHARED|STATIC|MODULE] SOURCES ... [LIBS ...] [INCLUDE_ROOT dir])
# A library of the project. Its headers are included relative to INCLUDE_ROOT
# (default: the parent of the current folder), e.g. "serialization/serializeable.h".
function(qel_add_library name)
    cmake_parse_arguments(ARG "SHARED;STATIC;MODULE" "INCLUDE_ROOT" "SOURCES;LIBS" ${ARGN})
    set(kind STATIC)
    if(ARG_SHARED)
        set(kind SHARED)
    elseif(ARG_MODULE)
        set(kind MODULE)
    endif()
    add_library(${name} ${kind} ${ARG_SOURCES})
    if(QEL_UNITY_BUILD)
        set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QEL_UNITY_BATCH_SIZE})
        # Generated sources (compiled resources) all define the same
        # file-local names; each stays a translation unit of its own.
        foreach(source ${ARG_SOURCES})
            get_filename_component(source "${source}" ABSOLUTE)
            string(FIND "${source}" "${CMAKE_BINARY_DIR}/" in_build)
            if(in_build EQUAL 0)
                set_source_files_properties("${source}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
            endif()
        endforeach()
    endif()
    if(NOT ARG_INCLUDE_ROOT)
        get_filename_component(ARG_INCLUDE_ROOT "${CMAKE_CURRENT_SOURCE_DIR}/.." ABSOLUTE)
    endif()
    target_include_directories(${name} PUBLIC "${ARG_INCLUDE_ROOT}")
    if(ARG_LIBS)
        target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    endif()
    qel_target_defaults(${name})
endfunction()

# _qel_test_source_dir(<target>): QEL_TEST_SOURCE_DIR, the test's source folder,
# comes from a generated header "testsourcedir.h" that only the sources that
# read fixtures include. An absolute path on the command line would make every
# compile of the target differ from one checkout to the next, so that ccache
# could not serve a fresh clone from another folder.
function(_qel_test_source_dir target)
    set(dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_testsourcedir")
    file(CONFIGURE OUTPUT "${dir}/testsourcedir.h"
        CONTENT "#pragma once\n#define QEL_TEST_SOURCE_DIR \"${CMAKE_CURRENT_SOURCE_DIR}\"\n")
    target_include_directories(${target} PRIVATE "${dir}")
endfunction()

# _qel_test_program(<target>): what the test and fuzz programs of the test
# build share. Their own code is small and each line runs a few times, while
# compiling it optimised costs a tenth to a fifth more; the libraries they
# test keep the build's optimisation, and the sanitizers stay on.
function(_qel_test_program target)
    target_compile_options(${target} PRIVATE -O0)
    set_property(GLOBAL APPEND PROPERTY QEL_TEST_PROGRAMS ${target})
endfunction()

# How the thread-warning guard's report begins (Verdict in
# tools/threadguard/threadwarningguard.h) as it ends a program on one of Qt's
# warnings of an object used from another thread: any in a test's output fails
# it, also where the program's abort went unseen.
set(QEL_THREAD_WARNING_VERDICT "FAIL! An object was used from a thread other than its own")

# qel_add_test_program(<name> SOURCES ... [LIBS ...] [QUICK_TESTS <folder>])
# A Qt Test executable as every test has one. It carries the guard
# (qel_testguard, tools/threadguard/threadwarningguard.h) that ends the program on
# Qt's warnings of an object used from another thread, whatever message
# handler the test or Qt Test installs. With QUICK_TESTS it is a Qt Quick Test
# program (quicktestmain.h) of the QML test files in that folder.
function(qel_add_test_program name)
    cmake_parse_arguments(ARG "" "QUICK_TESTS" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt5::Test qel_testguard ${ARG_LIBS})
    _qel_test_source_dir(${name})
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests/support")
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${QEL_TEST_OUTPUT_DIRECTORY}")
    if(ARG_QUICK_TESTS)
        target_link_libraries(${name} PRIVATE Qt5::QuickTest)
        qel_path_definitions(${name} "${QEL_TEST_OUTPUT_DIRECTORY}"
            QEL_QUICK_TEST_SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/${ARG_QUICK_TESTS}"
            QEL_SCREENSHOT_DIR "${CMAKE_BINARY_DIR}/screenshots")
    endif()
    qel_target_defaults(${name})
    _qel_test_program(${name})
endfunction()

# _qel_register_test(<name> <command>...): a test of CTest that fails on the
# guard's verdict in its output, also one of a program the test runs and whose
# output it passes on (cmake/run-test.sh fails it on any program's verdict).
function(_qel_register_test name)
    add_test(NAME ${name} COMMAND "${PROJECT_SOURCE_DIR}/cmake/run-test.sh" ${ARGN})
    set_tests_properties(${name} PROPERTIES FAIL_REGULAR_EXPRESSION "${QEL_THREAD_WARNING_VERDICT}")
endfunction()

# qel_add_test(<name> LABEL <area> SOURCES ... [LIBS ...] [QUICK_TESTS <folder>]
#              [TIMEOUT seconds] [COST seconds] [ARGS ...])
# One test program (qel_add_test_program), registered with CTest under the
# area's label. Every test runs through cmake/run-test.sh: private network
# namespace (as root), its own home folder, the offscreen platform (and Qt
# Quick's software renderer for QUICK_TESTS). COST, for the tests that take
# longest, is about how long one runs (seconds on an 8-core machine): a fresh
# build folder has no record of test times yet, and CTest starts the costliest
# first rather than in the order declared, so that none of them is left running
# alone at the end of a run on a small machine.
function(qel_add_test name)
    cmake_parse_arguments(ARG "" "LABEL;TIMEOUT;COST;QUICK_TESTS" "SOURCES;LIBS;ARGS" ${ARGN})
    if(NOT ARG_LABEL)
        message(FATAL_ERROR "qel_add_test(${name}) needs a LABEL")
    endif()
    # Only a test that hangs meets its time-out: on a busy machine a test takes
    # several times as long as on an idle one.
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 900)
    endif()
    qel_add_test_program(${name} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS} QUICK_TESTS ${ARG_QUICK_TESTS})
    _qel_register_test(${name} $<TARGET_FILE:${name}> ${ARG_ARGS})
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABEL}" TIMEOUT ${ARG_TIMEOUT})
    if(ARG_QUICK_TESTS)
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QUICK_BACKEND=software")
    endif()
    if(ARG_COST)
        set_tests_properties(${name} PROPERTIES COST ${ARG_COST})
    endif()
endfunction()

# Every test's command is kept (QEL_TESTS, QEL_TEST_COMMAND_<name>), so that
# qel_check_test_programs() sees what each test runs, whoever declared it and
# however. The arguments reach CMake's add_test() unchanged.
function(add_test)
    set(call "_add_test(")
    math(EXPR last "${ARGC} - 1")
    foreach(index RANGE 0 ${last})
        string(APPEND call " [==[${ARGV${index}}]==]")
    endforeach()
    cmake_language(EVAL CODE "${call})")
    if(ARGV0 STREQUAL "NAME")
        cmake_parse_arguments(ARG "COMMAND_EXPAND_LISTS" "NAME;WORKING_DIRECTORY" "COMMAND;CONFIGURATIONS" ${ARGN})
        set(name "${ARG_NAME}")
        set(command ${ARG_COMMAND})
    else()
        set(name "${ARGV0}")
        set(command ${ARGN})
        list(POP_FRONT command)
    endif()
    set_property(GLOBAL APPEND PROPERTY QEL_TESTS "${name}")
    set_property(GLOBAL PROPERTY QEL_TEST_COMMAND_${name} "${command}")
endfunction()

# _qel_named_targets(<out> <text>): the targets that $<TARGET_FILE:...> and
# $<TARGET_FILE_DIR:...> in the text name.
function(_qel_named_targets out text)
    set(targets)
    string(REGEX MATCHALL "\\$<TARGET_FILE(_DIR)?:[^>]+>" named "${text}")
    foreach(expression ${named})
        string(REGEX REPLACE "^\\$<TARGET_FILE(_DIR)?:([^>]+)>$" "\\2" target "${expression}")
        list(APPEND targets "${target}")
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# _qel_started_programs(<out> <item>...): the executables that the items (a
# test's command) name, as a target or as $<TARGET_FILE:...>, and those that
# these start in turn: what they depend on (add_dependencies, also through a
# custom target) or name in their compile definitions (qel_path_definitions).
function(_qel_started_programs out)
    set(found)
    set(pending)
    foreach(item ${ARGN})
        if(TARGET "${item}")
            list(APPEND pending "${item}")
        endif()
        _qel_named_targets(named "${item}")
        list(APPEND pending ${named})
    endforeach()
    set(seen)
    while(pending)
        list(POP_FRONT pending target)
        if(target IN_LIST seen OR NOT TARGET "${target}")
            continue()
        endif()
        list(APPEND seen "${target}")
        get_target_property(imported ${target} IMPORTED)
        if(imported)
            continue()
        endif()
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE")
            get_target_property(never_run ${target} QEL_NEVER_RUN)
            if(never_run)
                continue()
            endif()
            list(APPEND found "${target}")
        endif()
        get_target_property(depends ${target} MANUALLY_ADDED_DEPENDENCIES)
        if(depends)
            list(APPEND pending ${depends})
        endif()
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(definitions ${target} COMPILE_DEFINITIONS)
            if(definitions)
                _qel_named_targets(named "${definitions}")
                list(APPEND pending ${named})
            endif()
        endif()
    endwhile()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# _qel_links(<out> <target> <library>): whether the target links the library,
# directly or through what it links.
function(_qel_links out target library)
    set(pending "${target}")
    set(seen)
    set(${out} FALSE PARENT_SCOPE)
    while(pending)
        list(POP_FRONT pending item)
        string(REGEX REPLACE "^\\$<(LINK_ONLY|TARGET_NAME_IF_EXISTS):(.*)>$" "\\2" item "${item}")
        if(item STREQUAL library)
            set(${out} TRUE PARENT_SCOPE)
            return()
        endif()
        if(item IN_LIST seen OR NOT TARGET "${item}")
            continue()
        endif()
        list(APPEND seen "${item}")
        get_target_property(type ${item} TYPE)
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(libs ${item} LINK_LIBRARIES)
            if(libs)
                list(APPEND pending ${libs})
            endif()
        endif()
        get_target_property(libs ${item} INTERFACE_LINK_LIBRARIES)
        if(libs)
            list(APPEND pending ${libs})
        endif()
    endwhile()
endfunction()

# qel_check_test_programs(): called once every test and target is declared
# (at the end of the top folder). Every program with Qt that a test runs must
# carry the thread-warning guard, whatever the test is named and however it
# runs the program: as its command, as an argument of its command (a script's
# --app), or started by a program it runs. A test program made apart from
# qel_add_test_program (add_executable) would lack it.
function(qel_check_test_programs)
    get_property(tests GLOBAL PROPERTY QEL_TESTS)
    set(checked)
    foreach(test ${tests})
        get_property(command GLOBAL PROPERTY QEL_TEST_COMMAND_${test})
        _qel_started_programs(programs ${command})
        foreach(program ${programs})
            if(program IN_LIST checked)
                continue()
            endif()
            list(APPEND checked "${program}")
            get_target_property(libs ${program} LINK_LIBRARIES)
            if(NOT libs)
                set(libs)
            endif()
            if("qel_testguard" IN_LIST libs OR "qel_threadguard" IN_LIST libs)
                continue()
            endif()
            _qel_links(with_qt ${program} Qt5::Core)
            if(with_qt)
                message(FATAL_ERROR "The program ${program}, which the test ${test} runs, lacks the thread-warning "
                    "guard: make a test program with qel_add_test or qel_add_test_program, and link any other "
                    "program with qel_threadguard (cmake/QelHelpers.cmake, tools/threadguard)")
            endif()
        endforeach()
    endforeach()
endfunction()

# qel_add_subdirectories(<dir>...): adds each listed folder that has a CMakeLists.txt.
macro(qel_add_subdirectories)
    foreach(_qel_dir ${ARGN})
        if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${_qel_dir}/CMakeLists.txt")
            add_subdirectory(${_qel_dir})
        endif()
    endforeach()
endmacro()

# qel_add_catalogues(<out-var> BASENAME <name> PREFIX <resource folder> LANGUAGES <lang>...)
# Compiles translations/<name>_<lang>.ts with lrelease (id-based) and puts the
# .qm files into a generated resource under PREFIX. <out-var> receives the
# sources to add to the target (the .qm files and the compiled resource).
function(qel_add_catalogues out)
    cmake_parse_arguments(ARG "" "BASENAME;PREFIX" "LANGUAGES" ${ARGN})
    set(ts_files)
    set(qrc_content "<RCC>\n    <qresource prefix=\"${ARG_PREFIX}\">\n")
    foreach(language ${ARG_LANGUAGES})
        list(APPEND ts_files "${CMAKE_CURRENT_SOURCE_DIR}/translations/${ARG_BASENAME}_${language}.ts")
        string(APPEND qrc_content "        <file>${ARG_BASENAME}_${language}.qm</file>\n")
    endforeach()
    string(APPEND qrc_content "    </qresource>\n</RCC>\n")
    qt5_add_translation(qm_files ${ts_files} OPTIONS -idbased -silent)
    set(qrc "${CMAKE_CURRENT_BINARY_DIR}/${ARG_BASENAME}_translations.qrc")
    file(CONFIGURE OUTPUT "${qrc}" CONTENT "${qrc_content}")
    qt5_add_resources(resources "${qrc}")
    set(${out} ${qm_files} ${resources} PARENT_SCOPE)
endfunction()

# qel_add_fuzz_target(<name> SOURCES ... [LIBS ...] [SEEDS <folder>...] [OPTIONS <libFuzzer option>...])
# A fuzz program over one reader of outside input (LLVMFuzzerTestOneInput).
# In the libFuzzer build (QEL_FUZZ, scripts/fuzz.sh) it is built with libFuzzer
# and runs coverage-guided for a given time on its corpus
# (build/<fuzz build>/corpus/<name>) and its SEEDS, plus what the program writes
# itself when QEL_FUZZ_SEEDS names a folder (seeds made from the tests' fixtures).
# In the test build it is built from the build's own libraries with a driver of
# ours (tests/fuzz/fuzzdriver.cpp) and registered with CTest (label fuzz): it
# replays the seeds and then fuzzes their mutations for QEL_FUZZ_TEST_SECONDS.
# Both carry the thread-warning guard of the test programs.
function(qel_add_fuzz_target name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;SEEDS;OPTIONS" ${ARGN})
    if(NOT QEL_FUZZ AND NOT QEL_BUILD_TESTS)
        return()
    endif()
    set(sources ${ARG_SOURCES})
    if(NOT QEL_FUZZ)
        list(APPEND sources "${PROJECT_SOURCE_DIR}/tests/fuzz/fuzzdriver.cpp")
    endif()
    add_executable(${name} ${sources})
    if(QEL_FUZZ)
        target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    endif()
    target_link_libraries(${name} PRIVATE qel_testguard ${ARG_LIBS})
    _qel_test_source_dir(${name})
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests/fuzz")
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${QEL_TEST_OUTPUT_DIRECTORY}")
    qel_target_defaults(${name})
    if(NOT QEL_FUZZ)
        _qel_test_program(${name})
    endif()
    set(seeds)
    foreach(seed ${ARG_SEEDS})
        list(APPEND seeds "${CMAKE_CURRENT_SOURCE_DIR}/${seed}")
    endforeach()
    if(QEL_FUZZ)
        list(TRANSFORM seeds PREPEND "\"")
        list(TRANSFORM seeds APPEND "\"")
        list(JOIN seeds " " seeds)
        list(JOIN ARG_OPTIONS " " options)
        # What scripts/fuzz.sh needs to run the target.
        file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/fuzz-targets/${name}.sh" CONTENT
            "program=\"$<TARGET_FILE:${name}>\"\nseeds=(${seeds})\noptions=(${options})\n")
    else()
        # Leak checks are off as in scripts/fuzz.sh: Qt's JSON parser leaks a
        # few bytes on some malformed input. Our own leaks are found by the tests.
        _qel_register_test(${name} $<TARGET_FILE:${name}>
            -max_total_time=${QEL_FUZZ_TEST_SECONDS} -artifact_prefix=${CMAKE_BINARY_DIR}/fuzz-artifacts/${name}-
            ${ARG_OPTIONS} ${seeds})
        set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 600
            ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_string_checks=1")
        file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz-artifacts")
    endif()
endfunction()

# Precompiled headers of the test programs. Parsing Qt's and QtTest's headers
# is a third of what compiling a test source costs, and there are over a
# hundred test programs, too many for one precompiled header each. They share
# a few instead, one per set of options and of the definitions that these
# headers read. GCC takes a precompiled header only where those are the same
# as when it was made: QtTest's headers read QT_GUI_LIB, QT_WIDGETS_LIB and
# QT_NETWORK_LIB to choose what QTEST_MAIN makes and which helpers there are.
# The markers of the other Qt modules and the definitions that are neither
# Qt's (QT_...) nor the C++ library's (_..., NDEBUG) are read by none of them,
# so a program may add those (paths of helper programs, QT_QML_LIB, ...). A set
# shared by fewer than QEL_TEST_PCH_MIN_SOURCES sources gets none: making the
# header costs about as much as parsing it in three sources. CMake compiles
# with -Winvalid-pch, which names every source that could not use its header.
option(QEL_TEST_PCH "Share precompiled Qt headers between the test programs" ON)
set(QEL_TEST_PCH_MIN_SOURCES 4)

# _qel_usage(<property> <target> <out>): the values of an INTERFACE_<property>
# (COMPILE_DEFINITIONS, COMPILE_OPTIONS) of <target> and of what it links.
function(_qel_usage property target out)
    get_property(known GLOBAL PROPERTY _QEL_${property}_${target} SET)
    if(known)
        get_property(usage GLOBAL PROPERTY _QEL_${property}_${target})
        set(${out} "${usage}" PARENT_SCOPE)
        return()
    endif()
    # The static libraries of the areas link each other.
    set_property(GLOBAL PROPERTY _QEL_${property}_${target} "")
    get_target_property(usage ${target} INTERFACE_${property})
    if(NOT usage)
        set(usage)
    endif()
    get_target_property(libs ${target} INTERFACE_LINK_LIBRARIES)
    if(libs)
        _qel_usage_of_list(${property} more ${libs})
        list(APPEND usage ${more})
    endif()
    list(REMOVE_DUPLICATES usage)
    set_property(GLOBAL PROPERTY _QEL_${property}_${target} "${usage}")
    set(${out} "${usage}" PARENT_SCOPE)
endfunction()

# _qel_usage_of_list(<property> <out> <link item>...): the same for a list of
# link items; link-only items and plain library names give nothing.
function(_qel_usage_of_list property out)
    set(usage)
    foreach(lib ${ARGN})
        if(lib MATCHES "^\\$<LINK_ONLY:")
            continue()
        endif()
        string(REGEX REPLACE "^\\$<TARGET_NAME_IF_EXISTS:(.*)>$" "\\1" lib "${lib}")
        if(TARGET "${lib}")
            _qel_usage(${property} ${lib} more)
            list(APPEND usage ${more})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES usage)
    set(${out} "${usage}" PARENT_SCOPE)
endfunction()

# qel_share_test_precompiled_headers(): called once every test is declared.
# Each set of test programs that can share gets a donor target, never linked,
# that makes the header with the set's options and definitions and no more;
# every program of the set reuses it.
function(qel_share_test_precompiled_headers)
    if(NOT QEL_TEST_PCH OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        return()
    endif()
    set(module_CORE Qt5::Core)
    set(module_TESTLIB Qt5::Test)
    set(module_GUI Qt5::Gui)
    set(module_WIDGETS Qt5::Widgets)
    set(module_NETWORK Qt5::Network)
    get_property(programs GLOBAL PROPERTY QEL_TEST_PROGRAMS)
    set(keys)
    foreach(program ${programs})
        get_target_property(libs ${program} LINK_LIBRARIES)
        _qel_usage_of_list(COMPILE_DEFINITIONS all_definitions ${libs})
        _qel_usage_of_list(COMPILE_OPTIONS options ${libs})
        get_target_property(own_options ${program} COMPILE_OPTIONS)
        list(APPEND options ${own_options})
        set(modules)
        set(definitions)
        foreach(definition ${all_definitions})
            if(definition MATCHES "^QT_([A-Z0-9]+)_LIB$")
                if(DEFINED module_${CMAKE_MATCH_1})
                    list(APPEND modules ${module_${CMAKE_MATCH_1}})
                endif()
            elseif(definition MATCHES "^(QT_|_|NDEBUG)")
                list(APPEND definitions ${definition})
            endif()
        endforeach()
        list(SORT modules)
        list(SORT definitions)
        string(MD5 key "${modules};${definitions};${options}")
        string(SUBSTRING "${key}" 0 10 key)
        if(NOT key IN_LIST keys)
            list(APPEND keys ${key})
            set(modules_${key} ${modules})
            set(definitions_${key} ${definitions})
            set(options_${key} ${options})
            set(sources_${key} 0)
        endif()
        list(APPEND programs_${key} ${program})
        get_target_property(sources ${program} SOURCES)
        list(FILTER sources INCLUDE REGEX "\\.cpp$")
        list(LENGTH sources count)
        math(EXPR sources_${key} "${sources_${key}} + ${count}")
    endforeach()
    foreach(key ${keys})
        if(sources_${key} LESS QEL_TEST_PCH_MIN_SOURCES)
            continue()
        endif()
        set(donor qel_test_pch_${key})
        set(source "${CMAKE_CURRENT_BINARY_DIR}/${donor}.cpp")
        file(CONFIGURE OUTPUT "${source}" CONTENT "// Only this target's precompiled header is of use.\nint main() { return 0; }\n")
        # An executable as the programs are, for the same position-independent
        # code; the programs that reuse its header depend on all of it.
        add_executable(${donor} "${source}")
        set_target_properties(${donor} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
        target_link_libraries(${donor} PRIVATE ${modules_${key}})
        target_compile_definitions(${donor} PRIVATE ${definitions_${key}})
        target_compile_options(${donor} PRIVATE ${options_${key}})
        # The programs depend on it, but never run it (qel_check_test_programs).
        set_target_properties(${donor} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF QEL_NEVER_RUN ON)
        set(headers <QtCore/QtCore>)
        if("Qt5::Test" IN_LIST modules_${key})
            list(APPEND headers <QtTest/QtTest>)
        endif()
        target_precompile_headers(${donor} PRIVATE ${headers})
        foreach(program ${programs_${key}})
            target_precompile_headers(${program} REUSE_FROM ${donor})
            # AUTOMOC's collection of the moc files of the program's headers is
            # empty for most programs (they include their own .moc); loading
            # the header would cost it more than it saves the few others.
            get_target_property(dir ${program} BINARY_DIR)
            set_source_files_properties("${dir}/${program}_autogen/mocs_compilation.cpp"
                TARGET_DIRECTORY ${program} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        endforeach()
    endforeach()
endfunction()
