# Checks the includes of the model libraries: each layer includes only the
# layers before it (core, hydrodata, projects, results), never the command
# line or the windows, and every Qt header it includes is a Qt Core header
# (so no widgets header ever reaches the model).
#   cmake -DMODEL_DIR=<app folder> -DQT_CORE_INCLUDE_DIR=<qt6/QtCore> -P CheckModelIncludes.cmake
# Fails, listing every offending include, when a rule is broken. To see it fail:
#   echo '#include "results/KroBook.h"' > app/core/Wrong.h   (then run ctest -R ModelIncludes)
cmake_minimum_required(VERSION 3.25)

if(NOT IS_DIRECTORY "${MODEL_DIR}" OR NOT IS_DIRECTORY "${QT_CORE_INCLUDE_DIR}")
  message(FATAL_ERROR "CheckModelIncludes: give MODEL_DIR and QT_CORE_INCLUDE_DIR")
endif()

set(layers core hydrodata projects results)
set(outside cli ui)
set(problems)

foreach(layer IN LISTS layers)
  list(FIND layers ${layer} rank)
  file(GLOB_RECURSE sources RELATIVE "${MODEL_DIR}" "${MODEL_DIR}/${layer}/*.h" "${MODEL_DIR}/${layer}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${MODEL_DIR}/${source}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^/\"]+)/([^\"]+)\"")
        set(folder ${CMAKE_MATCH_1})
        list(FIND layers ${folder} includedRank)
        list(FIND outside ${folder} outsideIndex)
        if(includedRank GREATER rank OR outsideIndex GREATER -1)
          list(APPEND problems "${source} includes ${folder}/${CMAKE_MATCH_2} (a layer above ${layer})")
        endif()
      elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<(Q[^>]*)>")
        set(included ${CMAKE_MATCH_1})
        set(header ${included})
        set(module QtCore)
        if(included MATCHES "^(Qt[A-Za-z]+)/(.*)$")
          set(module ${CMAKE_MATCH_1})
          set(header ${CMAKE_MATCH_2})
        endif()
        if(NOT module STREQUAL "QtCore" OR NOT EXISTS "${QT_CORE_INCLUDE_DIR}/${header}")
          list(APPEND problems "${source} includes <${included}>, not a Qt Core header")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Model includes that break the layers:\n  ${text}")
endif()
message(STATUS "Model includes keep to the layers")
