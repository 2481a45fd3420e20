# A static library from every source of src/<name>.
function(zv_library name)
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp ${CMAKE_SOURCE_DIR}/src/${name}/*.h)
  add_library(${name} STATIC ${_src})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
endfunction()

# One QtTest executable per tst_*.cpp of tests/<dir>, registered with ctest. A suite slow by
# nature has its own limit in ZV_TEST_TIMEOUT_<name>, in seconds, set before its folder's suites
# are added.
function(zv_tests dir)
  # A suite's time limit, in ctest and in QtTest's own watchdog of one test function: 300 s, or
  # what ZV_TEST_TIMEOUT_<name> gives it. A sanitizer build runs every suite several times
  # slower (the slowest takes over 200 s at a load of 1.5 per core and some 800 s at 5.5, where
  # 300 s would end suites that pass) and gives each six times its limit.
  if(ZV_SANITIZE)
    set(_slower 6)
  else()
    set(_slower 1)
  endif()
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/tst_*.cpp)
  foreach(_t ${_tests})
    get_filename_component(_name ${_t} NAME_WE)
    add_executable(${_name} ${_t})
    target_link_libraries(${_name} PRIVATE testsupport ${ARGN})
    # A test's own code needs no optimising; the program's libraries it links keep theirs.
    target_compile_options(${_name} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-Og>)
    # QFINDTESTDATA resolves a relative source path (ccache's base folder makes them relative
    # to the build folder, where the compiler runs) from here.
    set_target_properties(${_name} PROPERTIES QT_TESTCASE_BUILDDIR ${CMAKE_BINARY_DIR})
    # The test class's moc reads the test file alone: following its includes, as AUTOMOC does,
    # costs more than the rest of the test's build step and finds nothing more.
    set(_mocdir ${CMAKE_CURRENT_BINARY_DIR}/${_name}_moc)
    add_custom_command(OUTPUT ${_mocdir}/${_name}.moc
      COMMAND Qt6::moc ${_t} -o ${_mocdir}/${_name}.moc
      DEPENDS ${_t} Qt6::moc VERBATIM)
    target_sources(${_name} PRIVATE ${_mocdir}/${_name}.moc)
    target_include_directories(${_name} PRIVATE ${_mocdir})
    set_target_properties(${_name} PROPERTIES AUTOMOC OFF)
    add_test(NAME ${dir}/${_name} COMMAND ${_name})
    if(DEFINED ZV_TEST_TIMEOUT_${_name})
      math(EXPR _timeout "${ZV_TEST_TIMEOUT_${_name}} * ${_slower}")
    else()
      math(EXPR _timeout "300 * ${_slower}")
    endif()
    set(_env QT_QPA_PLATFORM=offscreen QTEST_FUNCTION_TIMEOUT=${_timeout}000 ${ZV_TEST_ENV})
    set_tests_properties(${dir}/${_name} PROPERTIES ENVIRONMENT "${_env}" TIMEOUT ${_timeout})
  endforeach()
endfunction()
