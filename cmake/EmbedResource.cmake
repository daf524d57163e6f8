# embed_resources(<output.cpp> <namespace> <file>...)
# Writes a C++ source that holds each file as a byte array, so resources are
# compiled into the binary without any toolkit. Each file becomes
#   extern const unsigned char <ns>::<symbol>[]; extern const std::size_t <symbol>_size;
# where <symbol> is the file name with every non-alphanumeric character as '_'.
function(embed_resources output namespace)
  set(deps)
  foreach(file IN LISTS ARGN)
    list(APPEND deps ${file})
  endforeach()
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DNAMESPACE=${namespace}
            "-DFILES=${ARGN}" -P ${PROJECT_SOURCE_DIR}/cmake/EmbedWrite.cmake
    DEPENDS ${deps} ${PROJECT_SOURCE_DIR}/cmake/EmbedWrite.cmake
    VERBATIM)
endfunction()
