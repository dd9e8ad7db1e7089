# Registry cases of runsolver and regvalue.  On Linux each case brings its own
# registry file (VORAN_REGISTRY).  In the Windows build they run against the
# Wine registry: scripts/wine-launch loads the case's file into it with the
# helper registry_loader before the run, so these cases must not overlap.
function(voran_registry_cases)
  if(NOT WIN32)
    return()
  endif()
  get_filename_component(suite ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  file(GLOB case_dirs LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(d ${case_dirs})
    if(IS_DIRECTORY ${d}/expected)
      get_filename_component(name ${d} NAME)
      set_tests_properties(${suite}.${name} PROPERTIES RESOURCE_LOCK voran_registry)
      set_property(TEST ${suite}.${name} APPEND PROPERTY ENVIRONMENT
                   "VORAN_REGISTRY_LOADER=$<TARGET_FILE:registry_loader>")
    endif()
  endforeach()
endfunction()
