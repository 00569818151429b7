# Helpers that keep each folder's CMakeLists.txt to a few lines.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(GTest REQUIRED)
include(GoogleTest)

# crv_library(NAME [DIR dir] [DEPS targets...])
# A static library of every .cpp under DIR (default: the current folder), headers included
# from the repository root as "platform/runtime/values/decimal.h".
function(crv_library name)
  cmake_parse_arguments(A "" "DIR" "DEPS" ${ARGN})
  if(NOT A_DIR)
    set(A_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${A_DIR}/*.cpp)
  if(NOT srcs)
    # A folder still being written: headers only for now.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${name} INTERFACE ${A_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  # Platform libraries also go, whole, into the shared platform library that the host and the
  # module share, so the runtime's state exists once per process.
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${A_DIR})
  if(rel MATCHES "^platform/")
    set_property(GLOBAL APPEND PROPERTY CRV_PLATFORM_LIBS ${name})
  endif()
endfunction()

# crv_tests(NAME [DIR dir] [DEPS targets...])
# One GoogleTest executable of every *_test.cpp under DIR, registered with ctest.
function(crv_tests name)
  cmake_parse_arguments(A "" "DIR" "DEPS" ${ARGN})
  if(NOT A_DIR)
    set(A_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${A_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs} ${CMAKE_SOURCE_DIR}/tests/private_temp_dir.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  target_compile_definitions(${name} PRIVATE CRV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                             CRV_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
