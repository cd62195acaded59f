# Runs the layering check on small made-up graphs: every case states the cycle
# (or stray include) it must report, and the configure-time entry point must
# stop with an error on a cyclic graph.
cmake_minimum_required(VERSION 3.25)
include(${LAYERS_MODULE})

set(failures "")
macro(expect what got want)
  if(NOT "${got}" STREQUAL "${want}")
    list(APPEND failures "${what}: got '${got}', want '${want}'")
  endif()
endmacro()

# ---- Cycles: each case is a graph (node=dep,dep ...) and the cycle expected.
set(cycle_cases
  "acyclic chain|a=b b=c c=|"
  "diamond, no cycle|top=left,right left=floor right=floor floor=|"
  "two folders include each other|core=scenes scenes=core|core -> scenes -> core"
  "a folder on itself|a=a|a -> a"
  "long way round|ui=content content=core core=base base=ui|ui -> content -> core -> base -> ui"
  "cycle below an acyclic top|app=ui ui=core core=routines routines=core|core -> routines -> core"
)
set(case_id 0)
foreach(case IN LISTS cycle_cases)
  math(EXPR case_id "${case_id} + 1")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 edges)
  list(LENGTH parts n)
  set(want "")
  if(n GREATER 2)
    list(GET parts 2 want)
  endif()
  string(REPLACE " " ";" edges "${edges}")
  set(nodes "")
  foreach(edge IN LISTS edges)
    string(REPLACE "=" ";" kv "${edge}")
    list(GET kv 0 node)
    list(LENGTH kv kvn)
    set(deps "")
    if(kvn GREATER 1)
      list(GET kv 1 deps)
      string(REPLACE "," ";" deps "${deps}")
    endif()
    set(g${case_id}_${node} ${deps})
    list(APPEND nodes ${node})
  endforeach()
  molari_layers_find_cycle(found g${case_id} ${nodes})
  expect("${name}" "${found}" "${want}")
endforeach()

# ---- Includes: a folder may include itself and what it reaches, nothing else.
file(REMOVE_RECURSE ${WORK_DIR})
file(WRITE ${WORK_DIR}/ui/Button.h
  "#pragma once\n#include <vector>\n#include \"engine/ui/Graphic.h\"\n#include \"engine/core/World.h\"\n#include \"engine/base/Log.h\"\n")
file(WRITE ${WORK_DIR}/ui/Canvas.cpp
  "#include \"engine/ui/Canvas.h\"\n  #  include \"engine/desktop/Painter.h\"\n// #include \"engine/audio/AudioSource.h\" is only a comment\n")
set(inc_ui core)
set(inc_core base)
set(inc_base "")
molari_layers_stray_includes(stray inc ui ${WORK_DIR}/ui/Button.h ${WORK_DIR}/ui/Canvas.cpp)
expect("an include of a folder not depended on"
  "${stray}" "${WORK_DIR}/ui/Canvas.cpp: #  include \"engine/desktop/Painter.h\" (ui does not depend on desktop)")
molari_layers_stray_includes(stray inc base ${WORK_DIR}/ui/Button.h)
expect("a floor including upward" "${stray}"
  "${WORK_DIR}/ui/Button.h: #include \"engine/ui/Graphic.h\" (base does not depend on ui);${WORK_DIR}/ui/Button.h: #include \"engine/core/World.h\" (base does not depend on core)")

# ---- The configure-time entry point stops on a cycle and names it.
file(WRITE ${WORK_DIR}/cyclic.cmake "
cmake_minimum_required(VERSION 3.25)
include(${LAYERS_MODULE})
set(g_core scenes)
set(g_scenes core)
molari_layers_check(g files core scenes)
message(STATUS \"passed a cyclic graph\")
")
execute_process(COMMAND ${CMAKE_COMMAND} -P ${WORK_DIR}/cyclic.cmake
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  list(APPEND failures "a cyclic graph passed the check: ${out}")
elseif(NOT err MATCHES "cycle: core -> scenes -> core")
  list(APPEND failures "a cyclic graph failed without naming its cycle: ${err}")
endif()

# ... and on a stray include, while an acyclic, well-included graph passes.
file(WRITE ${WORK_DIR}/layered.cmake "
cmake_minimum_required(VERSION 3.25)
include(${LAYERS_MODULE})
set(g_ui core)
set(g_core base)
set(g_base \"\")
set(files_ui ${WORK_DIR}/ui/Button.h)
set(files_core \"\")
set(files_base \"\")
molari_layers_check(g files ui core base)
if(STRAY)
  set(files_ui ${WORK_DIR}/ui/Canvas.cpp)
  molari_layers_check(g files ui core base)
endif()
")
execute_process(COMMAND ${CMAKE_COMMAND} -P ${WORK_DIR}/layered.cmake RESULT_VARIABLE rc ERROR_VARIABLE err)
expect("a layered graph" "${rc}" "0")
execute_process(COMMAND ${CMAKE_COMMAND} -DSTRAY=ON -P ${WORK_DIR}/layered.cmake RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "ui does not depend on desktop")
  list(APPEND failures "a stray include passed the check (${rc}): ${err}")
endif()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Layering check:\n  ${text}")
endif()
