# Writes the linker's dynamic list for the quorbel binary: every name in the window module's
# dynamic symbol table. Those are what the module calls in the engine, and the module's own
# copies of inline and template pieces (type information, function-local statics), which must
# bind to the binary's copy so that the process holds one of each. Nothing else of the engine
# is exported: exporting all of it put thousands of names in the binary's dynamic tables, and
# the loader reads those pages in every run.
#   cmake -DNM=<nm> -DMODULE=<libquorbel_window.so> -DOUTPUT=<list> -P ModuleDynamicList.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${NM} -D --format=just-symbols ${MODULE} OUTPUT_VARIABLE names RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot read the dynamic symbols of ${MODULE}")
endif()
string(REGEX REPLACE "@[^\n]*" "" names "${names}")
string(REPLACE "\n" ";" names "${names}")
list(REMOVE_DUPLICATES names)
list(REMOVE_ITEM names "")
list(SORT names)
set(text "{\n")
foreach(name IN LISTS names)
  string(APPEND text "  \"${name}\";\n")
endforeach()
string(APPEND text "};\n")
# Rewritten only when it changes, so that the binary is not relinked for nothing.
file(WRITE ${OUTPUT}.new "${text}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
