# add_case_tests(PROGRAM_TARGET) registers every case directory beside the
# calling CMakeLists.txt (a directory holding `expected/`) as one CTest test,
# named <directory of the suite>.<case>.
function(add_case_tests target)
  get_filename_component(suite ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  file(GLOB case_dirs LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(d ${case_dirs})
    if(IS_DIRECTORY ${d}/expected)
      get_filename_component(name ${d} NAME)
      add_test(NAME ${suite}.${name}
               COMMAND sh ${VORAN_CASE_RUNNER} $<TARGET_FILE:${target}> ${d}
                       ${CMAKE_CURRENT_BINARY_DIR}/work/${name})
    endif()
  endforeach()
endfunction()
