# The layer check on small trees of its own: a tree whose includes all point down passes, and each
# form of an include that points up fails it.
#   cmake -DCHECK=<check_layers.cmake> -DWORK=<scratch folder> -P check_layers_test.cmake
cmake_minimum_required(VERSION 3.20)

# A tree of two layers, platform below stage, whose files include only downwards in every form.
function(make_tree root)
  file(REMOVE_RECURSE "${root}")
  file(WRITE "${root}/src/platform/files.h" "#pragma once\n")
  file(WRITE "${root}/src/platform/files.cpp"
    "#include \"platform/files.h\"\n#include \"files.h\"\n#include <vector>\n#include <SDL2/SDL.h>\n")
  file(WRITE "${root}/src/stage/stg_main.h" "#pragma once\n")
  file(WRITE "${root}/src/stage/stg_main.cpp"
    "  #include \"platform/files.h\"\n# include <platform/files.h>\n#include \"../platform/files.h\"\n"
    "#include \"stage/../platform/files.h\"\n// #include \"game/main.h\"\n")
endfunction()

# Runs the check on the tree; `expect` is PASS or FAIL.
function(expect_check name expect)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${WORK}/${name}/src -P ${CHECK}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expect STREQUAL "PASS" AND NOT result EQUAL 0)
    message(SEND_ERROR "${name}: the check failed a tree that includes only downwards:\n${output}")
  elseif(expect STREQUAL "FAIL" AND result EQUAL 0)
    message(SEND_ERROR "${name}: the check passed an include that points up a layer")
  elseif(expect STREQUAL "FAIL" AND NOT output MATCHES "src/platform/ sits below src/stage/")
    message(SEND_ERROR "${name}: the check failed without naming the include:\n${output}")
  endif()
endfunction()

make_tree("${WORK}/good")
expect_check(good PASS)

# Each bad form, alone in a copy of the good tree, in a file of the lower layer.
set(bad_forms
  "indented|    #include \"stage/stg_main.h\""
  "spaced|#  include \"stage/stg_main.h\""
  "angle|#include <stage/stg_main.h>"
  "dotdot|#include \"platform/../stage/stg_main.h\""
  "relative|#include \"../stage/stg_main.h\"")
foreach(form IN LISTS bad_forms)
  string(REPLACE "|" ";" parts "${form}")
  list(GET parts 0 name)
  list(GET parts 1 line)
  make_tree("${WORK}/${name}")
  file(APPEND "${WORK}/${name}/src/platform/files.cpp" "${line}\n")
  expect_check(${name} FAIL)
endforeach()
