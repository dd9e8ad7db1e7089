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
      if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR)
        # Cross builds run each program through the emulator (Wine for the
        # Windows build), whose text files end their lines in CR LF.
        list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " launcher)
        set_tests_properties(${suite}.${name} PROPERTIES ENVIRONMENT
                             "VORAN_CASE_LAUNCHER=${launcher};VORAN_CASE_STRIP_CR=1")
      endif()
    endif()
  endforeach()
endfunction()
