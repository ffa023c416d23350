# A program made of every object of a static library and nothing but the libraries it names
# itself: a library that calls into one above it fails to link here, at build time, instead of
# leaning on the link order of whoever links it.
set(HEXARM_LINK_CHECK_MAIN ${CMAKE_BINARY_DIR}/link_check_main.cpp)
file(WRITE ${HEXARM_LINK_CHECK_MAIN} "int main() { return 0; }\n")

function(hexarm_link_check lib)
  add_executable(link_check_${lib} ${HEXARM_LINK_CHECK_MAIN})
  target_link_libraries(link_check_${lib} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
endfunction()
