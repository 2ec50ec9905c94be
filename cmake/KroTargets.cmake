# Shared settings for every target of ours: strict warnings, and the
# sources of one folder collected without a hand-kept list.

function(kro_strict_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(KRO_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Collects the .cpp files directly inside each given folder (relative to the
# calling CMakeLists) into out_var. New files are picked up at the next build.
function(kro_collect_sources out_var)
  set(result)
  foreach(folder IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
    list(APPEND result ${found})
  endforeach()
  set(${out_var} ${result} PARENT_SCOPE)
endfunction()
