# Included by ctest: adds one test per function of a Qt Test program (QT_TEST_PROGRAM), named
# QT_TEST_PREFIX followed by the function's name.
set(environment "QT_QPA_PLATFORM=offscreen;SDL_AUDIODRIVER=dummy")
if(NOT EXISTS "${QT_TEST_PROGRAM}")
  add_test("${QT_TEST_PREFIX}NOT_BUILT" "${QT_TEST_PROGRAM}")
  return()
endif()
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(
  COMMAND "${QT_TEST_PROGRAM}" -functions
  OUTPUT_VARIABLE listed RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  add_test("${QT_TEST_PREFIX}LISTING_FAILED" "${QT_TEST_PROGRAM}" -functions)
  return()
endif()
string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*\\(\\)" functions "${listed}")
foreach(function IN LISTS functions)
  string(REPLACE "()" "" function "${function}")
  add_test("${QT_TEST_PREFIX}${function}" "${QT_TEST_PROGRAM}" "${function}")
  set_tests_properties("${QT_TEST_PREFIX}${function}" PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 120)
endforeach()
