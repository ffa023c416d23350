# Turns files into one C++ source of byte arrays, run at build time:
#   cmake -DOUT=<file.cpp> -DHEADER=<include> -DNAMES=<fn;fn> -DFILES=<path;path> -P embed_bytes.cmake
# Each file becomes std::span<const uint8_t> <fn>() over its bytes, declared in HEADER.
set(text "// Generated at build time by cmake/embed_bytes.cmake; do not edit.\n")
string(APPEND text "#include \"${HEADER}\"\n\n")
list(LENGTH NAMES count)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  list(GET NAMES ${i} name)
  list(GET FILES ${i} path)
  file(READ ${path} hex HEX)
  string(LENGTH "${hex}" digits)
  if(digits EQUAL 0)
    message(FATAL_ERROR "embed_bytes: ${path} is empty")
  endif()
  math(EXPR size "${digits} / 2")
  # Twenty bytes a line (CMake's regular expressions have no counted repeats).
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REPEAT "0x..," 20 line)
  string(REGEX REPLACE "(${line})" "\\1\n  " bytes "${bytes}")
  get_filename_component(base ${path} NAME)
  string(APPEND text "// ${base}, ${size} bytes.\nstatic const uint8_t k${name}[${size}] = {\n  ${bytes}\n};\n")
  string(APPEND text "std::span<const uint8_t> ${name}() { return k${name}; }\n\n")
endforeach()
# Written only when it changed, so an unchanged picture does not rebuild the library.
file(WRITE ${OUT}.tmp "${text}")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
