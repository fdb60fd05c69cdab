# Checked builds, for clang:
#   BK_SANITIZE  every target with AddressSanitizer and UndefinedBehaviorSanitizer; any report
#                stops the program (scripts/test runs the unit and component tests this way).
#   BK_FUZZ      the libFuzzer targets of tests/fuzz/ (implies the sanitizers; all code is built
#                with coverage so the fuzzer sees into the parsers).
option(BK_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer (clang)" OFF)
option(BK_FUZZ "Build the libFuzzer targets (clang)" OFF)

if(BK_FUZZ)
  set(BK_SANITIZE ON CACHE BOOL "" FORCE)
endif()

if(BK_SANITIZE)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "BK_SANITIZE and BK_FUZZ need clang (configure with CXX=clang++ CC=clang)")
  endif()
  # -fno-sanitize=function: clang 14 cannot emit that check's prologue data for coroutine
  # functions ("Cannot represent a difference across sections"); every other UB check stays.
  set(_bk_san -fsanitize=address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined
      -fno-omit-frame-pointer)
  add_compile_options(${_bk_san})
  add_link_options(${_bk_san})
  if(BK_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
endif()
